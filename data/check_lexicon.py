"""The lexicon rules of the library check: the idioms, their readings and the
synonyms. check_library.py calls check(); it returns the summary rows of the
files it reads.

  - ChengYuPY.ZWK, the idioms' readings: one `idiom|reading` line for each
    idiom of ChengYu.ZWK, in the same order; the reading has one syllable
    per character, single spaces between, each a Mandarin syllable with
    its tone mark on the right vowel (ü written ü); ChengYu.ZWK is in the
    pinyin order of these readings;
  - ChengYu.ZWK holds idioms only: no saying with a comma (those belong
    among the sayings), none of the set phrases listed in NOT_IDIOMS, and
    none of seven or more characters (mostly proverbs) that
    lexicon_long_idioms_reviewed.txt does not keep;
  - idioms of the same characters in another order read each character
    alike (只言片语, 片言只语);
  - TongYi.ZWK: two idioms of one synonym group that look like spelling
    variants of one idiom (four or more characters, the same in another
    order or with one of them changed) must be listed as reviewed in
    lexicon_synonyms_reviewed.txt beside this file;
  - FanYi.ZWK holds none of the pairs in NOT_ANTONYMS.
"""

import itertools
import os
import unicodedata
from collections import OrderedDict

IDIOMS = 'ChengYu.ZWK'
READINGS = 'ChengYuPY.ZWK'
SYNONYMS = 'TongYi.ZWK'
ANTONYMS = 'FanYi.ZWK'
SYNONYMS_REVIEWED = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                 'lexicon_synonyms_reviewed.txt')
LONG_IDIOMS_REVIEWED = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                    'lexicon_long_idioms_reviewed.txt')
# An idiom this long is most often a proverb; those kept are reviewed.
LONG_IDIOM = 7

# Set phrases that idiom dictionaries do not list: greetings, names from
# legends, plain descriptions.
NOT_IDIOMS = ('牛郎织女', '月下老人', '美味佳肴', '心想事成', '万事如意', '吉祥如意',
              '一气之下', '热闹非凡', '敢为人先', '臻于完善', '戎马一生', '风光旖旎')

# Pairs that are no opposites (both are the same kind of thing).
NOT_ANTONYMS = (('迟到', '早退'),)

SYLLABLES = frozenset('''
a ai an ang ao ba bai ban bang bao bei ben beng bi bian biao bie bin bing bo bu
ca cai can cang cao ce cen ceng cha chai chan chang chao che chen cheng chi
chong chou chu chua chuai chuan chuang chui chun chuo ci cong cou cu cuan cui
cun cuo da dai dan dang dao de dei den deng di dia dian diao die ding diu dong
dou du duan dui dun duo e ei en eng er fa fan fang fei fen feng fo fou fu ga
gai gan gang gao ge gei gen geng gong gou gu gua guai guan guang gui gun guo ha
hai han hang hao he hei hen heng hong hou hu hua huai huan huang hui hun huo ji
jia jian jiang jiao jie jin jing jiong jiu ju juan jue jun ka kai kan kang kao
ke kei ken keng kong kou ku kua kuai kuan kuang kui kun kuo la lai lan lang lao
le lei leng li lia lian liang liao lie lin ling liu lo long lou lu luan lun luo
lü lüe ma mai man mang mao me mei men meng mi mian miao mie min ming miu mo mou
mu na nai nan nang nao ne nei nen neng ni nian niang niao nie nin ning niu nong
nou nu nuan nun nuo nü nüe o ou pa pai pan pang pao pei pen peng pi pian piao
pie pin ping po pou pu qi qia qian qiang qiao qie qin qing qiong qiu qu quan que
qun ran rang rao re ren reng ri rong rou ru rua ruan rui run ruo sa sai san
sang sao se sen seng sha shai shan shang shao she shei shen sheng shi shou shu
shua shuai shuan shuang shui shun shuo si song sou su suan sui sun suo ta tai
tan tang tao te tei teng ti tian tiao tie ting tong tou tu tuan tui tun tuo wa
wai wan wang wei wen weng wo wu xi xia xian xiang xiao xie xin xing xiong xiu xu
xuan xue xun ya yan yang yao ye yi yin ying yo yong you yu yuan yue yun za zai
zan zang zao ze zei zen zeng zha zhai zhan zhang zhao zhe zhei zhen zheng zhi
zhong zhou zhu zhua zhuai zhuan zhuang zhui zhun zhuo zi zong zou zu zuan zui
zun zuo'''.split())

MARKS = OrderedDict([('a', 'āáǎà'), ('e', 'ēéěè'), ('i', 'īíǐì'), ('o', 'ōóǒò'),
                     ('u', 'ūúǔù'), ('ü', 'ǖǘǚǜ')])
MARKED = {m: (base, tone + 1) for base, marks in MARKS.items() for tone, m in enumerate(marks)}


