"""Checks of the poetry shelves of the library: TangShi, SongCi and YuanQu.

The reviewed lists live beside the import script (data/import/):

  textbook_texts.txt  shelf|level|title|author|text: the school texts; every
                      such piece must be on its shelf under that title and
                      author with exactly that text
  shen_names.txt      words in which 沈 stays 沈 (names: 沈约, 沈郎 ...);
                      anywhere else 沈 stands for 沉
  tune_forms.txt      shelf|title|author|pattern: pieces whose line pattern
                      was read against the tune's other pieces and accepted
  zhuo_words.txt      words in which 著 stays 著 (zhuó, zháo, zhù); anywhere
                      else 著 is the particle a modern text writes 着
  question_marks.txt  shelf|author|opening|clause|mark: why: clauses that end
                      in a question word, with the mark set after them
  witness_review.txt  shelf|author|opening|ours|witness|decision: why: each
                      difference from the second witness, fortunes-zh

The rules:
  - a lyric or song whose characters per line are those of another piece
    of the same tune but for one or two lines that are one or two
    characters short (lines aligned, two neighbouring lines standing for
    one where editions break them differently) has lost characters, unless
    its form is accepted in tune_forms.txt;
  - 沈 only inside a word of shen_names.txt;
  - curriculum pieces equal their textbook copy, once on their shelf;
  - no field holds a mark the collections use for a lost or unknown
    character (boxes, circles, radicals written alone, kana, "?"), nor any
    other character than Chinese characters and the punctuation of poems;
  - in regular Tang verse a couplet ends in a stop, not a comma;
  - no writer has more than a fifth of a shelf;
  - no text writes 苹 for the water plant 蘋; 著 only inside a word of
    zhuo_words.txt;
  - a clause that ends in a question word and 。 (知否。) is listed in
    question_marks.txt with 。 kept, except in curriculum pieces;
  - each decided difference from the witness: the piece has the reading
    decided.

The import script reads the same lists through this module.
"""

import os
import re
from collections import Counter, OrderedDict, defaultdict

# Shelf -> number of fields; the author is always the second field.
SHELVES = OrderedDict([('TangShi.ZWK', 4), ('SongCi.ZWK', 3), ('YuanQu.ZWK', 3)])
SHELF_NAMES = {name[:-4]: name for name in SHELVES}   # "TangShi" -> "TangShi.ZWK"
AUTHOR = 1
TEXTBOOK = 'textbook_texts.txt'
SHEN_NAMES = 'shen_names.txt'
TUNE_FORMS = 'tune_forms.txt'
WITNESS_REVIEW = 'witness_review.txt'
ZHUO_WORDS = 'zhuo_words.txt'
QUESTION_MARKS = 'question_marks.txt'
MAX_WRITER_SHARE = 0.2

HAN = re.compile(r'[\u4e00-\u9fff]')
# The punctuation of poems; titles may hold （） too ("古朗月行（节选）").
MARKS = '，。、？！；：“”‘’《》·…—'
TITLE_MARKS = MARKS + '（）'
# Glyphs the collections put where they lost a character: boxes, circles,
# radicals written alone (囗 is the box as a character).
LOST = re.compile(r'[□○〇■◇◆●◎△▲囗亻衤扌氵忄讠钅纟饣犭礻冫阝刂]')
CLAUSE_END = re.compile(r'[，。？！；：]')


def hanzi(text):
    return ''.join(HAN.findall(text))


def foreign_mark(text, title=False):
    """The first character that is a lost-character mark or no part of a
    poem's text (or title), or None."""
    m = LOST.search(text)
    if m:
        return m.group()
    marks = TITLE_MARKS if title else MARKS
    for ch in text:
        if not HAN.match(ch) and ch not in marks:
            return ch
    return None


def read_list(path, fields):
    """(line number, fields) of a reviewed list: UTF-8, "#" comments, blank
    lines skipped. Raises ValueError on a line with another field count."""
    rows = []
    with open(path, encoding='utf-8') as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if not line.strip() or line.startswith('#'):
                continue
            parts = line.split('|')
            if len(parts) != fields:
                raise ValueError('%s:%d: %d fields, needs %d' % (os.path.basename(path), n, len(parts), fields))
            rows.append((n, parts))
    return rows


def read_textbook(review):
    """[(line, shelf file, level, title, author, text)] of the textbook copy."""
    out = []
    for n, (shelf, level, title, author, text) in read_list(os.path.join(review, TEXTBOOK), 5):
        if shelf not in SHELF_NAMES:
            raise ValueError('%s:%d: unknown shelf %s' % (TEXTBOOK, n, shelf))
        out.append((n, SHELF_NAMES[shelf], level, title, author, text))
    return out


