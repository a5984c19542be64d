#!/usr/bin/env python3
"""A second witness for the Tang and Song texts: Debian's fortunes-zh.

Its tang300 file holds the 唐诗三百首 in simplified characters, song100 a
hundred Song poems, and its chinese file famous lines of poems and lyrics
with their writer and title ("    -- 辛弃疾《丑奴儿·书博山道中壁》"). A
shelf piece of the same writer that one of them holds, whole or in part, is
compared character by character with the punctuation removed; every
difference is decided in witness_review.txt:

    shelf|author|opening words|ours|witness|decision: why

ours and witness are the differing characters with up to two characters of
context on each side, as this script prints them; the decision is
"witness" (the shelf takes the witness's reading: the import applies it)
or "ours" (the shelf keeps its reading). The import applies the
"witness" decisions and stops while a difference is not reviewed; the
library check (check_poetry.py) fails where a shelf text no longer follows
a decision. Curriculum pieces are not compared: they take the textbook's
text.

    python3 data/import/poetry_witness.py [--fortunes /usr/share/games/fortunes]
        [--shelves data/library/reference]   # lists the differences not reviewed
"""

import argparse
import difflib
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import check_poetry  # noqa: E402

hanzi = check_poetry.hanzi
REVIEW = check_poetry.WITNESS_REVIEW
CONTEXT = 2


def _plain(text):
    return re.sub(r'\x1b\[[0-9;]*m', '', text)


def _author(field):
    # "作者：杜甫", "作者:柳开（９４６－９９９）", "宋徽宗〔赵佶〕"
    field = re.sub(r'^作者[:：]', '', field.strip())
    return re.split(r'[（(〔]', field)[0].strip()


def read_anthology(path):
    """[(author, title, text)] of a fortunes file of whole poems."""
    if not os.path.exists(path):
        return []
    out = []
    for entry in _plain(open(path, encoding='utf-8').read()).split('\n%\n'):
        lines = [line.strip() for line in entry.split('\n') if line.strip()]
        if len(lines) < 3 or not lines[1].startswith('作者'):
            continue
        out.append((_author(lines[1]), lines[0], ''.join(lines[2:])))
    return out


def read_quotes(path):
    """[(author, title, lines)] of the quotations of poems in the chinese file."""
    if not os.path.exists(path):
        return []
    out = []
    for entry in _plain(open(path, encoding='utf-8').read()).split('\n%\n'):
        lines = [line for line in entry.split('\n') if line.strip()]
        if len(lines) < 2:
            continue
        m = re.match(r'\s+--\s*([^《\s]+)《([^》]+)》', lines[-1])
        if m and len(hanzi(''.join(lines[:-1]))) >= 7:
            out.append((m.group(1), m.group(2), ''.join(lines[:-1]).strip()))
    return out


def witnesses(folder):
    """shelf file -> [(author, title, text, whole)]: whole pieces (tang300,
    song100) and quoted lines (chinese)."""
    tang = [(a, t, x, True) for a, t, x in read_anthology(os.path.join(folder, 'tang300'))]
    song = [(a, t, x, True) for a, t, x in read_anthology(os.path.join(folder, 'song100'))]
    quotes = [(a, t, x, False) for a, t, x in read_quotes(os.path.join(folder, 'chinese'))]
    return {'TangShi.ZWK': tang + song + quotes, 'SongCi.ZWK': song + quotes}


def _ratio(a, b):
    return difflib.SequenceMatcher(None, a, b, autojunk=False).ratio()


def best_window(text, part):
    """(start, end, ratio) of the stretch of text most like part."""
    best = (0, 0, 0.0)
    n = len(part)
    for start in range(0, max(1, len(text) - n + 1)):
        for end in (start + n - 1, start + n, start + n + 1):
            if end > len(text) or end <= start:
                continue
            r = _ratio(text[start:end], part)
            if r > best[2]:
                best = (start, end, r)
    return best


def match(records, witness):
    """The shelf records the witness holds: [(record index, our hanzi, witness
    hanzi, whole)], each witness text matched to one record."""
    by_author = {}
    for k, parts in enumerate(records):
        by_author.setdefault(parts[check_poetry.AUTHOR], []).append(k)
    found = []
    for author, _, text, whole in witness:
        theirs = hanzi(text)
        if len(theirs) < 7:
            continue
        best = None
        for k in by_author.get(author, []):
            ours = hanzi(records[k][-1])
            if whole:
                r = _ratio(ours, theirs)
                if r >= 0.7 and (best is None or r > best[0]):
                    best = (r, k, ours)
            elif theirs[:4] in ours or theirs[-4:] in ours:
                start, end, r = best_window(ours, theirs)
                if r >= 0.75 and (best is None or r > best[0]):
                    best = (r, k, ours[start:end])
        if best is not None:
            found.append((best[1], best[2], theirs, whole))
    return found


