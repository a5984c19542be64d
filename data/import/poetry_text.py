"""Text handling shared by the poetry imports: conversion to simplified
characters, tidying into one line with its punctuation, the reviewed
corrections, and the collection of one output file.

The reviewed lists of this folder that the library check reads too
(textbook_texts.txt, shen_names.txt) are read through the check's module,
so the import and the check apply one rule.
"""

import difflib
import os
import re
import subprocess
import sys
from collections import Counter, defaultdict

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import check_poetry  # noqa: E402

hanzi = check_poetry.hanzi
HAN = check_poetry.HAN
FIXES = 'poetry_fixes.txt'

# Characters outside GBK that have a GBK form in common use.
GBK_VARIANTS = {'\u2027': '·', '\u30fb': '·', '\u00b7': '·', '\u2022': '·'}

# Corpus spellings that simplified school texts write otherwise, wherever
# they stand.
SIMPLIFIED_FIXES = [('沈香', '沉香'), ('玉锺', '玉钟'), ('馀', '余'),
                    ('长怀望断', '长淮望断'), ('後', '后'), ('裏', '里'),
                    ('翦', '剪'), ('绿树听鹈。', '绿树听鹈鴂。'), ('敧', '欹'), ('攲', '欹'),
                    # The water plant is 蘋 (白蘋洲), as the textbooks print it;
                    # 苹 is the apple. 销魂 and 钟 are the school forms.
                    ('苹', '蘋'), ('消魂', '销魂'), ('锺', '钟')]

HALF_TO_FULL = str.maketrans({',': '，', '!': '！', '?': '？', ':': '：',
                              ';': '；', '(': '（', ')': '）'})


def gbk_ok(text):
    try:
        text.encode('gbk')
        return True
    except UnicodeEncodeError:
        return False


def t2s(strings):
    """Converts a list of texts with one OpenCC run. Where OpenCC gives a
    simplified form outside GBK (mostly from the extension planes), the
    original character is kept when GBK has it."""
    if not strings:
        return []
    data = '\n'.join(s.replace('\n', ' ') for s in strings) + '\n'
    out = subprocess.run(['opencc', '-c', 't2s.json'], input=data.encode('utf-8'),
                         capture_output=True, check=True).stdout.decode('utf-8')
    res = out.split('\n')[:len(strings)]
    if len(res) != len(strings):
        sys.exit('opencc returned %d lines for %d' % (len(res), len(strings)))
    return [keep_gbk(new, old) for new, old in zip(res, strings)]


def keep_gbk(new, old):
    if gbk_ok(new) or len(new) != len(old):
        return new
    return ''.join(n if gbk_ok(n) or not gbk_ok(o) else o for n, o in zip(new, old))


def tidy(text):
    """One line, full-width punctuation, no notes, no stray spaces."""
    text = text.translate(HALF_TO_FULL)
    for a, b in GBK_VARIANTS.items():
        text = text.replace(a, b)
    # Editors' notes on variant readings: "（明年 一作：年年）".
    text = re.sub(r'（[^（）]*(?:一作|通|同|音|读)[^（）]*）', '', text)
    text = re.sub(r'\s+', '', text)
    for a, b in SIMPLIFIED_FIXES:
        text = text.replace(a, b)
    # A lone full stop after an exclamation or question mark.
    text = re.sub(r'([！？])。', r'\1', text)
    text = re.sub(r'[，、；：]$', '。', text)
    return text


def stop_couplets(text):
    """Regular verse (every line of one length, an even number of lines):
    a couplet ends in a stop, where an edition set a comma."""
    clauses = re.findall(r'[^，。？！；：]+[，。？！；：]|[^，。？！；：]+$', text)
    if len(clauses) % 2 or len({len(hanzi(c)) for c in clauses}) != 1:
        return text
    return ''.join(c[:-1] + '。' if i % 2 and c.endswith('，') else c
                   for i, c in enumerate(clauses))


def read_table(name, fields):
    try:
        return [parts for _, parts in check_poetry.read_list(os.path.join(HERE, name), fields)]
    except ValueError as e:
        sys.exit(str(e))


def first_line(text):
    """The opening words of a piece: up to the first comma or stop."""
    return re.split(r'[，。？！；]', text)[0].replace('、', '')


