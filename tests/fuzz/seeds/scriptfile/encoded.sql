i^aeP/b`[/UX[T/bcP]SPaS
d_SPcT/PSaTbPaniPZ[/bTc/_^i]P\ZPL6_ü{x©/­{„¬~„÷z/z	6/fWTaT/XSL@
ST[TcT/Ua^\/\XbcP
169104990
