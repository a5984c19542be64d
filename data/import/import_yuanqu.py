"""Yuan songs (散曲小令) for YuanQu.ZWK from the yuanqu.json file of
chinese-poetry: well-known songs named in yuanqu_picks.txt, single songs of
the writers that school anthologies choose from, and the school's songs;
without the songs yuanqu_drop.txt names as unsuitable for pupils.

The corpus went through GB2312 as well: characters outside it became kana,
bopomofo or radicals (荼コ for 荼蘼, 新ド for 新酾), "?" or boxes. Songs
holding such a mark are left out unless a pick repairs them.

Upstream (the data of others this writes, for the package's copyright file):
chinese-poetry (Expat)
"""

import json
import os
import re
from collections import Counter, defaultdict

from poetry_text import Collection, hanzi, read_table, t2s, tidy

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


def import_yuanqu(poetry, review, report):
    songs = json.load(open(os.path.join(poetry, 'yuanqu', 'yuanqu.json'), encoding='utf-8'))
    # The corpus writes "?" for a character it could not read (黄?无疆): a
    # box, as the other collections have it, so that no song holding it
    # comes in as a question.
    texts = [''.join(s['paragraphs']).replace('?', '□') for s in songs]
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
    out = Collection('YuanQu.ZWK', review)
    drops = read_table('yuanqu_drop.txt', 3)
    dropped = set()
    for i in range(len(chosen)):
        title, author, text = flat[i * 3:i * 3 + 3]
        hit = [k for k, (a, opening, _) in enumerate(drops)
               if a == author and hanzi(text).startswith(hanzi(opening))]
        if hit:
            dropped.update(hit)
            out.dropped['unsuitable for pupils (yuanqu_drop.txt)'] += 1
            continue
        out.add([tidy(title), author, clean_song(text)], text)
    for k, (author, opening, _) in enumerate(drops):
        if k not in dropped:
            report.append('YuanQu: yuanqu_drop.txt names no chosen song: %s %s' % (author, opening))
    replaced, added = out.apply_textbook()
    report.append('YuanQu: %d picked songs, %d single entries, %d cut from runs'
                  % (picked, singles, split))
    report.append('YuanQu: %d songs take the textbook text, %d added from it' % (replaced, added))
    return out
