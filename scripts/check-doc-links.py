#!/usr/bin/env python3
"""Fails on a link of the README or of docs/ that leads nowhere: a file or folder that is not in
the tree, or a section (#anchor) that the linked page does not have.
Usage: check-doc-links.py <source folder>"""
import pathlib
import re
import sys

LINK = re.compile(r'\[[^\]]*\]\(([^)\s]+)\)')


def anchors(page):
    # the anchors a Markdown renderer makes of the page's headings
    found = set()
    text = re.sub(r'```.*?```', '', page.read_text(encoding='utf-8'), flags=re.S)
    for heading in re.findall(r'^#{1,6}\s+(.*?)\s*#*\s*$', text, re.M):
        slug = re.sub(r'[^\w\- ]', '', heading.strip().lower()).replace(' ', '-')
        found.add(slug)
    return found


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else '.').resolve()
    pages = [root / 'README.md'] + sorted((root / 'docs').glob('*.md')) + sorted((root / 'translations').glob('*.md'))
    bad = []
    for page in pages:
        text = re.sub(r'```.*?```', '', page.read_text(encoding='utf-8'), flags=re.S)
        for target in LINK.findall(text):
            if re.match(r'[a-z]+:', target):
                continue  # a web address or mail link: not checked here
            path, _, anchor = target.partition('#')
            linked = (page.parent / path).resolve() if path else page
            if not linked.exists():
                bad.append(f'{page.relative_to(root)}: {target}: no such file')
            elif anchor and linked.suffix == '.md' and anchor not in anchors(linked):
                bad.append(f'{page.relative_to(root)}: {target}: no such section')
    for line in bad:
        print(line)
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main())
