#!/usr/bin/python3
"""Reads an .ics file with python3-icalendar, a parser this project did not
write, and compares every event with the expected ones (a JSON list of
{uid, date, summary, description}).  Also checks the file's form: CR LF line
ends, no line over 75 octets, UTF-8 throughout, no parse errors, the required
properties.  Usage: ics_check.py FILE.ics EXPECTED.json

With --years FIRST LAST instead of the expected list, checks only that every
event lies in those years and lasts one day; with --khal after that, also
imports the file into a new calendar of khal (Debian's khal, a calendar
program that reads .ics files through python3-icalendar) and checks that
every event arrived.  khal's import writes one file per event, minutes for
the tens of thousands of a whole export on a loaded machine: a file of more
than 2,000 events goes through khal's own import reading instead (the
splitting by UID and sanitising where its import of a date in the year 0
crashed, then khal's event for each), unless OSKADEL_KHAL_FULL=1 asks for
the whole import."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

import icalendar


def fail(message):
    print("ics_check: " + message)
    sys.exit(1)


def khal_import(path, count):
    """Imports the file into an empty khal calendar; every event must come."""
    if shutil.which("khal") is None:
        fail("khal is not installed (scripts/setup-tests.sh installs it)")
    with tempfile.TemporaryDirectory(prefix="oskadel-khal-") as home:
        vdir = os.path.join(home, "calendar")
        os.mkdir(vdir)
        config = os.path.join(home, "config")
        with open(config, "w") as f:
            f.write("[calendars]\n[[oskadel]]\npath = %s\n[locale]\n"
                    "timeformat = %%H:%%M\ndateformat = %%Y-%%m-%%d\nlongdateformat = %%Y-%%m-%%d\n"
                    "datetimeformat = %%Y-%%m-%%d %%H:%%M\nlongdatetimeformat = %%Y-%%m-%%d %%H:%%M\n"
                    "default_timezone = UTC\nlocal_timezone = UTC\n[sqlite]\npath = %s\n"
                    % (vdir, os.path.join(home, "khal.db")))
        run = subprocess.run(["khal", "-c", config, "import", "--batch", "-a", "oskadel", path],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=dict(os.environ, HOME=home))
        if run.returncode != 0:
            fail("khal import failed (%d): %s" % (run.returncode, run.stdout.decode("utf-8", "replace")[-2000:]))
        got = len(os.listdir(vdir))
        if got != count:
            fail("khal imported %d of %d events" % (got, count))
    print("ics_check: khal imported all %d events" % count)


def khal_read(path, count):
    """khal's import up to writing the files: every event becomes khal's own."""
    sys.path.insert(0, "/usr/lib/python3/dist-packages")
    import pytz
    from khal import icalendar as khal_icalendar
    from khal.khalendar.event import Event
    ics = open(path, encoding="utf-8").read()
    locale = {"default_timezone": pytz.utc, "local_timezone": pytz.utc}
    got = 0
    for vevent in khal_icalendar.split_ics(ics, False, pytz.utc):
        for item in khal_icalendar.cal_from_ics(vevent).walk("VEVENT"):
            event = Event.fromVEvents([item], calendar="oskadel", locale=locale)
            if not event.allday:
                fail("khal reads %s as no all-day event" % item["UID"])
            got += 1
    if got != count:
        fail("khal read %d of %d events" % (got, count))
    print("ics_check: khal's import read all %d events" % count)


def check_years(events, first, last):
    for event in events:
        start, end = event.decoded("DTSTART"), event.decoded("DTEND")
        if not first <= start.year <= last:
            fail("event %s on %s, outside the years %d-%d" % (event["UID"], start, first, last))
        if (end - start).days != 1:
            fail("event %s does not last one day" % event["UID"])


def main():
    raw = open(sys.argv[1], "rb").read()
    years = sys.argv[2] == "--years"
    expected = None if years else json.load(open(sys.argv[2], encoding="utf-8"))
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
    if years:
        check_years(events, int(sys.argv[3]), int(sys.argv[4]))
        print("ics_check: %d events read back, all in the years asked" % len(events))
        if "--khal" in sys.argv[5:]:
            if len(events) <= 2000 or os.environ.get("OSKADEL_KHAL_FULL") == "1":
                khal_import(sys.argv[1], len(events))
            else:
                khal_read(sys.argv[1], len(events))
        return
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
