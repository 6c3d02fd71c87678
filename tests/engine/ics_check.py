#!/usr/bin/python3
"""Reads an .ics file with python3-icalendar, a parser this project did not
write, and compares every event with the expected ones (a JSON list of
{uid, date, summary, description}).  Also checks the file's form: CR LF line
ends, no line over 75 octets, UTF-8 throughout, no parse errors, the required
properties.  Usage: ics_check.py FILE.ics EXPECTED.json"""
import json
import sys

import icalendar


def fail(message):
    print("ics_check: " + message)
    sys.exit(1)


def main():
    raw = open(sys.argv[1], "rb").read()
    expected = json.load(open(sys.argv[2], encoding="utf-8"))
    raw.decode("utf-8")
    if not raw.endswith(b"\r\n"):
        fail("the file does not end with CR LF")
    lines = raw.split(b"\r\n")[:-1]
    for number, line in enumerate(lines, 1):
        if b"\n" in line or b"\r" in line:
            fail("line %d has a bare line break" % number)
        if len(line) > 75:
            fail("line %d has %d octets" % (number, len(line)))
        try:
            line.decode("utf-8")
        except UnicodeDecodeError:
            fail("line %d splits a UTF-8 character" % number)

    calendar = icalendar.Calendar.from_ical(raw)
    for component in calendar.walk():
        if component.errors:
            fail("%s: %r" % (component.name, component.errors))
    for prop in ("VERSION", "PRODID"):
        if prop not in calendar:
            fail("the calendar lacks " + prop)
    events = calendar.walk("VEVENT")
    if len(events) != len(expected):
        fail("%d events, expected %d" % (len(events), len(expected)))
    for event, want in zip(events, expected):
        for prop in ("UID", "DTSTAMP", "DTSTART", "DTEND"):
            if prop not in event:
                fail("an event lacks " + prop)
        got = {
            "uid": str(event["UID"]),
            "date": "%04d%02d%02d" % (event.decoded("DTSTART").year, event.decoded("DTSTART").month,
                                  event.decoded("DTSTART").day),
            "summary": str(event["SUMMARY"]),
            "description": str(event.get("DESCRIPTION", "")),
        }
        end = event.decoded("DTEND")
        if (end - event.decoded("DTSTART")).days != 1:
            fail("event %s does not last one day" % got["uid"])
        for key in want:
            if got[key] != want[key]:
                fail("%s of %s: %r, expected %r" % (key, want["uid"], got[key], want[key]))
    print("ics_check: %d events read back" % len(events))


main()