def read_shen_names(review):
    return [parts[0] for _, parts in read_list(os.path.join(review, SHEN_NAMES), 1)]


def shen_outside(text, words, char='沈'):
    """Positions of char (沈) in text that no word of the list covers."""
    covered = set()
    for w in words:
        start = text.find(w)
        while start >= 0:
            covered.update(start + k for k, ch in enumerate(w) if ch == char)
            start = text.find(w, start + 1)
    return [i for i, ch in enumerate(text) if ch == char and i not in covered]


QUESTION_WORDS = ('否', '何处', '谁', '何', '几时', '如何', '何如', '安在', '何在', '乎', '耶', '么', '几许',
                  '多少', '无', '未', '哉', '欤', '那', '争', '甚')


def read_question_marks(review):
    """[(line, shelf file, author, opening, clause, mark)] of question_marks.txt."""
    out = []
    for n, (shelf, author, opening, clause, why) in read_list(os.path.join(review, QUESTION_MARKS), 5):
        mark = why[:1]
        if shelf not in SHELF_NAMES or mark not in '。？！':
            raise ValueError('%s:%d: needs a shelf and a mark 。？！' % (QUESTION_MARKS, n))
        out.append((n, SHELF_NAMES[shelf], author, hanzi(opening), clause, mark))
    return out


def set_question_marks(shelf, author, text, marks):
    """text with the reviewed mark after each listed clause of its piece."""
    for _, s, a, opening, clause, mark in marks:
        if s == shelf and a == author and hanzi(text).startswith(opening):
            text = re.sub(r'(?<![^，。？！；：、])%s[，。？！]' % re.escape(clause), clause + mark, text)
    return text


def question_clauses(text):
    """The clauses of text that end in a question word and 。."""
    return [m.group(1) for m in re.finditer(r'([^，。？！；：、]+)。', text) if m.group(1).endswith(QUESTION_WORDS)]


def read_witness_review(review):
    """[(line, shelf file, author, opening, ours, witness, decision)] of witness_review.txt."""
    out = []
    for n, (shelf, author, opening, ours, theirs, why) in read_list(os.path.join(review, WITNESS_REVIEW), 6):
        decision = why.split(':')[0].strip()
        if shelf not in SHELF_NAMES or decision not in ('ours', 'witness'):
            raise ValueError('%s:%d: needs shelf TangShi or SongCi and decision ours or witness' % (WITNESS_REVIEW, n))
        out.append((n, SHELF_NAMES[shelf], author, hanzi(opening), ours, theirs, decision))
    return out


def read_zhuo_words(review):
    return [parts[0] for _, parts in read_list(os.path.join(review, ZHUO_WORDS), 1)]


def line_pattern(text):
    """Characters per line (clause), the 、 inside a line not counted as a
    break: editions set it differently."""
    return tuple(len(hanzi(c)) for c in CLAUSE_END.split(text) if hanzi(c))


def pattern_text(pattern):
    return ','.join(str(n) for n in pattern)


def short_lines(pattern, other, most=2):
    """The lines of pattern that are one or two characters shorter than
    their counterparts in other, when all the other lines agree; None when
    the two do not align so, or agree. Editions break lines differently, so
    two neighbouring lines on either side may stand for one line of the
    other (at most three such merges)."""
    best = {}

    def align(i, j):
        # (short lines, merges) of the best alignment of the rest, or None.
        if (i, j) in best:
            return best[(i, j)]
        if i == len(pattern) and j == len(other):
            return (), 0
        found = None
        for a, b in ((1, 1), (1, 2), (2, 1), (2, 2)):
            if i + a > len(pattern) or j + b > len(other):
                continue
            lack = sum(other[j:j + b]) - sum(pattern[i:i + a])
            if lack not in (0, 1, 2):
                continue
            rest = align(i + a, j + b)
            if rest is None:
                continue
            shorts = ((i, lack),) + rest[0] if lack else rest[0]
            merges = rest[1] + (a + b > 2)
            if len(shorts) <= most and merges <= 3 and \
                    (found is None or (len(shorts), merges) < (len(found[0]), found[1])):
                found = (shorts, merges)
        best[(i, j)] = found
        return found

    found = align(0, 0)
    return list(found[0]) if found and found[0] else None


