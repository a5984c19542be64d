"""Song lyrics for SongCi.ZWK: the 宋词三百首 file of chinese-poetry, its lost
characters restored from the package's complete Song lyrics, plus the
lyrics named in songci_titles.txt (from the complete Song lyrics or the
Southern Tang lyrics of 李璟 and 李煜) and the school's lyrics.

The 宋词三百首 file of the package went through GB2312: every character
outside GB2312 (鲙, 搵, 縠, 顒, 濛, 剗, 倖 ...) is missing from its texts,
with nothing in its place. The complete Song lyrics (ci.song.*.json) keep
them. Each anthology piece is matched to the same piece there, and the
characters the anthology lacks are put back where the complete text has
them; the anthology's own reading stays everywhere else.

Upstream (the data of others this writes, for the package's copyright file):
chinese-poetry (Expat)
"""

import difflib
import glob
import json
import os
import re
from collections import defaultdict

from poetry_text import Collection, first_line, hanzi, read_table, t2s, tidy

# "木兰花・玉楼春": a tune under the poet's own name and its usual name.
# The usual one is shown when it is one of these.
COMMON_TUNES = set('''玉楼春 蝶恋花 江城子 踏莎行 贺新郎 渡江云 浣溪沙 感皇恩 天香 燕山亭 忆秦娥
八声甘州 忆江南 浪淘沙 疏影 花犯 多丽 念奴娇 石州慢 拜星月慢 长亭怨慢 夜飞鹊慢
江城子慢 一丛花 青玉案 鹧鸪天 长相思 一剪梅'''.split())
# Names a poet gave a tune of his own, or a longer name of a tune, for the
# tune's usual name.
TUNE_ALIASES = {'横塘路': '青玉案', '半死桐': '鹧鸪天', '相思令': '长相思', '浪淘沙令': '浪淘沙'}

# Authors and a tune that the anthology's file lost a character of.
AUTHOR_FIXES = {'韩': '韩疁', '赵令': '赵令畤', '张': '张鎡'}
RHYTHMIC_FIXES = {'大': '大酺'}


def load_corpus(poetry):
    corpus = []
    for path in sorted(glob.glob(os.path.join(poetry, 'songci', 'ci.song.*.json'))):
        if re.search(r'ci\.song\.\d+\.json$', path):
            corpus += json.load(open(path, encoding='utf-8'))
    nantang = json.load(open(os.path.join(poetry, 'wudaishici', 'nantang', 'poetrys.json'),
                             encoding='utf-8'))
    return corpus + [{'author': p['author'], 'rhythmic': p['rhythmic'],
                      'paragraphs': p['paragraphs']} for p in nantang]


def restore_lost(text, full):
    """text with the characters put back that full has and text lacks, at
    their places: insertions only, so every other reading stays."""
    out = []
    restored = ''
    for tag, i1, i2, j1, j2 in difflib.SequenceMatcher(None, text, full, autojunk=False).get_opcodes():
        if tag == 'insert' and hanzi(full[j1:j2]) == full[j1:j2]:
            out.append(full[j1:j2])
            restored += full[j1:j2]
        if tag != 'insert':
            out.append(text[i1:i2])
    return ''.join(out), restored


def complete_text(piece, by_author):
    """The same piece in the complete lyrics: same author, nearly the same
    text. None when it is not there."""
    text = ''.join(piece['paragraphs'])
    best, best_ratio = None, 0.9
    for other in by_author.get(piece['author'], []):
        full = ''.join(other['paragraphs'])
        m = difflib.SequenceMatcher(None, text, full, autojunk=False)
        if m.quick_ratio() >= best_ratio and m.ratio() >= best_ratio:
            best, best_ratio = full, m.ratio()
    return best


def import_songci(poetry, review, report):
    anthology = json.load(open(os.path.join(poetry, 'songci', '宋词三百首.json'),
                               encoding='utf-8'))
    corpus = load_corpus(poetry)
    by_author = defaultdict(list)
    for p in corpus:
        by_author[p['author']].append(p)
    titles = read_table('songci_titles.txt', 3)

    def starts(piece, author, words):
        return piece['author'] == author and \
            hanzi(''.join(piece['paragraphs'])).startswith(hanzi(words))

    chosen = []
    restored = []
    for p in anthology:
        p = dict(p)
        p['author'] = AUTHOR_FIXES.get(p['author'], p['author'])
        p['rhythmic'] = RHYTHMIC_FIXES.get(p['rhythmic'], p['rhythmic'])
        full = complete_text(p, by_author)
        if full is not None:
            text, lost = restore_lost(''.join(p['paragraphs']), full)
            if lost:
                p['paragraphs'] = [text]
                restored.append('%s %s: %s' % (p['author'], p['rhythmic'], lost))
        chosen.append(p)
    extra = 0
    for author, words, _ in titles:
        if any(starts(p, author, words) for p in chosen):
            continue
        hits = [p for p in corpus if starts(p, author, words)]
        if not hits:
            report.append('SongCi: not in the corpus: %s %s' % (author, words))
            continue
        chosen.append(hits[0])
        extra += 1

    flat = t2s([x for p in chosen for x in
                (p['rhythmic'], p['author'], ''.join(p['paragraphs']))])
    out = Collection('SongCi.ZWK', review)
    for i in range(len(chosen)):
        rhythmic, author, text = flat[i * 3:i * 3 + 3]
        text = tidy(text)
        # "木兰花・玉楼春": the tune and its other name; keep the first.
        names = tidy(rhythmic).split('·')
        tune = names[-1] if names[-1] in COMMON_TUNES else names[0]
        tune = TUNE_ALIASES.get(tune, tune)
        topic = None
        for a, words, t in titles:
            if a == author and hanzi(text).startswith(hanzi(words)):
                topic = t
                break
        if topic == '-':
            out.dropped['second attribution'] += 1
            continue
        if not topic:
            topic = first_line(text)
        # The same lyric under two authors in the anthology: the first wins.
        out.add([tune + '·' + topic, author, text], text)
    replaced, added = out.apply_textbook()
    report.append('SongCi: %d from 宋词三百首 (%d with lost characters put back from the complete '
                  'Song lyrics), %d more from the corpus' % (len(anthology), len(restored), extra))
    report.append('SongCi: %d lyrics take the textbook text, %d added from it' % (replaced, added))
    out.changes += ['lost characters put back: ' + r for r in restored]
    return out