def near(a, b, ratio=0.85):
    """The same piece in another reading: nearly all characters in the
    same places."""
    return abs(len(a) - len(b)) <= max(2, len(a) // 10) and \
        difflib.SequenceMatcher(None, a, b, autojunk=False).ratio() >= ratio


class Review:
    """The reviewed lists of this folder: corrections of the collections'
    readings, the names in which 沈 stays, the textbook texts."""

    def __init__(self):
        self.fixes = defaultdict(list)      # shelf file -> [fix]
        for shelf, author, opening, wrong, right in read_table(FIXES, 5):
            self.fixes[check_poetry.SHELF_NAMES[shelf]].append(
                {'author': author, 'opening': hanzi(opening), 'wrong': wrong, 'right': right, 'used': 0})
        try:
            self.shen = check_poetry.read_shen_names(HERE)
            self.zhuo = check_poetry.read_zhuo_words(HERE)
            self.marks = check_poetry.read_question_marks(HERE)
            self.textbook = check_poetry.read_textbook(HERE)
        except ValueError as e:
            sys.exit(str(e))

    def correct(self, shelf, author, text):
        """The text with the reviewed corrections for its piece and 沈 made
        沉 outside the listed names."""
        for fix in self.fixes[shelf]:
            if fix['author'] == author and hanzi(text).startswith(fix['opening']) and fix['wrong'] in text:
                text = text.replace(fix['wrong'], fix['right'])
                fix['used'] += 1
        text = check_poetry.set_question_marks(shelf, author, text, self.marks)
        return self.unshen(text)

    def unshen(self, text):
        """沈 made 沉 outside the listed names, the particle 著 made 着."""
        chars = list(text)
        for i in check_poetry.shen_outside(text, self.shen):
            chars[i] = '沉'
        for i in check_poetry.shen_outside(text, self.zhuo, '著'):
            chars[i] = '着'
        return ''.join(chars)

    def unused(self):
        return ['%s: correction %s %s=%s not applied' % (FIXES, f['author'], f['wrong'], f['right'])
                for shelf in self.fixes for f in self.fixes[shelf] if not f['used']]


class Collection:
    """Records of one output file, without duplicates, with a drop log."""

    def __init__(self, name, review):
        self.name = name
        self.review = review
        self.rows = []
        self.seen = set()
        self.by_head = defaultdict(list)
        self.dropped = Counter()
        self.changes = []

    def add(self, fields, key_text, why_label=''):
        fields = [f.replace('|', '｜') for f in fields]
        author = fields[check_poetry.AUTHOR]
        fields = [f if k == check_poetry.AUTHOR else self.review.correct(self.name, author, f)
                  for k, f in enumerate(fields)]
        if any(not gbk_ok(f) for f in fields):
            self.dropped['outside GBK ' + why_label] += 1
            return False
        if any(check_poetry.foreign_mark(f, k == 0) for k, f in enumerate(fields)):
            self.dropped['placeholder glyph ' + why_label] += 1
            return False
        key = hanzi(key_text)
        if key in self.seen or self.near_copy(key):
            self.dropped['duplicate ' + why_label] += 1
            return False
        self.seen.add(key)
        self.by_head[key[:2]].append(key)
        self.rows.append(fields)
        return True

    def near_copy(self, key):
        return any(near(key, other) for other in self.by_head[key[:2]])

    def apply_textbook(self, source_of=None):
        """Every textbook piece of this shelf replaces the record of the same
        piece (same author, near text or same opening line), or is added.
        source_of(level): the source field of an added Tang poem."""
        added = replaced = 0
        for _, shelf, level, title, author, text in self.review.textbook:
            if shelf != self.name:
                continue
            key = hanzi(text)
            opening = hanzi(first_line(text))
            hits = [k for k, row in enumerate(self.rows) if row[check_poetry.AUTHOR] == author and
                    (near(hanzi(row[-1]), key, 0.6) or hanzi(first_line(row[-1])) == opening)]
            row = [title, author] + ([source_of(level)] if source_of else []) + [text]
            if hits:
                old = self.rows[hits[0]]
                if source_of:
                    row[2] = old[2]
                if old != row:
                    self.changes.append('%s (%s, %s): %s' % (title, author, level, describe_change(old, row)))
                self.rows[hits[0]] = row
                for k in reversed(hits[1:]):
                    self.changes.append('%s (%s): second reading %s left out' % (title, author, self.rows[k][0]))
                    del self.rows[k]
                replaced += 1
            else:
                self.rows.append(row)
                added += 1
        return replaced, added

    def write(self, folder):
        path = os.path.join(folder, self.name)
        with open(path, 'w', encoding='utf-8', newline='\n') as f:
            for row in self.rows:
                f.write('|'.join(row) + '\n')
        print('%s: %d records' % (self.name, len(self.rows)))
        for why, n in sorted(self.dropped.items()):
            print('  left out (%s): %d' % (why.strip(), n))


def describe_change(old, new):
    """What a textbook copy changed in a record, for the import's report."""
    parts = []
    if old[0] != new[0]:
        parts.append('title %s' % old[0])
    a, b = old[-1], new[-1]
    ops = difflib.SequenceMatcher(None, a, b, autojunk=False).get_opcodes()
    diffs = [('+' + b[j1:j2]) if tag == 'insert' else ('-' + a[i1:i2]) if tag == 'delete'
             else '%s→%s' % (a[i1:i2], b[j1:j2]) for tag, i1, i2, j1, j2 in ops if tag != 'equal']
    if diffs:
        parts.append(' '.join(diffs))
    return '; '.join(parts) or 'same'