def split_tone(syllable):
    """(letters without tone marks, tone 1-4 or 5 for none, number of marks)."""
    letters = []
    tone = 5
    marks = 0
    for ch in syllable:
        if ch in MARKED:
            base, tone = MARKED[ch]
            letters.append(base)
            marks += 1
        else:
            letters.append(ch)
    return ''.join(letters), tone, marks


def mark_tone(letters, tone):
    """The syllable with its tone mark where the spelling rules put it: on a
    or e, on the o of ou, otherwise on the last vowel."""
    if tone == 5:
        return letters
    at = next((i for i, ch in enumerate(letters) if ch in 'ae'), -1)
    if at < 0:
        at = letters.find('ou')
    if at < 0:
        at = max(letters.rfind(v) for v in 'iouü')
    if at < 0:
        return letters
    return letters[:at] + MARKS[letters[at]][tone - 1] + letters[at + 1:]


def syllable_fault(syllable):
    """Why a syllable is no tone-marked Mandarin syllable, or None."""
    letters, tone, marks = split_tone(syllable)
    if letters not in SYLLABLES:
        return 'is no Mandarin syllable'
    if marks != 1:
        return 'has %d tone marks, needs 1' % marks
    if mark_tone(letters, tone) != syllable:
        return 'has its tone mark on the wrong letter (%s)' % mark_tone(letters, tone)
    return None


def reading_key(reading):
    """Pinyin order: syllable by syllable, letters (ü after u), then tone."""
    key = []
    for syllable in reading.split(' '):
        letters, tone, _ = split_tone(syllable)
        key.append((letters.replace('ü', 'u~'), tone))
    return key


def is_hanzi(ch):
    return unicodedata.name(ch, '').startswith('CJK UNIFIED IDEOGRAPH')


def records(lines, rel, fields, report):
    """(line number, fields) of every line that has them all."""
    out = []
    for n, line in enumerate(lines, 1):
        parts = line.split('|')
        if len(parts) != fields or not all(parts):
            report.fail('%s:%d' % (rel, n), 'needs %d non-empty fields separated by "|"' % fields)
            continue
        out.append((n, parts))
    return out


class Quiet:
    """A report that drops what it is told: for files whose encoding and
    fields the library check reports already."""

    def fail(self, where, what):
        pass

    warn = fail


def load(root, name, fields, report, read_text):
    """(relative path, records) of a reference file, records None when the
    file is missing or unreadable."""
    path = os.path.join(root, 'reference', name)
    rel = os.path.join('reference', name)
    if not os.path.exists(path):
        report.fail(rel, 'missing')
        return rel, None
    lines = read_text(path, rel, report)
    return rel, None if lines is None else records(lines, rel, fields, report)


def check_idioms(rel, idioms, long_reviewed, report):
    for n, (idiom, _) in idioms:
        if '，' in idiom or ',' in idiom:
            report.fail('%s:%d' % (rel, n), '%s is a saying with a comma, not an idiom '
                        '(sayings go to MingYan.ZWK)' % idiom)
        elif idiom in NOT_IDIOMS:
            report.fail('%s:%d' % (rel, n), '%s is a set phrase, not an idiom' % idiom)
        elif len(idiom) >= LONG_IDIOM and idiom not in long_reviewed:
            report.fail('%s:%d' % (rel, n), '%s: a proverb rather than an idiom? (sayings go to MingYan.ZWK; '
                        'an idiom of the dictionaries goes into %s)' % (idiom, os.path.basename(LONG_IDIOMS_REVIEWED)))


def read_long_reviewed(path, report):
    """The reviewed long idioms: idiom|why, # comments."""
    idioms = set()
    if not os.path.exists(path):
        return idioms
    with open(path, encoding='utf-8') as f:
        for n, line in enumerate(f.read().split('\n'), 1):
            if not line or line.startswith('#'):
                continue
            parts = line.split('|')
            if len(parts) != 2 or not all(parts):
                report.fail('%s:%d' % (os.path.basename(path), n), 'needs idiom|why')
                continue
            idioms.add(parts[0])
    return idioms


def check_same_words(rel, readings, report):
    """Idioms of the same characters in another order (只言片语, 片言只语)
    read each character alike."""
    groups = OrderedDict()
    for n, (idiom, reading) in readings:
        syllables = reading.split(' ')
        if len(syllables) == len(idiom):
            groups.setdefault(''.join(sorted(idiom)), []).append((n, idiom, dict(zip(idiom, syllables))))
    for group in groups.values():
        for (_, a, ra), (n, b, rb) in itertools.combinations(group, 2):
            for ch in sorted(set(a)):
                if ra[ch] != rb[ch]:
                    report.fail('%s:%d' % (rel, n), '%s reads %s %s where %s reads it %s'
                                % (b, ch, rb[ch], a, ra[ch]))


