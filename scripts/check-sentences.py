#!/usr/bin/env python3
"""Fails on a sentence glued from translatable pieces: a translated text joined with '+' to another
translated text or to a value, where the pieces read as one sentence. A translator can only make
such a sentence right when it is one text with %1-style arguments (and %n for a count).

Allowed joins: a text ending in a label mark (':' or ': ') followed by its value, a text ending a
sentence ('.', '?', '!') or a line (a line feed or <br>) before the next piece, a piece in
parentheses, and joins of mark-up only.

Also fails on a blank before a colon, question or exclamation mark or semicolon ("Called : "), in a
source text (tr() in the code, <string> in a form) and in a translation of the language files.
Usage: check-sentences.py <source folder> [<translations folder>]"""
import pathlib
import re
import sys

GLUED = 'glued'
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


# a blank between a word (or a closing quote, bracket or placeholder) and the mark after it
BLANK_MARK = re.compile(r'[^\s:?!;] +[:?!;](?![:?!;])')


def blank_before_mark(text):
    return BLANK_MARK.search(text.replace('&quot;', '"').replace('&amp;', '&')) is not None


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
        if 'tr(' not in stmt:
            continue
        if '+' not in stmt:
            for m in TR.finditer(stmt):
                text = text_of(m.group(1))
                if blank_before_mark(text):
                    found.append((line + stmt[:m.start()].count('\n'), text, 'a blank before a mark'))
            continue
        if re.search(r'\bq(?:Debug|Info|Warning|Critical)\b', stmt):
            continue
        for m in TR.finditer(stmt):
            text = text_of(m.group(1))
            if blank_before_mark(text):
                found.append((line + stmt[:m.start()].count('\n'), text, 'a blank before a mark'))
            after = stmt[m.end():]
            before = stmt[:m.start()]
            # "tr(...) + <next>": the next piece is a value or another text
            nxt = re.match(r'\s*\+\s*(.*)', after, re.S)
            second = TR.match(nxt.group(1)) if nxt else None
            if second and not (text.endswith(('\\n', '>', ':', ': ')) or
                               text_of(second.group(1)).startswith(('<br>', '\\n'))):
                # two texts side by side are read as one
                found.append((line + before.count('\n'), text, GLUED))
            elif nxt and not ends_free(text):
                rest = nxt.group(1)
                lit = re.match(r'(?:QStringLiteral|QLatin1String|QLatin1Char|QString)\(\s*([\'"])(.*?)\1\s*\)', rest, re.S)
                if lit:
                    sep = lit.group(2)
                    if sep.strip() == '' and re.match(r'[^+]*\+\s*(?!QStringLiteral\(\s*"\s*\(|QLatin1Char\(\s*\'\(\')', rest[lit.end():]) \
                            and not re.match(r'\s*[;),]', rest[lit.end():]):
                        found.append((line + before.count('\n'), text, GLUED))
                elif not re.match(r'\s*["\']', rest):
                    found.append((line + before.count('\n'), text, GLUED))
            # "<value> + tr(...)" where the text goes on a sentence begun before it
            prv = re.search(r'\+\s*$', before)
            if prv and not starts_free(text) and not re.search(r'(?:<br>|\\n|:\s?|&nbsp;|\(|\s\s|>)"\)?\s*\+\s*$', before):
                found.append((line + before.count('\n'), text, GLUED))
    return found


FORM_STRING = re.compile(r'<string(?![^>]*notr="true")[^>]*>([^<]*)</string>')
TS_TEXT = re.compile(r'<(translation|numerusform)\b[^>]*>([^<]*)</\1>')


def line_faults(path, pattern, group):
    source = path.read_text(encoding='utf-8', errors='replace')
    return [(source.count('\n', 0, m.start()) + 1, m.group(group), 'a blank before a mark')
            for m in pattern.finditer(source) if blank_before_mark(m.group(group))]


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else 'src')
    bad = []
    for path in sorted(root.rglob('*')):
        if path.suffix in ('.cpp', '.h'):
            bad += [(path, *fault) for fault in faults(path)]
        elif path.suffix == '.ui':
            bad += [(path, *fault) for fault in line_faults(path, FORM_STRING, 1)]
    if len(sys.argv) > 2:
        for path in sorted(pathlib.Path(sys.argv[2]).glob('*.ts')):
            bad += [(path, *fault) for fault in line_faults(path, TS_TEXT, 2)]
    for path, line, text, fault in bad:
        if fault == GLUED:
            print(f'{path}:{line}: a sentence glued to "{text}": make it one text with %1 arguments')
        else:
            print(f'{path}:{line}: a blank before a colon or mark in "{text}": write it as the language does')
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main())
