#!/usr/bin/env python3
"""Fails on a sentence glued from translatable pieces: a translated text joined with '+' to another
translated text or to a value, where the pieces read as one sentence. A translator can only make
such a sentence right when it is one text with %1-style arguments (and %n for a count).

Allowed joins: a text ending in a label mark (':' or ': ') followed by its value, a text ending a
sentence ('.', '?', '!') or a line (a line feed or <br>) before the next piece, a piece in
parentheses, and joins of mark-up only.
Usage: check-sentences.py <source folder>"""
import pathlib
import re
import sys

TR = re.compile(r'\b(?:[A-Za-z_][A-Za-z0-9_]*::)?tr\(\s*((?:"(?:[^"\\]|\\.)*"\s*)+)(?:,[^()]*(?:\([^()]*\)[^()]*)*)?\)')
STR = re.compile(r'"((?:[^"\\]|\\.)*)"')


def text_of(literals):
    return ''.join(STR.findall(literals))


def ends_free(text):
    t = text.rstrip(' ')
    return (t.endswith((':', '.', '?', '!', '\\n', '>', '(', ')', '-')) or t == '' or
            text.endswith(('&nbsp;',)))


def starts_free(text):
    t = text.lstrip(' ')
    return t == '' or t[0] in '(.,:;-<\\' or t[0].isupper() or t[0].isdigit()


def statements(source):
    # whole statements, comments removed, so a join over several lines is seen as one
    source = re.sub(r'//[^\n]*', '', source)
    source = re.sub(r'/\*.*?\*/', lambda m: '\n' * m.group(0).count('\n'), source, flags=re.S)
    line, start = 1, 0
    # a ';' inside a string or character literal ends nothing
    for m in re.finditer(r'"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'|;', source):
        if m.group(0) == ';':
            part = source[start:m.start()]
            yield line, part
            line += part.count('\n')
            start = m.end()
    yield line, source[start:]


def faults(path):
    found = []
    for line, stmt in statements(path.read_text(encoding='utf-8', errors='replace')):
        if 'tr(' not in stmt or '+' not in stmt:
            continue
        if re.search(r'\bq(?:Debug|Info|Warning|Critical)\b', stmt):
            continue
        for m in TR.finditer(stmt):
            text = text_of(m.group(1))
            after = stmt[m.end():]
            before = stmt[:m.start()]
            # "tr(...) + <next>": the next piece is a value or another text
            nxt = re.match(r'\s*\+\s*(.*)', after, re.S)
            second = TR.match(nxt.group(1)) if nxt else None
            if second and not (text.endswith(('\\n', '>', ':', ': ')) or
                               text_of(second.group(1)).startswith(('<br>', '\\n'))):
                # two texts side by side are read as one
                found.append((line + before.count('\n'), text))
            elif nxt and not ends_free(text):
                rest = nxt.group(1)
                lit = re.match(r'(?:QStringLiteral|QLatin1String|QLatin1Char|QString)\(\s*([\'"])(.*?)\1\s*\)', rest, re.S)
                if lit:
                    sep = lit.group(2)
                    if sep.strip() == '' and re.match(r'[^+]*\+\s*(?!QStringLiteral\(\s*"\s*\(|QLatin1Char\(\s*\'\(\')', rest[lit.end():]) \
                            and not re.match(r'\s*[;),]', rest[lit.end():]):
                        found.append((line + before.count('\n'), text))
                elif not re.match(r'\s*["\']', rest):
                    found.append((line + before.count('\n'), text))
            # "<value> + tr(...)" where the text goes on a sentence begun before it
            prv = re.search(r'\+\s*$', before)
            if prv and not starts_free(text) and not re.search(r'(?:<br>|\\n|:\s?|&nbsp;|\(|\s\s|>)"\)?\s*\+\s*$', before):
                found.append((line + before.count('\n'), text))
    return found


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else 'src')
    bad = []
    for path in sorted(root.rglob('*')):
        if path.suffix in ('.cpp', '.h'):
            bad += [(path, line, text) for line, text in faults(path)]
    for path, line, text in bad:
        print(f'{path}:{line}: a sentence glued to "{text}": make it one text with %1 arguments')
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main())
