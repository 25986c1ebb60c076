#pragma once

// Qt's own texts (standard buttons, file dialogs, context menus of edits) in the interface
// language: Czech for index 0 and 1, Slovak for 3, Qt's English for 2. Replaces the one loaded
// before. False when the language has no translation file on this machine (the texts stay
// English then).
bool InstallQtTranslations(int languageIndex);
