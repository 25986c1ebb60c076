#!/usr/bin/python3
"""Reads an iCalendar file with python3-icalendar, an implementation independent of ours, checks
what RFC 5545 requires of every line and component, and prints each event's fields one line a
event: uid|summary|start|end|categories|description|contacts|attendees|alarm trigger.
Exits 1 with the reason on stderr when the file breaks a rule."""
import sys

from icalendar import Calendar


def fail(why):
    sys.stderr.write(why + "\n")
    sys.exit(1)


raw = open(sys.argv[1], "rb").read()
if not raw.endswith(b"\r\n"):
    fail("the file does not end with CR LF")
for number, line in enumerate(raw.split(b"\r\n")[:-1], 1):
    if b"\n" in line or b"\r" in line:
        fail("line %d: a bare line break" % number)
    if len(line) > 75:
        fail("line %d: %d octets, more than 75 unfolded" % (number, len(line)))

cal = Calendar.from_ical(raw)
for required in ("VERSION", "PRODID"):
    if required not in cal:
        fail("the calendar has no " + required)
if str(cal["VERSION"]) != "2.0":
    fail("VERSION is not 2.0")


def texts(value):
    if value is None:
        return []
    values = value if isinstance(value, list) else [value]
    out = []
    for v in values:
        cats = getattr(v, "cats", None)
        if cats is not None:
            out.extend(str(c) for c in cats)
        else:
            out.append(str(v))
    return out


def moment(component, name):
    if name not in component:
        return ""
    value = component.decoded(name)
    return value.isoformat()


for event in cal.walk("VEVENT"):
    for required in ("UID", "DTSTAMP", "DTSTART"):
        if required not in event:
            fail("an event has no " + required)
    attendees = []
    for a in texts(event.get("ATTENDEE")):
        attendees.append(a)
    alarms = [str(a.get("TRIGGER").to_ical().decode()) + "/" + str(a.get("ACTION"))
              for a in event.walk("VALARM")]
    print("|".join([
        str(event["UID"]),
        str(event.get("SUMMARY", "")),
        moment(event, "DTSTART"),
        moment(event, "DTEND"),
        ",".join(texts(event.get("CATEGORIES"))),
        str(event.get("DESCRIPTION", "")).replace("\n", "\\n"),
        ";".join(texts(event.get("CONTACT"))),
        ";".join(attendees),
        ";".join(alarms),
    ]))
