#!/usr/bin/env python3
"""Fails when a value is compared with an on/off word anywhere but in the one reader.

The PBX writes its switches as "On"/"Off", some exchanges as "ON"/"OFF" or in lower case; every
place that reads one goes through PbxOnOff (src/app/pbxonoff.cpp), so that all views agree. A
comparison with such a word elsewhere ("== QLatin1String("On")", "startsWith("off")", ...) is
reported with its file and line. The few texts that are no PBX switch are listed below with why.
"""
import os
import re
import sys

root = sys.argv[1]
src = os.path.join(root, "src")

WORD = r'"(?i:on|off)"'
LITERAL = r'(?:QLatin1String|QStringLiteral|QString|QLatin1Char)?\(?\s*' + WORD + r'\s*\)?'
PATTERNS = [
    re.compile(r'(?:==|!=)\s*' + LITERAL),
    re.compile(LITERAL + r'\s*(?:==|!=)'),
    re.compile(r'\b(?:startsWith|endsWith|compare|contains|beginsWith|startsWithWord)\s*\([^;]*' + WORD),
]

# (file, text on the line): what is compared there is no switch the PBX sends
ALLOWED = [
    # the reader itself
    ("src/app/pbxonoff.cpp", "startsWith"),
    # the account file's "encrypted" key, written by the user or an installer, not by the PBX
    ("src/preferences/autoconfigfile.cpp", "config.encrypted"),
    ("src/preferences/autoconfigfile.h", "encrypted =="),
    # phone states ("FREE", "BUSY", "OFF" for unavailable), a list of words of their own
    ("src/messaging/messagingmenuwidget.cpp", 'state == QLatin1String("OFF")'),
    ("src/conversation/tabbarform.cpp", 'state.startsWith(QLatin1String("FREE"))'),
    ("src/console/widgetfordesktop.cpp", 'startsWith(m_phoneState, "FREE")'),
]


def allowed(rel, line):
    return any(rel == f and text in line for f, text in ALLOWED)


found = []
for dirpath, _, names in os.walk(src):
    for n in sorted(names):
        if not n.endswith((".h", ".cpp")):
            continue
        path = os.path.join(dirpath, n)
        rel = os.path.relpath(path, root).replace(os.sep, "/")
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                code = line.split("//", 1)[0]
                if any(p.search(code) for p in PATTERNS) and not allowed(rel, code):
                    found.append("%s:%d: %s" % (rel, number, line.strip()))

for f in found:
    print(f + "\n    an on/off value is read here by hand: use PbxOnOff::isOn / PbxOnOff::isOff")
sys.exit(1 if found else 0)
