#!/usr/bin/env python3
"""Builds the poetry reference files of the library from published collections.

    TangShi.ZWK  title|author|source|text   唐诗三百首, with its form sections
    SongCi.ZWK   title|author|text          宋词三百首 and well-known lyrics
    YuanQu.ZWK   title|author|text          well-known Yuan songs (散曲小令)

Inputs (see README.md in this folder):
  --poetry    the dist/ folder of the npm package chinese-poetry
  --fortunes  the fortunes folder of Debian's fortunes-zh (tang300)
  --out       the folder that receives the three .ZWK files

Texts are converted to simplified characters with OpenCC (t2s), joined into
one line per piece with their punctuation, and must encode to GBK. Run:

    python3 data/import/import_poetry.py \
        --poetry /tmp/poetry/node_modules/chinese-poetry/dist \
        --fortunes /usr/share/games/fortunes --out data/library/reference
"""

import argparse
import difflib
import glob
import json
import os
import re
import subprocess
import sys
from collections import Counter, defaultdict

HERE = os.path.dirname(os.path.abspath(__file__))
HAN = re.compile(r'[\u4e00-\u9fff]')
# Glyphs the corpora use as stand-ins for characters they could not encode
# (radicals written alone, bopomofo, kana, empty boxes), and marks of their
# editors (〔〕, <>): a text holds Chinese characters and punctuation only.
PLACEHOLDER = re.compile(r'[囗亻衤扌氵忄讠钅纟饣犭礻冫阝刂]'
                         r'|[^\u4e00-\u9fff，。、？！；：“”‘’《》·…—]')

# Characters outside GBK that have a GBK form in common use.
GBK_VARIANTS = {'\u2027': '·', '\u30fb': '·', '\u00b7': '·', '\u2022': '·'}

# Corpus spellings that simplified school texts write otherwise.
SIMPLIFIED_FIXES = [('沈香', '沉香'), ('玉锺', '玉钟'), ('馀', '余'),
                    ('长怀望断', '长淮望断'), ('後', '后'), ('裏', '里'),
                    ('翦', '剪'), ('绿树听鹈。', '绿树听鹈鴂。')]

HALF_TO_FULL = str.maketrans({',': '，', '!': '！', '?': '？', ':': '：',
                              ';': '；', '(': '（', ')': '）'})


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


def hanzi(text):
    return ''.join(HAN.findall(text))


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


def gbk_ok(text):
    try:
        text.encode('gbk')
        return True
    except UnicodeEncodeError:
        return False


class Collection:
    """Records of one output file, without duplicates, with a drop log."""

    def __init__(self, name):
        self.name = name
        self.rows = []
        self.seen = set()
        self.by_head = defaultdict(list)
        self.dropped = Counter()

    def add(self, fields, key_text, why_label=''):
        fields = [f.replace('|', '｜') for f in fields]
        if any(not gbk_ok(f) for f in fields):
            self.dropped['outside GBK ' + why_label] += 1
            return False
        if any(PLACEHOLDER.search(f) for f in fields):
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
        """The same piece in another reading: same length, nearly all
        characters in the same places."""
        for other in self.by_head[key[:2]]:
            if abs(len(other) - len(key)) <= 2 and \
                    difflib.SequenceMatcher(None, key, other).ratio() >= 0.85:
                return True
        return False

    def write(self, folder):
        path = os.path.join(folder, self.name)
        with open(path, 'w', encoding='utf-8', newline='\n') as f:
            for row in self.rows:
                f.write('|'.join(row) + '\n')
        print('%s: %d records' % (self.name, len(self.rows)))
        for why, n in sorted(self.dropped.items()):
            print('  left out (%s): %d' % (why.strip(), n))


# ---------------------------------------------------------------- Tang poems

FORM_NAMES = {'樂府': '乐府'}

# Titles that the anthology's table of contents shortens or misspells.
TANG_TITLES = {
    '至德二载甫自京金光门':
        '至德二载甫自京金光门出间道归凤翔乾元初从左拾遗移华州掾与亲故别因出此门有悲往事',
    '同从弟销南斋玩月忆山阴': '同从弟南斋玩月忆山阴崔少府',
}


