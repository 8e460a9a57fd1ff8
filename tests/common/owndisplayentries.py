#!/usr/bin/python3
# Every CTest entry that runs on xcb has an X server of its own (NT_OWN_DISPLAY), so that no
# entry's window can take another entry's keyboard or focus. Reads the entries as CTest knows them.
import json
import subprocess
import sys

build = sys.argv[1]
listing = subprocess.run(['ctest', '--test-dir', build, '--show-only=json-v1'], check=True,
                         capture_output=True, text=True).stdout
shared = []
for test in json.loads(listing)['tests']:
    properties = {p['name']: p['value'] for p in test.get('properties', [])}
    environment = properties.get('ENVIRONMENT', [])
    if 'QT_QPA_PLATFORM=xcb' in environment and not any(e.startswith('NT_OWN_DISPLAY=') for e in environment):
        shared.append(test['name'])
if shared:
    print('entries on xcb without an X server of their own: ' + ', '.join(shared))
    sys.exit(1)
print('every entry on xcb has an X server of its own')
