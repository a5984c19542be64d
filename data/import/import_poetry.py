#!/usr/bin/env python3
"""Builds the poetry reference files of the library from published collections.

    TangShi.ZWK  title|author|source|text   唐诗三百首, and the school's Tang poems
    SongCi.ZWK   title|author|text          宋词三百首 and well-known lyrics
    YuanQu.ZWK   title|author|text          well-known Yuan songs (散曲小令)

Inputs (see README.md in this folder):
  --poetry    the dist/ folder of the npm package chinese-poetry
  --fortunes  the fortunes folder of Debian's fortunes-zh (tang300)
  --out       the folder that receives the three .ZWK files

Texts are converted to simplified characters with OpenCC (t2s), joined into
one line per piece with their punctuation, corrected from the reviewed
lists of this folder, and must encode to GBK. The pieces of the school
curriculum take the text of textbook_texts.txt. Run:

    python3 data/import/import_poetry.py \\
        --poetry /work/scratch-npm/node_modules/chinese-poetry/dist \\
        --fortunes /usr/share/games/fortunes --out data/library/reference

Upstream (the data of others this writes, for the package's copyright file):
chinese-poetry (Expat)
"""

import argparse
import json
import os
import re

from poetry_text import Collection, Review, hanzi, stop_couplets, t2s, tidy
from import_songci import import_songci
from import_yuanqu import import_yuanqu
import poetry_witness

FORM_NAMES = {'樂府': '乐府'}

# Titles that the anthology's table of contents shortens or misspells.
TANG_TITLES = {
    '至德二载甫自京金光门':
        '至德二载甫自京金光门出间道归凤翔乾元初从左拾遗移华州掾与亲故别因出此门有悲往事',
    '同从弟销南斋玩月忆山阴': '同从弟南斋玩月忆山阴崔少府',
}


def tang_source(level):
    """The source of a Tang poem that the anthology does not hold: the school
    textbook, or for other well-known poems the complete Tang poems."""
    return '全唐诗' if level == '名篇' else '课本'


def fortunes_tang(folder):
    """fortunes-zh tang300: title, author, text, keyed by author and opening."""
    path = os.path.join(folder, 'tang300')
    if not os.path.exists(path):
        return {}
    raw = open(path, encoding='utf-8').read()
    found = {}
    for entry in raw.split('\n%\n'):
        entry = re.sub(r'\x1b\[[0-9;]*m', '', entry)
        lines = [line.strip() for line in entry.split('\n') if line.strip()]
        if len(lines) < 3 or not lines[1].startswith('作者：'):
            continue
        author = lines[1][len('作者：'):]
        text = ''.join(lines[2:])
        found[(author, hanzi(text)[:10])] = text
    return found


def import_tang(poetry, fortunes, review, report):
    book = json.load(open(os.path.join(poetry, 'mengxue', 'tangshisanbaishou.json'),
                          encoding='utf-8'))
    poems = []
    for section in book['content']:
        for p in section['content']:
            poems.append([section['type'], p['chapter'], p['subchapter'] or '',
                          p['author'], ''.join(p['paragraphs'])])
    flat = t2s([x for p in poems for x in p])
    poems = [flat[i * 5:i * 5 + 5] for i in range(len(poems))]
    tang300 = fortunes_tang(fortunes)
    out = Collection('TangShi.ZWK', review)
    agree = differ = 0
    for form, chapter, sub, author, text in poems:
        form = FORM_NAMES.get(form, form)
        title = TANG_TITLES.get(chapter, chapter)
        # A full title stands in the sub-heading when the heading cuts it off.
        if title == chapter and sub and ' / ' not in sub and \
                sub.startswith(chapter) and '·' not in sub and '…' not in sub:
            title = sub
        text = stop_couplets(tidy(text))
        other = tang300.get((author, hanzi(text)[:10]))
        if other is not None:
            if hanzi(tidy(other)) == hanzi(text):
                agree += 1
            else:
                differ += 1
        out.add([tidy(title), author, '唐诗三百首·' + form, text], author + text)
    replaced, added = out.apply_textbook(tang_source)
    report.append('TangShi: %d of %d poems found in fortunes-zh tang300 '
                  '(%d same text, %d other readings)'
                  % (agree + differ, len(poems), agree, differ))
    report.append('TangShi: %d poems take the textbook text, %d added from it' % (replaced, added))
    return out


def compare_witness(shelves, fortunes, review):
    """The second witness (fortunes-zh): the figures, and every difference
    that witness_review.txt does not decide yet."""
    try:
        decided = poetry_witness.read_review()
    except (OSError, ValueError) as e:
        return [str(e)]
    compared, differing, open_ones = poetry_witness.compare(shelves, fortunes, decided, review.textbook)
    lines = ['Witness: %d pieces compared with fortunes-zh, %d still differ (each difference reviewed in %s)'
             % (compared, differing, poetry_witness.REVIEW)]
    for shelf, author, opening, ours, theirs, title in open_ones:
        lines.append('%s: not reviewed: %s|%s|%s|%s|%s|?  (%s)'
                     % (poetry_witness.REVIEW, shelf[:-4], author, opening[:4], ours, theirs, title))
    return lines


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--poetry', required=True)
    ap.add_argument('--fortunes', default='/usr/share/games/fortunes')
    ap.add_argument('--out', required=True)
    ap.add_argument('--changes', action='store_true',
                    help='list what the textbook copies changed in the collections\' texts')
    args = ap.parse_args()
    review = Review()
    report = []
    shelves = (import_tang(args.poetry, args.fortunes, review, report),
               import_songci(args.poetry, review, report),
               import_yuanqu(args.poetry, review, report))
    for coll in shelves:
        coll.write(args.out)
    report += compare_witness({coll.name: coll.rows for coll in shelves}, args.fortunes, review)
    for line in report + review.unused():
        print(line)
    if args.changes:
        for coll in shelves:
            for line in coll.changes:
                print('%s: %s' % (coll.name, line))


if __name__ == '__main__':
    main()