def tune_outliers(records):
    """(line, title, author, pattern, short lines, other pattern) of pieces
    whose pattern no other piece of the tune shares and that look like
    another piece's pattern with characters lost in one or two lines; the
    short lines are (line index, characters missing)."""
    tunes = defaultdict(list)
    for n, parts in records:
        tunes[parts[0].split('·')[0]].append((n, parts[0], parts[AUTHOR], line_pattern(parts[-1])))
    found = []
    for pieces in tunes.values():
        counts = Counter(p[3] for p in pieces)
        for n, title, author, pattern in pieces:
            if counts[pattern] > 1:
                continue
            for other in counts:
                shorts = short_lines(pattern, other) if other != pattern else None
                if shorts:
                    found.append((n, title, author, pattern, shorts, other))
                    break
    return found


def read_review(review, report):
    """The reviewed lists, or None (reported) when one is missing or bad."""
    try:
        textbook = read_textbook(review)
        shen = read_shen_names(review)
        forms = read_list(os.path.join(review, TUNE_FORMS), 4)
        zhuo = read_zhuo_words(review)
        marks = read_question_marks(review)
        witness = read_witness_review(review)
    except (OSError, ValueError) as e:
        report.fail('poetry review lists', str(e))
        return None
    return textbook, shen, forms, zhuo, marks, witness


def check_tunes(shelf, rel, records, forms, report):
    accepted = {(f[1], f[2], f[3]) for _, f in forms if f[0] == shelf[:-4]}
    for n, title, author, pattern, shorts, other in tune_outliers(records):
        if (title, author, pattern_text(pattern)) in accepted:
            continue
        lines = ' and '.join('line %d (%d characters) is %d short' % (i + 1, pattern[i], lack)
                             for i, lack in shorts)
        report.fail('%s:%d' % (rel, n), '%s (%s): %s of another piece of the tune (%s against %s): '
                    'lost characters? An accepted form goes into %s'
                    % (title, author, lines, pattern_text(pattern), pattern_text(other), TUNE_FORMS))


def check_stale_forms(shelves, forms, report):
    present = set()
    for shelf, records in shelves.items():
        for _, parts in records:
            present.add((shelf[:-4], parts[0], parts[AUTHOR], pattern_text(line_pattern(parts[-1]))))
    for n, form in forms:
        if tuple(form) not in present:
            report.fail('%s:%d' % (TUNE_FORMS, n), 'no piece %s (%s) of that line pattern on %s: review it again'
                        % (form[1], form[2], form[0]))


def check_readings(shelf, rel, records, zhuo, marks, curriculum, report):
    """苹 for 蘋, the particle 著, a question word before 。 not reviewed."""
    kept = {(s, a, o, c) for _, s, a, o, c, m in marks if m == '。'}
    for n, parts in records:
        where = '%s:%d' % (rel, n)
        piece = '%s (%s)' % (parts[0], parts[AUTHOR])
        text = parts[-1]
        if '苹' in text:
            report.fail(where, '%s writes 苹 where the water plant 蘋 is meant (白蘋洲)' % piece)
        for i in shen_outside(text, zhuo, '著'):
            report.fail(where, '%s: the particle 著 in "%s", which a modern text writes 着 (a 著 read zhuó goes into %s)'
                        % (piece, text[max(0, i - 3):i + 4], ZHUO_WORDS))
        if (shelf, parts[0], parts[AUTHOR]) in curriculum:
            continue
        for clause in question_clauses(text):
            if not any(s == shelf and a == parts[AUTHOR] and hanzi(text).startswith(o) and c == clause
                       for s, a, o, c in kept):
                report.fail(where, '%s: "%s。" ends in a question word: set ？ or ！, or keep 。 in %s'
                            % (piece, clause, QUESTION_MARKS))


def check_witness(shelves, witness, report):
    """Each reviewed difference from the second witness: the shelf has the
    reading decided."""
    by_author = defaultdict(list)
    for shelf, records in shelves.items():
        for m, p in records:
            by_author[(shelf, p[AUTHOR])].append((m, p, hanzi(p[-1])))
    for n, shelf, author, opening, ours, theirs, decision in witness:
        pieces = [(m, p, h) for m, p, h in by_author[(shelf, author)] if h.startswith(opening)]
        want, other = (theirs, ours) if decision == 'witness' else (ours, theirs)
        if not pieces:
            report.fail('%s:%d' % (WITNESS_REVIEW, n), 'no piece of %s opening %s on %s' % (author, opening, shelf))
        elif not any(want in h and (decision == 'ours' or other in want or other not in h) for _, _, h in pieces):
            m, p, _ = pieces[0]
            report.fail('reference/%s:%d' % (shelf, m), '%s (%s) does not read "%s" as decided against the '
                        'witness in %s:%d (%s)' % (p[0], author, want, WITNESS_REVIEW, n, decision))