def check_readings(rel, readings, idioms_rel, idioms, report):
    """Readings against the idioms: same idioms, same order, one valid
    syllable per character; the idioms in the order of their readings."""
    wanted = [idiom for _, (idiom, _) in idioms]
    got = [idiom for _, (idiom, _) in readings]
    if got != wanted:
        missing = set(wanted) - set(got)
        extra = set(got) - set(wanted)
        for idiom in sorted(missing):
            report.fail(rel, 'has no reading of %s' % idiom)
        for idiom in sorted(extra):
            report.fail(rel, 'reads %s, which is no idiom of %s' % (idiom, idioms_rel))
        k = next((i for i, (a, b) in enumerate(zip(got, wanted)) if a != b), None)
        if not missing and not extra and k is not None:
            report.fail('%s:%d' % (rel, readings[k][0]), 'reads %s where %s has %s: '
                        'not the order of the idioms' % (got[k], idioms_rel, wanted[k]))
        elif not missing and not extra:
            report.fail(rel, '%d readings for the %d idioms of %s' % (len(got), len(wanted), idioms_rel))
    previous = None
    for n, (idiom, reading) in readings:
        where = '%s:%d' % (rel, n)
        syllables = reading.split(' ')
        hanzi = [ch for ch in idiom if is_hanzi(ch)]
        if len(hanzi) != len(idiom):
            report.fail(where, '%s holds a character that is no hanzi' % idiom)
        if len(syllables) != len(idiom):
            report.fail(where, '%d syllables for the %d characters of %s'
                        % (len(syllables), len(idiom), idiom))
            continue
        faults = ['"%s" %s' % (s, syllable_fault(s)) for s in syllables if syllable_fault(s)]
        if faults:
            report.fail(where, '%s: %s' % (idiom, '; '.join(faults)))
            continue
        key = reading_key(reading)
        if previous is not None and got == wanted and key < previous[1]:
            report.fail('%s:%d' % (idioms_rel, n), '%s (%s) is out of pinyin order after %s'
                        % (idiom, reading, previous[0]))
        previous = (idiom, key)


def read_reviewed(path, report):
    """Reviewed synonym pairs: word|word|why, # comments."""
    pairs = set()
    if not os.path.exists(path):
        return pairs
    with open(path, encoding='utf-8') as f:
        lines = f.read().split('\n')
    for n, line in enumerate(lines, 1):
        if not line or line.startswith('#'):
            continue
        parts = line.split('|')
        if len(parts) != 3 or not all(parts):
            report.fail('%s:%d' % (os.path.basename(path), n), 'needs word|word|why')
            continue
        pairs.add(frozenset(parts[:2]))
    return pairs


def looks_like_variant(a, b):
    """Two idioms (four or more characters) of the same characters in another
    order or with one character changed. Two-character words read backwards
    (整齐, 齐整) are words of their own."""
    if len(a) != len(b) or len(a) < 4:
        return False
    return sorted(a) == sorted(b) or sum(x != y for x, y in zip(a, b)) == 1


def check_synonyms(rel, synonyms, reviewed, report):
    groups = OrderedDict()
    for n, (word, key) in synonyms:
        groups.setdefault(key, []).append((n, word))
    for key, words in groups.items():
        for (_, a), (n, b) in itertools.combinations(words, 2):
            if looks_like_variant(a, b) and frozenset((a, b)) not in reviewed:
                report.fail('%s:%d' % (rel, n), '%s and %s look like spellings of one word, '
                            'not synonyms (or list the pair in %s)'
                            % (a, b, os.path.basename(SYNONYMS_REVIEWED)))


def check_antonyms(rel, antonyms, report):
    banned = {frozenset(p) for p in NOT_ANTONYMS}
    for n, (word, opposite) in antonyms:
        if frozenset((word, opposite)) in banned:
            report.fail('%s:%d' % (rel, n), '%s and %s are no opposites' % (word, opposite))


def check(root, report, read_text, reviewed_synonyms=SYNONYMS_REVIEWED, reviewed_long=LONG_IDIOMS_REVIEWED):
    """Runs the lexicon rules on the library at root; read_text is the
    library check's reader (UTF-8, LF, GBK). Returns summary rows
    (file, count, what)."""
    rows = []
    quiet = Quiet()
    idioms_rel, idioms = load(root, IDIOMS, 2, quiet, read_text)
    if idioms is not None:
        check_idioms(idioms_rel, idioms, read_long_reviewed(reviewed_long, report), report)
    readings_rel, readings = load(root, READINGS, 2, report, read_text)
    if readings is not None:
        if idioms is not None:
            check_readings(readings_rel, readings, idioms_rel, idioms, report)
        check_same_words(readings_rel, readings, report)
        rows.append((READINGS, len(readings), 'idiom readings'))
    else:
        rows.append((READINGS, 0, 'missing'))
    synonyms_rel, synonyms = load(root, SYNONYMS, 2, quiet, read_text)
    if synonyms is not None:
        check_synonyms(synonyms_rel, synonyms, read_reviewed(reviewed_synonyms, report), report)
    antonyms_rel, antonyms = load(root, ANTONYMS, 2, quiet, read_text)
    if antonyms is not None:
        check_antonyms(antonyms_rel, antonyms, report)
    return rows
