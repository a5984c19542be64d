#!/usr/bin/env python3
"""Tests of check_library.py: a small complete library passes, and each
fault in a table of faults makes the check fail with its own message."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_library as cl  # noqa: E402
import check_poetry as cp  # noqa: E402
import test_check_lexicon as lexicon  # noqa: E402

CHARS = '春夏秋冬山水花鸟风云日月星辰江河湖海松竹梅兰'


def word(i, length=4):
    """The i-th distinct word of the given length made of CHARS."""
    out = []
    for _ in range(length):
        out.append(CHARS[i % len(CHARS)])
        i //= len(CHARS)
    return ''.join(out)


def write(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8', newline='\n') as f:
        f.write(''.join(line + '\n' for line in lines))


# The reviewed lists of the poetry shelves and the pieces they name: a
# curriculum piece per shelf, and three lyrics and songs of one tune each.
TEXTBOOK = [
    ('TangShi', '小学', '静夜思', '李白', '床前明月光，疑是地上霜。举头望明月，低头思故乡。'),
    ('SongCi', '初中', '如梦令·常记溪亭日暮', '李清照',
     '常记溪亭日暮，沉醉不知归路。兴尽晚回舟，误入藕花深处。争渡，争渡，惊起一滩鸥鹭。'),
    ('YuanQu', '初中', '天净沙·秋思', '马致远', '枯藤老树昏鸦，小桥流水人家，古道西风瘦马。夕阳西下，断肠人在天涯。'),
]
SHELF_EXTRAS = {
    'TangShi.ZWK': ['静夜思|李白|唐诗三百首·五言绝句|' + TEXTBOOK[0][4]],
    'SongCi.ZWK': ['%s|%s|%s' % TEXTBOOK[1][2:],
                   '如梦令·昨夜雨疏风骤|李清照|昨夜雨疏风骤，浓睡不消残酒。试问卷帘人，却道海棠依旧。知否，知否？应是绿肥红瘦。',
                   '如梦令·沈郎旧日|秦观|沈郎旧日腰瘦，曾与春风相守。花外小楼高，又是一年依旧。回首，回首，人在天涯病酒。'],
    'YuanQu.ZWK': ['%s|%s|%s' % TEXTBOOK[2][2:],
                   '天净沙·秋|白朴|孤村落日残霞，轻烟老树寒鸦，一点飞鸿影下。青山绿水，白草红叶黄花。',
                   '天净沙·春|白朴|春山暖日和风，阑干楼阁帘栊，杨柳秋千院中。啼莺舞燕，小桥流水飞红。'],
}


def make_review(folder):
    write(os.path.join(folder, cp.TEXTBOOK), ['|'.join(row) for row in TEXTBOOK])
    write(os.path.join(folder, cp.SHEN_NAMES), ['# names', '沈郎'])
    write(os.path.join(folder, cp.TUNE_FORMS), ['# none yet'])
    for name in (cp.ZHUO_WORDS, cp.QUESTION_MARKS, cp.WITNESS_REVIEW):
        write(os.path.join(folder, name), ['# none yet'])


def make_library(root):
    """A library that meets every rule with the fewest records, and the
    reviewed lists of its poetry shelves in review/ beside it."""
    make_review(os.path.join(os.path.dirname(root), 'review'))
    for genre, theme, category in cl.CATEGORIES:
        cat = cl.entry_category(category)
        folder = os.path.join(root, 'essays', genre, theme, cat)
        stem = '%s-%s-%s' % (genre, theme, cat)
        for t in range(cl.MIN_TEMPLATES):
            for part in cl.PARTS:
                write(os.path.join(folder, '%s-%s-模板%d.txt' % (part, stem, t)), ['　　' + '好' * 200])
        for part, n in cl.MIN_WIZARD.items():
            for k in range(n):
                write(os.path.join(folder, '%s-%s-题%d：段%d.zwd' % (part, stem, k % cl.MIN_SUBJECTS, k)),
                      ['　　很好。'])
    for name, (fields, _, least) in cl.REFERENCE.items():
        lines = []
        for i in range(least):
            if name == 'TongYi.ZWK':
                lines += ['%s|%s' % (word(2 * i), word(i, 6)), '%s|%s' % (word(2 * i + 1), word(i, 6))]
            else:
                lines.append('|'.join(word(i * len(fields) + k) for k in range(len(fields))))
        write(os.path.join(root, 'reference', name), lines + SHELF_EXTRAS.get(name, []))
    write(os.path.join(root, 'tips', cl.TIPS_NAME), ['多读书%s。' % word(i) for i in range(cl.MIN_TIPS)])
    lexicon.complete_lexicon(root)


def run_check(root):
    proc = subprocess.run([sys.executable, os.path.join(HERE, 'check_library.py'), '--library', root,
                           '--review', os.path.join(os.path.dirname(root), 'review')],
                          capture_output=True, text=True)
    return proc.returncode, proc.stdout + proc.stderr


def append(rel, line):
    def change(root):
        with open(os.path.join(root, rel), 'a', encoding='utf-8', newline='') as f:
            f.write(line)
    return change


def remove(rel):
    return lambda root: os.remove(os.path.join(root, rel))


def rename(rel, new_name):
    def change(root):
        path = os.path.join(root, rel)
        os.rename(path, os.path.join(os.path.dirname(path), new_name))
    return change


def put(rel, text):
    return lambda root: write(os.path.join(root, rel), [text])


def edit(rel, old, new):
    """Replaces text in a file of the library (or, with ../review/, of its
    reviewed lists)."""
    def change(root):
        path = os.path.join(root, rel)
        with open(path, encoding='utf-8') as f:
            text = f.read()
        assert old in text, old
        with open(path, 'w', encoding='utf-8', newline='') as f:
            f.write(text.replace(old, new))
    return change


def one_writer(rel):
    """Every record of a poetry shelf by the same writer."""
    def change(root):
        path = os.path.join(root, rel)
        with open(path, encoding='utf-8') as f:
            lines = [line.split('|') for line in f.read().split('\n') if line]
        write(path, ['|'.join(p[:1] + ['张可久'] + p[2:]) for p in lines])
    return change


FAMILY = 'essays/记叙文/记人/家庭/'
OTHER = 'essays/记叙文/记人/其他/'

# (name, change to the good library, text the failure report must hold)
FAULTS = [
    ('closing of a template missing',
     remove(FAMILY + '结尾-记叙文-记人-家庭-模板0.txt'), '模板0" lacks 结尾-'),
    ('too few templates then',
     remove(FAMILY + '段落-记叙文-记人-家庭-模板1.txt'), '5 complete templates, needs 6'),
    ('template too short',
     put(FAMILY + '段落-记叙文-记人-家庭-模板2.txt', '短。'), 'characters, not 500 to 1000'),
    ('wizard title without its subject',
     rename(FAMILY + '段落-记叙文-记人-家庭-题1：段1.zwd', '段落-记叙文-记人-家庭-段1.zwd'),
     'wizard title "段1" does not start with its subject'),
    ('too few wizard subjects',
     lambda root: [os.remove(os.path.join(root, FAMILY, n)) for n in os.listdir(os.path.join(root, FAMILY))
                   if '题2：' in n],
     '2 wizard subjects, needs 3'),
    ('a wizard subject without a closing',
     remove(FAMILY + '结尾-记叙文-记人-家庭-题1：段1.zwd'), 'wizard subject 题1 has 0 closings, needs 1'),
    ('too few wizard openings',
     remove(FAMILY + '开头-记叙文-记人-家庭-题0：段0.zwd'), '3 wizard openings, needs 4'),
    ('其它 written in a name',
     rename(OTHER + '段落-记叙文-记人-其他-题0：段0.zwd', '段落-记叙文-记人-其它-题0：段0.zwd'), '其它 must be written 其他'),
    ('unknown category',
     put(FAMILY + '段落-记叙文-记人-朋友-题0：段9.zwd', '好。'), 'unknown genre/theme/category'),
    ('piece in another category\'s folder',
     put(OTHER + '段落-记叙文-记人-家庭-题0：段9.zwd', '好。'), 'lies outside essays/记叙文/记人/家庭/'),
    ('name without the grammar',
     put(FAMILY + '段落-记叙文-家庭.zwd', '好。'), 'does not follow part-genre-theme-category-name'),
    ('other extension',
     rename(FAMILY + '段落-记叙文-记人-家庭-题0：段0.zwd', '段落-记叙文-记人-家庭-段0.rtf'), 'extension must be'),
    ('index kept in the sources',
     put('essays/TWDLKW.ZWK', 'x|y'), 'written by the build'),
    ('two files with one entry name',
     put('tips/ChengYu.ZWK', '一|二'), 'same entry name as reference/ChengYu.ZWK'),
    ('reference file missing',
     remove('reference/FanYi.ZWK'), 'FanYi.ZWK: missing'),
    ('field missing',
     append('reference/TangShi.ZWK', '静夜思|李白|床前明月光。\n'), '3 fields, needs 4'),
    ('"|" inside the last field',
     append('reference/SongCi.ZWK', '甲|乙|丙|丁\n'), '"|" inside the text'),
    ('empty field',
     append('reference/MingYan.ZWK', '|学而时习之。\n'), 'empty source'),
    ('duplicate idiom',
     append('reference/ChengYu.ZWK', '春春春春|又一次\n'), 'duplicate idiom'),
    ('duplicate poem',
     append('reference/YuanQu.ZWK', '春春春春|夏春春春|秋春春春\n'), 'duplicate poem'),
    ('duplicate synonym word',
     append('reference/TongYi.ZWK', '春春春春|春春春春春春\n'), 'duplicate synonym word'),
    ('antonym pair the other way round',
     append('reference/FanYi.ZWK', '夏春春春|春春春春\n'), 'duplicate antonym pair'),
    ('word its own antonym',
     append('reference/FanYi.ZWK', '高高|高高\n'), 'a word is its own antonym'),
    ('too few records',
     put('reference/ChengYu.ZWK', '一心一意|专心'), '1 idioms, needs 4000'),
    ('character outside GBK',
     append('reference/MingYan.ZWK', '孔子|学而时习之€\n'), 'not encodable in GBK: U+20AC'),
    ('CR line ends',
     append('reference/MingYan.ZWK', '孔子|温故而知新。\r\n'), 'has CR line ends'),
    ('duplicate tip',
     append('tips/MRYT.ZWK', '多读书春春春春。\n'), 'duplicate tip'),
    # A GBK character whose second byte is 0x7C, the byte of "|": 億 is 83 7C.
    ('GBK trail byte that reads as "|"',
     append('reference/MingYan.ZWK', '孔子|億万之众。\n'), 'the GBK bytes of "億" end in 0x7C'),
    ('lyric with a lost character (淡 of 浓睡)',
     append('reference/SongCi.ZWK', '如梦令·试问卷帘人|无名氏|昨夜雨疏风骤，浓睡消残酒。试问卷帘人，却道海棠依旧。'
            '知否，知否？应是绿肥红瘦。\n'), 'line 2 (5 characters) is 1 short of another piece of the tune'),
    ('Yuan song with a lost character',
     append('reference/YuanQu.ZWK', '天净沙·冬|白朴|一声画角谯门，半庭新月黄昏，雪里山前水滨。竹篱茅舍，'
            '淡烟衰草村。\n'), 'line 5 (5 characters) is 1 short of another piece of the tune'),
    ('accepted form no longer on the shelf',
     append('../review/tune_forms.txt', 'SongCi|如梦令·无此词|李清照|6,6,5,6,2,2,6\n'), 'review it again'),
    ('沈 written for 沉',
     edit('reference/SongCi.ZWK', '沉醉不知归路', '沈醉不知归路'), '沈 in "日暮，沈醉不知" where 沉 is meant?'),
    ('the particle 著',
     edit('reference/YuanQu.ZWK', '轻烟老树寒鸦', '轻烟披著寒鸦'), 'the particle 著 in "轻烟披著寒鸦'),
    ('苹 for 蘋',
     edit('reference/YuanQu.ZWK', '白草红叶黄花', '白苹红叶黄花'), '苹 where the water plant'),
    ('沈 in a title',
     append('reference/SongCi.ZWK', '苏幕遮·燎沈香|周邦彦|燎沉香，消溽暑。\n'), '沈 in "遮·燎沈香" where'),
    ('curriculum piece in another reading',
     edit('reference/TangShi.ZWK', '举头望明月', '举头望山月'), '静夜思 (李白) differs from its textbook copy'),
    ('curriculum piece missing',
     edit('reference/YuanQu.ZWK', '天净沙·秋思|', '天净沙·秋景|'), '天净沙·秋思 (马致远, 初中) is not on YuanQu.ZWK'),
    ('second reading of a curriculum piece under another title',
     append('reference/TangShi.ZWK', '夜思|李白|唐诗三百首·五言绝句|床前明月光，疑是地上霜。举头望山月，低头思故乡。\n'),
     'another reading of the curriculum piece 静夜思 (李白) as 夜思'),
    ('box for a lost character',
     append('reference/YuanQu.ZWK', '寿阳曲|马致远|天将暮，雪乱舞，半梅花半飘□絮。\n'), 'holds "□"'),
    ('question mark for an unread character',
     append('reference/YuanQu.ZWK', '红绣鞋|关汉卿|自古?。\n'), 'holds "?"'),
    ('radical written for a character',
     append('reference/SongCi.ZWK', '满庭芳|秦观|花影乱，莺声亻。\n'), 'holds "亻"'),
    ('couplet of regular verse ending in a comma',
     append('reference/TangShi.ZWK', '登高·节选|杜甫|课本|风急天高猿啸哀，渚清沙白鸟飞回，无边落木萧萧下，'
            '不尽长江滚滚来。\n'), 'a couplet of 登高·节选 ends in a comma'),
    ('one writer over a fifth of a shelf',
     one_writer('reference/YuanQu.ZWK'), '张可久 wrote'),
    ('reviewed list missing',
     remove('../review/shen_names.txt'), 'poetry review lists'),
]


# The errors the committed poetry shelves held before their import was
# fixed, each planted again: (shelf, title, right text, wrong text, what the
# check must say). Lost characters, 沈 for 沉, readings that are not the
# textbook's, a couplet ending in a comma.
LOST = 'short of another piece of the tune'
TEXTBOOK_DIFF = 'differs from its textbook copy'
SHELF_HISTORY = [
    ('SongCi.ZWK', '水龙吟·登建康赏心亭', '鲈鱼堪鲙', '鲈鱼堪', LOST),
    ('SongCi.ZWK', '八声甘州·对潇潇暮雨洒江天', '妆楼颙望', '妆楼望', LOST),
    ('SongCi.ZWK', '念奴娇·书东流村壁', '刬地东风', '地东风', LOST),
    ('SongCi.ZWK', '玉楼春·春景', '縠皱波纹', '皱波纹', LOST),
    ('SongCi.ZWK', '踏莎行·小径红稀', '蒙蒙乱扑', '乱扑', LOST),
    ('SongCi.ZWK', '满庭芳·山抹微云', '薄幸名存', '薄名存', LOST),
    ('SongCi.ZWK', '满庭芳·晓色云开', '金榼', '金', LOST),
    ('SongCi.ZWK', '永遇乐·彭城夜宿燕子楼', '紞如三鼓', '如三鼓', LOST),
    ('SongCi.ZWK', '永遇乐·璧月初晴', '鄜州今夜', '州今夜', LOST),
    ('SongCi.ZWK', '永遇乐·璧月初晴', '残釭无寐', '残无寐', LOST),
    ('SongCi.ZWK', '贺新郎·乳燕飞华屋', '秾艳一枝', '艳一枝', LOST),
    ('SongCi.ZWK', '贺新郎·乔木生云气', '今今非昔', '今非昔', LOST),
    ('SongCi.ZWK', '虞美人·落花已作风前舞', '罥', '', LOST),
    ('SongCi.ZWK', '蝶恋花·月皎惊乌栖不定', '轣辘', '辘', LOST),
    ('SongCi.ZWK', '高阳台·照野旌旗', '茸帽风欹', '茸帽风', LOST),
    ('SongCi.ZWK', '渡江云·山空天入海', '如何梦也都无', '如何也都无', LOST),
    ('SongCi.ZWK', '雨霖铃·寒蝉凄切', '暮霭沉沉', '暮霭沈沈', '沈 in'),
    ('SongCi.ZWK', '如梦令·常记溪亭日暮', '沉醉不知', '沈醉不知', '沈 in'),
    ('TangShi.ZWK', '感遇·幽人归独卧', '飞沉理自隔', '飞沈理自隔', '沈 in'),
    ('SongCi.ZWK', '念奴娇·赤壁怀古', '樯橹', '强虏', TEXTBOOK_DIFF),
    ('SongCi.ZWK', '念奴娇·赤壁怀古', '人生如梦', '人间如梦', TEXTBOOK_DIFF),
    ('SongCi.ZWK', '卜算子·黄州定慧院寓居作', '寂寞沙洲冷', '枫落吴江冷', TEXTBOOK_DIFF),
    ('SongCi.ZWK', '清平乐·村居', '吴音', '蛮音', TEXTBOOK_DIFF),
    ('SongCi.ZWK', '南乡子·登京口北固亭有怀', '滚滚', '衮衮', TEXTBOOK_DIFF),
    ('SongCi.ZWK', '渔家傲·记梦', '仿佛', '彷佛', TEXTBOOK_DIFF),
    ('SongCi.ZWK', '声声慢·寻寻觅觅', '守着', '守著', TEXTBOOK_DIFF),
    ('YuanQu.ZWK', '山坡羊·潼关怀古', '踌躇', '踌蹰', TEXTBOOK_DIFF),
    ('TangShi.ZWK', '静夜思', '地上霜。举头', '地上霜，举头', 'a couplet of 静夜思 ends in a comma'),
    # Misprints the second witness showed, question marks, 蘋 and the particle 著.
    ('SongCi.ZWK', '鹊桥仙·纤云弄巧', '久长时', '长久时', 'as decided against the witness'),
    ('SongCi.ZWK', '菩萨蛮·书江西造口壁', '东流去', '江流去', 'as decided against the witness'),
    ('TangShi.ZWK', '阁夜', '人事音书', '人事依依', 'as decided against the witness'),
    ('TangShi.ZWK', '梦李白·其一', '枫林青', '枫叶青', 'as decided against the witness'),
    ('SongCi.ZWK', '永遇乐·京口北固亭怀古', '尚能饭否？', '尚能饭否。', 'ends in a question word'),
    ('SongCi.ZWK', '临江仙·梦后楼台高锁', '小蘋', '小苹', '苹 where the water plant 蘋 is meant'),
    ('SongCi.ZWK', '水龙吟·登建康赏心亭', '红巾翠袖', '盈盈翠袖', 'as decided against the witness'),
]


def committed_shelves():
    shelves = {}
    for name, fields in cp.SHELVES.items():
        with open(os.path.join(HERE, 'library', 'reference', name), encoding='utf-8') as f:
            shelves[name] = [(n, line.split('|', fields - 1)) for n, line in enumerate(f.read().splitlines(), 1)]
    return shelves


class CommittedShelvesTest(unittest.TestCase):
    def poetry_failures(self, shelves):
        report = cl.Report()
        cp.check_poetry(shelves, os.path.join(HERE, 'import'), report)
        return report.failures

    def test_committed_shelves_pass(self):
        self.assertEqual(self.poetry_failures(committed_shelves()), [])

    def test_each_former_error_is_found_again(self):
        for shelf, title, right, wrong, message in SHELF_HISTORY:
            with self.subTest('%s %s' % (title, wrong or '-' + right)):
                shelves = committed_shelves()
                piece = [parts for _, parts in shelves[shelf] if parts[0] == title]
                self.assertEqual(len(piece), 1, title)
                self.assertIn(right, piece[0][-1])
                piece[0][-1] = piece[0][-1].replace(right, wrong, 1)
                failures = self.poetry_failures(shelves)
                self.assertTrue(any(message in f and title in f for f in failures), failures)


class CheckLibraryTest(unittest.TestCase):
    def setUp(self):
        self.base = tempfile.mkdtemp(prefix='pelora-library-')
        self.root = os.path.join(self.base, 'library')
        make_library(self.root)

    def tearDown(self):
        shutil.rmtree(self.base, ignore_errors=True)

    def fresh(self):
        shutil.rmtree(self.base)
        make_library(self.root)

    def test_complete_library_passes(self):
        rc, out = run_check(self.root)
        self.assertEqual(rc, 0, out)
        self.assertIn('Library check passed.', out)
        self.assertIn('34 categories, 204 complete templates, 544 wizard pieces', out)

    def test_each_fault_is_reported(self):
        for name, change, message in FAULTS:
            with self.subTest(name):
                self.fresh()
                change(self.root)
                rc, out = run_check(self.root)
                self.assertEqual(rc, 1, out)
                self.assertIn(message, out)

    def test_reviewed_tune_form_is_accepted(self):
        # The short line of a lyric passes once its pattern is listed, and
        # only that pattern: another lost character fails again.
        lyric = '如梦令·试问卷帘人|无名氏|昨夜雨疏风骤，浓睡消残酒。试问卷帘人，却道海棠依旧。知否，知否？应是绿肥红瘦。\n'
        accepted = 'SongCi|如梦令·试问卷帘人|无名氏|6,5,5,6,2,2,6\n'
        for name, text, passes in [('listed pattern', lyric, True),
                                   ('another line short', lyric.replace('试问卷帘人', '问卷帘人'), False)]:
            with self.subTest(name):
                self.fresh()
                append('reference/SongCi.ZWK', text)(self.root)
                append('../review/tune_forms.txt', accepted)(self.root)
                rc, out = run_check(self.root)
                self.assertEqual(rc == 0, passes, out)

    def test_gbk_fields_split_between_characters(self):
        cases = [
            ('plain fields', '甲|乙|丙', ['甲', '乙', '丙'], []),
            ('trail byte 0x7C inside a field', '億|乙', ['億', '乙'], ['億']),
            ('ASCII and an empty last field', 'a|亅b|', ['a', '亅b', ''], ['亅']),
            ('no GBK form', '€|甲', ['€', '甲'], []),
        ]
        for name, line, fields, cut in cases:
            with self.subTest(name):
                self.assertEqual(cl.gbk_fields(line), (fields, cut))

    def test_index_must_match_the_pieces(self):
        report = cl.Report()
        names = ['段落-记叙文-记人-家庭-甲.zwd', '开头-记叙文-记人-家庭-乙.zwd']
        cl.check_index(['段落-记叙文-记人-家庭-甲.zwd|甲', '结尾-记叙文-记人-家庭-丙.zwd|甲',
                        '段落-记叙文-记人-家庭-甲.zwd|甲'], names, 'index', report)
        self.assertEqual(sorted(report.failures), sorted([
            'index: misses 开头-记叙文-记人-家庭-乙.zwd',
            'index: names 结尾-记叙文-记人-家庭-丙.zwd, which is no wizard piece',
            'index: 段落-记叙文-记人-家庭-甲.zwd listed 2 times',
            'index: title "甲" 2 times in middles of 记叙文/记人/家庭',
        ]))

    def test_index_of_the_build_is_entry_name_and_title(self):
        self.assertEqual(cl.expected_index(['结尾-议论文-评论-书评-好书.zwd']),
                         ['结尾-议论文-评论-书评-好书.zwd|好书'])


if __name__ == '__main__':
    unittest.main()