def fortunes_tang(folder):
    """fortunes-zh tang300: title, author, text, keyed by author and opening."""
    path = os.path.join(folder, 'tang300')
    if not os.path.exists(path):
        return {}
    raw = open(path, encoding='utf-8').read()
    found = {}
    for entry in raw.split('\n%\n'):
        entry = re.sub(r'\x1b\[[0-9;]*m', '', entry)
        lines = [l.strip() for l in entry.split('\n') if l.strip()]
        if len(lines) < 3 or not lines[1].startswith('作者：'):
            continue
        author = lines[1][len('作者：'):]
        text = ''.join(lines[2:])
        found[(author, hanzi(text)[:10])] = text
    return found


def import_tang(poetry, fortunes, report):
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
    out = Collection('TangShi.ZWK')
    agree = differ = 0
    for form, chapter, sub, author, text in poems:
        form = FORM_NAMES.get(form, form)
        title = TANG_TITLES.get(chapter, chapter)
        # A full title stands in the sub-heading when the heading cuts it off.
        if title == chapter and sub and ' / ' not in sub and \
                sub.startswith(chapter) and '·' not in sub and '…' not in sub:
            title = sub
        text = tidy(text)
        other = tang300.get((author, hanzi(text)[:10]))
        if other is not None:
            if hanzi(tidy(other)) == hanzi(text):
                agree += 1
            else:
                differ += 1
        out.add([tidy(title), author, '唐诗三百首·' + form, text], author + text)
    report.append('TangShi: %d of %d poems found in fortunes-zh tang300 '
                  '(%d same text, %d other readings)'
                  % (agree + differ, len(poems), agree, differ))
    return out


# ---------------------------------------------------------------- Song lyrics

def read_table(name, fields):
    rows = []
    for line in open(os.path.join(HERE, name), encoding='utf-8'):
        line = line.rstrip('\n')
        if not line or line.startswith('#'):
            continue
        parts = line.split('|')
        if len(parts) != fields:
            sys.exit('%s: bad line %r' % (name, line))
        rows.append(parts)
    return rows


def first_line(text):
    """The opening words of a lyric: up to the first comma or stop."""
    head = re.split(r'[，。？！；]', text)[0].replace('、', '')
    return head


# "木兰花・玉楼春": a tune under the poet's own name and its usual name.
# The usual one is shown when it is one of these.
COMMON_TUNES = set('''玉楼春 蝶恋花 江城子 踏莎行 贺新郎 渡江云 浣溪沙 感皇恩 天香 燕山亭 忆秦娥
八声甘州 忆江南 浪淘沙 疏影 花犯 多丽 念奴娇 石州慢 拜星月慢 长亭怨慢 夜飞鹊慢
江城子慢 一丛花 青玉案 鹧鸪天 长相思 一剪梅'''.split())
# Names a poet gave a tune of his own, for the tune's usual name.
TUNE_ALIASES = {'横塘路': '青玉案', '半死桐': '鹧鸪天', '相思令': '长相思'}


def import_songci(poetry, report):
    anthology = json.load(open(os.path.join(poetry, 'songci', '宋词三百首.json'),
                               encoding='utf-8'))
    corpus = []
    for path in sorted(glob.glob(os.path.join(poetry, 'songci', 'ci.song.*.json'))):
        if re.search(r'ci\.song\.\d+\.json$', path):
            corpus += json.load(open(path, encoding='utf-8'))
    titles = read_table('songci_titles.txt', 3)

    # Authors that the anthology's file lost a character of.
    author_fixes = {'韩': '韩疁', '赵令': '赵令畤', '张': '张鎡'}
    rhythmic_fixes = {'大': '大酺'}

    def starts(piece, author, words):
        return piece['author'] == author and \
            hanzi(''.join(piece['paragraphs'])).startswith(hanzi(words))

    chosen = []
    for p in anthology:
        p = dict(p)
        p['author'] = author_fixes.get(p['author'], p['author'])
        p['rhythmic'] = rhythmic_fixes.get(p['rhythmic'], p['rhythmic'])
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
    out = Collection('SongCi.ZWK')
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
    report.append('SongCi: %d from 宋词三百首, %d more from the corpus'
                  % (len(anthology), extra))
    return out


