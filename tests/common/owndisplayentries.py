#!/usr/bin/python3
# Every CTest entry that runs on xcb has an X server of its own (NT_OWN_DISPLAY), so that no
# entry's window can take another entry's keyboard or focus; one that asks for a screen of another
# size (NT_CONSOLE_SCREEN and the like) has it of that size, so that its test starts no second
# server. Reads the entries as CTest knows them.
import json
import re
import subprocess
import sys

build = sys.argv[1]
listing = subprocess.run(['ctest', '--test-dir', build, '--show-only=json-v1'], check=True,
                         capture_output=True, text=True).stdout
shared = []
sized = []
for test in json.loads(listing)['tests']:
    properties = {p['name']: p['value'] for p in test.get('properties', [])}
    environment = properties.get('ENVIRONMENT', [])
    if 'QT_QPA_PLATFORM=xcb' in environment and not any(e.startswith('NT_OWN_DISPLAY=') for e in environment):
        shared.append(test['name'])
        continue
    wanted = [e.split('=', 1)[1] for e in environment if re.match(r'NT_[A-Z]+_SCREEN=', e)]
    own = [e.split('=', 1)[1] for e in environment if e.startswith('NT_OWN_DISPLAY=')]
    if 'QT_QPA_PLATFORM=xcb' in environment and wanted and own[-1:] != wanted[-1:]:
        sized.append('%s (%s, its own server %s)' % (test['name'], wanted[-1], own[-1]))
if shared:
    print('entries on xcb without an X server of their own: ' + ', '.join(shared))
if sized:
    print('entries whose own X server has another screen than the one they ask for: ' + ', '.join(sized))
if shared or sized:
    sys.exit(1)
print('every entry on xcb has an X server of its own')