def check_marks(shelf, rel, records, shen, report):
    for n, parts in records:
        where = '%s:%d' % (rel, n)
        piece = '%s (%s)' % (parts[0], parts[AUTHOR])
        for k, value in enumerate(parts):
            bad = foreign_mark(value, k == 0)
            if bad is not None:
                report.fail(where, '%s holds "%s", which the collections put for a lost or unknown '
                            'character (or no poem uses)' % (piece, bad))
            if k == AUTHOR:
                continue
            for i in shen_outside(value, shen):
                report.fail(where, '%s: 沈 in "%s" where 沉 is meant? (names go into %s)'
                            % (piece, value[max(0, i - 3):i + 4], SHEN_NAMES))
        if shelf == 'TangShi.ZWK':
            clauses = re.findall(r'[^，。？！；：]+[，。？！；：]', parts[-1])
            if len({len(c) for c in clauses}) == 1 and len(clauses) % 2 == 0 and \
                    any(clauses[i][-1] == '，' for i in range(1, len(clauses), 2)):
                report.fail(where, 'a couplet of %s ends in a comma' % parts[0])


def check_textbook(shelves, textbook, report):
    covered = Counter()
    for n, shelf, level, title, author, text in textbook:
        where = '%s:%d' % (TEXTBOOK, n)
        records = shelves.get(shelf)
        if records is None:
            continue
        same = [(m, p) for m, p in records if p[0] == title and p[AUTHOR] == author]
        if not same:
            report.fail(where, '%s (%s, %s) is not on %s' % (title, author, level, shelf))
            continue
        if len(same) > 1:
            report.fail(where, '%s (%s) is %d times on %s' % (title, author, len(same), shelf))
        m, parts = same[0]
        if parts[-1] != text:
            i = next((k for k, (a, b) in enumerate(zip(parts[-1], text)) if a != b), min(len(text), len(parts[-1])))
            report.fail('reference/%s:%d' % (shelf, m), '%s (%s) differs from its textbook copy at character %d: '
                        '"%s" for "%s"' % (title, author, i + 1, parts[-1][i:i + 6], text[i:i + 6]))
        opening = hanzi(CLAUSE_END.split(text)[0])
        for m2, p in records:
            if m2 != m and p[AUTHOR] == author and hanzi(CLAUSE_END.split(p[-1])[0]) == opening:
                report.fail('reference/%s:%d' % (shelf, m2), 'another reading of the curriculum piece %s (%s) as %s'
                            % (title, author, p[0]))
        covered[(shelf, level)] += 1
    return covered


def check_writers(shelf, rel, records, report):
    writers = Counter(p[AUTHOR] for _, p in records)
    if records:
        writer, n = writers.most_common(1)[0]
        if n > MAX_WRITER_SHARE * len(records):
            report.fail(rel, '%s wrote %d of %d pieces, more than %d %%'
                        % (writer, n, len(records), round(MAX_WRITER_SHARE * 100)))


def check_poetry(shelves, review, report):
    """shelves: file name -> [(line, fields)] as read by the library check.
    Returns the summary lines."""
    lists = read_review(review, report)
    if lists is None:
        return []
    textbook, shen, forms, zhuo, marks, witness = lists
    curriculum = {(s, t, a) for _, s, _, t, a, _ in textbook}
    for shelf, records in shelves.items():
        rel = os.path.join('reference', shelf)
        if shelf != 'TangShi.ZWK':
            check_tunes(shelf, rel, records, forms, report)
        check_marks(shelf, rel, records, shen, report)
        check_readings(shelf, rel, records, zhuo, marks, curriculum, report)
        check_writers(shelf, rel, records, report)
    check_witness(shelves, witness, report)
    check_stale_forms(shelves, forms, report)
    covered = check_textbook(shelves, textbook, report)
    levels = Counter((shelf, level) for _, shelf, level, _, _, _ in textbook)
    return ['  %-12s %s' % (shelf, ', '.join('%s %d/%d' % (level, covered[(s, level)], n)
                                             for (s, level), n in levels.items() if s == shelf))
            for shelf in SHELVES if any(s == shelf for s, _ in levels)]