# ---------------------------------------------------------------- Yuan songs

MODES = ('正宫', '中吕', '南吕', '仙吕', '黄钟', '大石调', '双调', '商调', '越调',
         '般涉调', '小石调', '商角调', '高平调')

# Tunes of single songs (小令); the first movements of suites are not here.
TUNES = '''天净沙 山坡羊 四块玉 沉醉东风 水仙子 折桂令 蟾宫曲 殿前欢 清江引 红绣鞋
朝天子 卖花声 凭阑人 凭栏人 醉太平 寿阳曲 落梅风 拨不断 一半儿 普天乐 满庭芳
庆东原 阳春曲 喜春来 塞鸿秋 人月圆 得胜令 雁儿落 金字经 梧叶儿 叨叨令 醉中天
迎仙客 小桃红 柳营曲 上小楼 醉高歌 小梁州 湘妃怨 寨儿令 鹦鹉曲 黑漆弩 骂玉郎
大德歌 胡十八 庆宣和 西番经 红锦袍 节节高 骤雨打新荷 朝天曲 楚天遥 沽美酒 落梅引
白鹤子 干荷叶 平湖乐 快活三 朱履曲 天香引 后庭花 醉扶归 寄生草 春闺怨 燕引雏
快活年 忆王孙'''.split()
TUNES.sort(key=len, reverse=True)


def split_tune(rest):
    """"天净沙秋思" -> ("天净沙", "秋思"); compound tunes such as
    "雁儿落过得胜令" stay whole. None when the tune is not a known one."""
    for t in TUNES:
        if rest.startswith(t):
            tune, topic = t, rest[len(t):]
            m = re.match(r'^[兼过带]', topic)
            if m:
                for t2 in TUNES:
                    if topic[1:].startswith(t2):
                        tune, topic = tune + topic[0] + t2, topic[1 + len(t2):]
                        break
            return tune, topic
    return None


def clean_song(text):
    text = re.sub(r'[（(]之[一二三四五六七八九十]+[）)]', '', text)
    text = re.sub(r'(套数|小令)。?$', '', text)
    return tidy(text)


def clauses(text):
    return [c for c in re.split(r'(?<=[，。？！；])', text) if c]


# Writers of Yuan songs that anthologies for schools choose from; songs of
# others come in only as named picks.
MAJOR_AUTHORS = set('''关汉卿 马致远 白朴 郑光祖 王实甫 张可久 乔吉 张养浩 徐再思 贯云石 卢挚
姚燧 薛昂夫 刘时中 周德清 赵善庆 任昱 鲜于必仁 钟嗣成 杨朝英 汪元亨 冯子振 王和卿
查德卿 吴西逸 曾瑞 阿鲁威 元好问 杨果 刘秉忠 盍西村 张鸣善 宋方壶 睢景臣 虞集
李致远 王举之 周文质 孙周卿 阿里西瑛 倪瓒 兰楚芳 刘庭信 赵显宏 白贲 商挺 胡祗遹
王恽 陈草庵 滕斌 邓玉宾 范康 朱庭玉 景元启 赵禹圭 真氏 珠帘秀 刘燕歌'''.split())


def period(shape):
    """The shortest d such that the clause lengths repeat every d clauses
    (within two characters, the first clause of a block aside)."""
    n = len(shape)
    for d in range(2, n):
        if n % d == 0 and all(abs(shape[i] - shape[i % d]) <= 2
                              for i in range(d, n) if i % d):
            return d
    return n


def cut_run(tune, topic, author, parts, shape):
    """Cuts a run of songs of one tune into songs of the model's shape. Every
    song after the first opens with its own title, glued to its first
    clause. Returns None unless every song fits the shape."""
    n = len(shape)
    if len(parts) % n:
        return None
    pieces = []
    for k in range(0, len(parts), n):
        piece = parts[k:k + n]
        lens = [len(hanzi(c)) for c in piece]
        if any(abs(a - b) > 2 for a, b in zip(lens[1:], shape[1:])):
            return None
        body = ''.join(piece)
        name = topic
        if k:
            extra = lens[0] - shape[0]
            if extra == 0:
                name = ''
            elif 2 <= extra <= 10:
                name, body = body[:extra], body[extra:]
            else:
                return None
        if not re.search(r'[。！？]$', body):
            return None
        pieces.append((tune + ('·' + name if name else ''), author, body))
    return pieces


