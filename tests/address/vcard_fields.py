# Reads one vCard with python3-vobject and prints the fields the address book writes, one
# "NAME=value" a line (line breaks of a value shown as "\n"), so a test can compare them.
import sys
import vobject

with open(sys.argv[1], encoding="cp1250", newline="") as f:
    card = vobject.readOne(f.read(), allowQP=True)  # soft line breaks of vCard 2.1
out = []
def put(name, value):
    out.append(name + "=" + value.replace("\r\n", "\\n").replace("\n", "\\n"))
put("ORG", card.org.value if isinstance(card.org.value, str) else ";".join(card.org.value))
put("TITLE", card.title.value)
put("N.family", card.n.value.family)
put("N.given", card.n.value.given)
put("NOTE", card.note.value)
for tel in card.contents.get("tel", []):
    put("TEL." + ",".join(sorted(tel.singletonparams)), tel.value)
put("EMAIL", card.email.value)
a = card.adr.value
for part in ("box", "extended", "street", "city", "region", "code", "country"):
    put("ADR." + part, getattr(a, part))
sys.stdout.write("\n".join(out) + "\n")