def differences(ours, theirs, whole=True):
    """[(ours, witness)] with up to CONTEXT characters of context each side.
    For quoted lines (not whole), characters ours has beyond either end of
    the quotation are no difference."""
    out = []
    ops = difflib.SequenceMatcher(None, ours, theirs, autojunk=False).get_opcodes()
    if not whole:
        while ops and ops[0][0] in ('delete', 'insert'):
            ops = ops[1:]
        while ops and ops[-1][0] in ('delete', 'insert'):
            ops = ops[:-1]
    for tag, i1, i2, j1, j2 in ops:
        if tag == 'equal':
            continue
        a1, a2 = max(0, i1 - CONTEXT), min(len(ours), i2 + CONTEXT)
        b1 = max(0, j1 - (i1 - a1))
        b2 = min(len(theirs), j2 + (a2 - i2))
        out.append((ours[a1:a2], theirs[b1:b2]))
    return out


def read_review(folder=HERE):
    """[(line, shelf file, author, opening, ours, witness, decision, why)]."""
    out = []
    for n, (shelf, author, opening, ours, theirs, why) in check_poetry.read_list(
            os.path.join(folder, REVIEW), 6):
        decision = why.split(':')[0].strip()
        if shelf not in check_poetry.SHELF_NAMES or decision not in ('ours', 'witness'):
            raise ValueError('%s:%d: needs shelf TangShi or SongCi and decision ours or witness' % (REVIEW, n))
        out.append((n, check_poetry.SHELF_NAMES[shelf], author, hanzi(opening), ours, theirs, decision, why))
    return out


def apply_reading(text, wrong, right):
    """text with the characters wrong (punctuation between them ignored)
    replaced by right, keeping the punctuation; None when wrong is not in it."""
    pattern = '([，。？！；：、“”‘’《》·…—]*)'.join(re.escape(ch) for ch in wrong)
    m = re.search(pattern, text)
    if m is None:
        return None
    marks = [m.group(k + 1) for k in range(len(wrong) - 1)]
    # The punctuation stays after the same count of characters.
    new = ''.join(ch + (marks[k] if k < len(marks) else '') for k, ch in enumerate(right))
    return text[:m.start()] + new + text[m.end():]


def compare(shelves, folder, review, textbook):
    """Compares the shelves (file -> [fields]) with the witness. Returns
    (compared, differing, unreviewed [(shelf, author, opening, ours, witness)])."""
    decided = {(r[1], r[2], r[4], r[5]) for r in review}
    curriculum = {(shelf, title, author) for _, shelf, _, title, author, _ in textbook}
    compared = set()
    differing = set()
    open_ones = []
    for shelf, found in witnesses(folder).items():
        records = shelves.get(shelf, [])
        for k, ours, theirs, whole in match(records, found):
            parts = records[k]
            if (shelf, parts[0], parts[check_poetry.AUTHOR]) in curriculum:
                continue
            compared.add((shelf, k))
            diffs = differences(ours, theirs, whole)
            if diffs:
                differing.add((shelf, k))
            for a, b in diffs:
                if (shelf, parts[check_poetry.AUTHOR], a, b) not in decided:
                    open_ones.append((shelf, parts[check_poetry.AUTHOR],
                                      hanzi(re.split(r'[，。？！；]', parts[-1])[0]), a, b, parts[0]))
    return len(compared), len(differing), open_ones


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--fortunes', default='/usr/share/games/fortunes')
    ap.add_argument('--shelves', default=os.path.join(os.path.dirname(HERE), 'library', 'reference'))
    args = ap.parse_args()
    shelves = {}
    for shelf in ('TangShi.ZWK', 'SongCi.ZWK'):
        with open(os.path.join(args.shelves, shelf), encoding='utf-8') as f:
            shelves[shelf] = [line.rstrip('\n').split('|') for line in f if line.strip()]
    compared, differing, open_ones = compare(shelves, args.fortunes, read_review(),
                                             check_poetry.read_textbook(HERE))
    for shelf, author, opening, a, b, title in open_ones:
        print('%s|%s|%s|%s|%s|?: %s' % (shelf[:-4], author, opening, a, b, title))
    print('%d pieces compared, %d differ, %d differences not reviewed' % (compared, differing, len(open_ones)),
          file=sys.stderr)


if __name__ == '__main__':
    main()