def import_yuanqu(poetry, report):
    songs = json.load(open(os.path.join(poetry, 'yuanqu', 'yuanqu.json'), encoding='utf-8'))
    texts = [''.join(s['paragraphs']) for s in songs]
    picks = read_table('yuanqu_picks.txt', 5)
    chosen = []   # (title, author, text)

    # 1. Well-known songs cut out of the runs of songs they stand in.
    for title, author, first, last, repairs in picks:
        found = None
        for s, text in zip(songs, texts):
            if s['author'] != author:
                continue
            i = text.find(first)
            j = text.find(last, i + 1) if i >= 0 else -1
            if i >= 0 and j >= 0:
                found = text[i:j + len(last)]
                break
        if found is None:
            report.append('YuanQu: pick not found: %s %s' % (author, title))
            continue
        for pair in repairs.split():
            wrong, right = pair.split('=')
            found = found.replace(wrong, right)
        chosen.append((title, author, found))
    picked = len(chosen)

    # 2. Single songs: entries "宫调・曲牌题" whose length fits one song of
    # the tune. The shortest entry of a tune sets the measure; longer ones
    # are runs of several songs and are cut where each song's clauses end.
    by_tune = defaultdict(list)
    for s, text in zip(songs, texts):
        head, _, rest = s['title'].partition('・')
        if head not in MODES or '(' in text or '（' in text:
            continue
        parts = split_tune(rest)
        if parts is None:
            continue
        by_tune[parts[0]].append((len(hanzi(text)), s['author'], parts[1], clean_song(text)))
    singles = split = 0
    for tune, entries in by_tune.items():
        entries.sort()
        measure, _, _, model = entries[0]
        shape = [len(hanzi(c)) for c in clauses(model)]
        # The shortest entry may itself be two songs: then its clauses
        # repeat, and one song is the first period.
        d = period(shape)
        if d < len(shape):
            shape = shape[:d]
            measure = sum(shape)
        # The measure is trusted only when other entries share it: a cluster
        # of single songs of about the same length.
        near = [e for e in entries if e[0] <= measure * 1.15]
        if len(near) < 3 or not re.search(r'[。！？]$', model):
            continue
        # Titles glued to a song are found by the length of its first
        # clause, so runs are cut only where that length does not vary.
        firsts = Counter(len(hanzi(clauses(e[3])[0])) for e in entries)
        steady = firsts.most_common(1)[0][1] >= 0.8 * len(entries)
        for size, author, topic, text in entries:
            if author not in MAJOR_AUTHORS:
                continue
            parts = clauses(text)
            if size <= measure * 1.3 and abs(len(parts) - len(shape)) <= 1:
                chosen.append((tune + ('·' + topic if topic else ''), author, text))
                singles += 1
                continue
            pieces = cut_run(tune, topic, author, parts, shape) if steady else None
            if pieces:
                chosen += pieces
                split += len(pieces)

    flat = t2s([x for c in chosen for x in c])
    out = Collection('YuanQu.ZWK')
    for i in range(len(chosen)):
        title, author, text = flat[i * 3:i * 3 + 3]
        out.add([tidy(title), author, clean_song(text)], text)
    report.append('YuanQu: %d picked songs, %d single entries, %d cut from runs'
                  % (picked, singles, split))
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--poetry', required=True)
    ap.add_argument('--fortunes', default='/usr/share/games/fortunes')
    ap.add_argument('--out', required=True)
    args = ap.parse_args()
    report = []
    for coll in (import_tang(args.poetry, args.fortunes, report),
                 import_songci(args.poetry, report),
                 import_yuanqu(args.poetry, report)):
        coll.write(args.out)
    for line in report:
        print(line)


if __name__ == '__main__':
    main()
