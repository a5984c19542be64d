#!/usr/bin/env python3
"""Tests of check_lexicon.py: a small lexicon passes, and each fault in a
table of faults makes the check fail with its own message. Also gives
complete_lexicon(), which test_check_library.py uses to make its generated
library meet the lexicon rules."""

import os
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_library as cl  # noqa: E402
import check_lexicon as lx  # noqa: E402

# Readings of the characters test_check_library.py builds its words from.
CHAR_READINGS = dict(zip('春夏秋冬山水花鸟风云日月星辰江河湖海松竹梅兰', '''
chūn xià qiū dōng shān shuǐ huā niǎo fēng yún rì yuè xīng chén jiāng hé hú hǎi
sōng zhú méi lán'''.split()))


def reference(root, name):
    return os.path.join(root, 'reference', name)


def read_lines(path):
    with open(path, encoding='utf-8') as f:
        return f.read().split('\n')[:-1]


def write(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8', newline='\n') as f:
        f.write(''.join(line + '\n' for line in lines))


def complete_lexicon(root):
    """Makes a generated library's lexicon meet the rules: the idioms in the
    pinyin order of their readings with ChengYuPY.ZWK beside them, and no
    two synonyms that differ in one character."""
    idioms = read_lines(reference(root, lx.IDIOMS))
    reading = {line: ' '.join(CHAR_READINGS[ch] for ch in line.split('|')[0]) for line in idioms}
    idioms.sort(key=lambda line: (lx.reading_key(reading[line]), line))
    write(reference(root, lx.IDIOMS), idioms)
    write(reference(root, lx.READINGS), ['%s|%s' % (line.split('|')[0], reading[line]) for line in idioms])
    seen = {}
    synonyms = []
    for line in read_lines(reference(root, lx.SYNONYMS)):
        word, key = line.split('|')
        if any(lx.looks_like_variant(word, other) for other in seen.get(key, [])):
            word += '呀'
        seen.setdefault(key, []).append(word)
        synonyms.append('%s|%s' % (word, key))
    write(reference(root, lx.SYNONYMS), synonyms)


IDIOMS = ['长治久安|国家长期太平安定。', '行云流水|像浮云流水一样自然。', '朝气蓬勃|精神振作，充满活力。']
READINGS = ['长治久安|cháng zhì jiǔ ān', '行云流水|xíng yún liú shuǐ', '朝气蓬勃|zhāo qì péng bó']
SYNONYMS = ['古色古香|古色古香', '古朴典雅|古色古香', '各种各样|各种各样', '各式各样|各种各样']
ANTONYMS = ['准时|迟到', '早退|坚守']
REVIEWED = ['# reviewed', '各种各样|各式各样|two words']


def make_lexicon(root):
    write(reference(root, lx.IDIOMS), IDIOMS)
    write(reference(root, lx.READINGS), READINGS)
    write(reference(root, lx.SYNONYMS), SYNONYMS)
    write(reference(root, lx.ANTONYMS), ANTONYMS)
    write(os.path.join(root, 'reviewed.txt'), REVIEWED)


def put(name, lines):
    return lambda root: write(reference(root, name), lines)


def append(name, line):
    def change(root):
        with open(reference(root, name), 'a', encoding='utf-8', newline='') as f:
            f.write(line + '\n')
    return change


def both(*changes):
    def change(root):
        for c in changes:
            c(root)
    return change


def reread(name, line, text):
    """The readings with one reading replaced."""
    lines = list(READINGS)
    lines[line] = text
    return put(name, lines)


# (name, change to the good lexicon, text the failure report must hold)
FAULTS = [
    ('readings file missing',
     lambda root: os.remove(reference(root, lx.READINGS)), 'ChengYuPY.ZWK: missing'),
    ('idiom without a reading',
     put(lx.READINGS, READINGS[:2]), 'has no reading of 朝气蓬勃'),
    ('reading of no idiom',
     append(lx.READINGS, '一心一意|yī xīn yī yì'), 'reads 一心一意, which is no idiom'),
    ('idiom twice, read once',
     append(lx.IDIOMS, IDIOMS[2]), '3 readings for the 4 idioms of reference/ChengYu.ZWK'),
    ('readings in another order',
     put(lx.READINGS, [READINGS[1], READINGS[0], READINGS[2]]), 'not the order of the idioms'),
    ('syllable missing',
     reread(lx.READINGS, 1, '行云流水|xíng yún liú'), '3 syllables for the 4 characters of 行云流水'),
    ('two spaces between syllables',
     reread(lx.READINGS, 1, '行云流水|xíng yún  liú shuǐ'), '5 syllables for the 4 characters'),
    ('syllable without its tone',
     reread(lx.READINGS, 1, '行云流水|xing yún liú shuǐ'), '"xing" has 0 tone marks, needs 1'),
    ('syllable with two tone marks',
     reread(lx.READINGS, 1, '行云流水|xíng yún líú shuǐ'), '"líú" has 2 tone marks'),
    ('tone mark on the wrong vowel',
     reread(lx.READINGS, 1, '行云流水|xíng yún líu shuǐ'), 'tone mark on the wrong letter (liú)'),
    ('ü written v',
     reread(lx.READINGS, 2, '朝气蓬勃|zhāo qì péng lv4'), '"lv4" is no Mandarin syllable'),
    ('no Mandarin syllable',
     reread(lx.READINGS, 0, '长治久安|cháng zhì jiǒu ān'), '"jiǒu" is no Mandarin syllable'),
    ('reading letter outside GBK',
     reread(lx.READINGS, 0, '长治久安|cháng zhì jiǔ ế'), 'not encodable in GBK: U+1EBF'),
    ('idioms out of pinyin order',
     both(put(lx.IDIOMS, [IDIOMS[1], IDIOMS[0], IDIOMS[2]]),
          put(lx.READINGS, [READINGS[1], READINGS[0], READINGS[2]])),
     '长治久安 (cháng zhì jiǔ ān) is out of pinyin order after 行云流水'),
    ('saying with a comma among the idioms',
     both(append(lx.IDIOMS, '胜不骄，败不馁|胜利时不骄傲。'), append(lx.READINGS, '胜不骄，败不馁|shèng bù jiāo bài bù něi')),
     '胜不骄，败不馁 is a saying with a comma'),
    ('set phrase among the idioms',
     both(append(lx.IDIOMS, '万事如意|事事顺心。'), append(lx.READINGS, '万事如意|wàn shì rú yì')),
     '万事如意 is a set phrase, not an idiom'),
    ('proverb among the idioms',
     both(append(lx.IDIOMS, '近水楼台先得月|靠近水边的楼台先得到月光。'),
          append(lx.READINGS, '近水楼台先得月|jìn shuǐ lóu tái xiān dé yuè')),
     '近水楼台先得月: a proverb rather than an idiom?'),
    ('one word read two ways',
     both(append(lx.IDIOMS, '只言片语|零星的几句话。'), append(lx.IDIOMS, '片言只语|零星的几句话。'),
          append(lx.READINGS, '只言片语|zhī yán piàn yǔ'), append(lx.READINGS, '片言只语|piàn yán zhǐ yǔ')),
     '片言只语 reads 只 zhǐ where 只言片语 reads it zhī'),
    ('synonyms in another order',
     append(lx.SYNONYMS, '古香古色|古色古香'), '古色古香 and 古香古色 look like spellings of one word'),
    ('synonyms with one character changed',
     both(append(lx.SYNONYMS, '绿树成荫|绿树成荫'), append(lx.SYNONYMS, '绿树成阴|绿树成荫')),
     '绿树成荫 and 绿树成阴 look like spellings'),
    ('reviewed pair no longer reviewed',
     lambda root: write(os.path.join(root, 'reviewed.txt'), []), '各种各样 and 各式各样 look like'),
    ('antonyms that are no opposites',
     append(lx.ANTONYMS, '迟到|早退'), '迟到 and 早退 are no opposites'),
]


def run(root):
    report = cl.Report()
    rows = lx.check(root, report, cl.read_text, os.path.join(root, 'reviewed.txt'))
    return report, rows


class CheckLexiconTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix='pelora-lexicon-')
        make_lexicon(self.root)

    def tearDown(self):
        shutil.rmtree(self.root, ignore_errors=True)

    def test_good_lexicon_passes(self):
        report, rows = run(self.root)
        self.assertEqual(report.failures, [])
        self.assertEqual(rows, [('ChengYuPY.ZWK', 3, 'idiom readings')])

    def test_each_fault_is_reported(self):
        for name, change, message in FAULTS:
            with self.subTest(name):
                shutil.rmtree(self.root)
                make_lexicon(self.root)
                change(self.root)
                report, _ = run(self.root)
                self.assertTrue(any(message in f for f in report.failures),
                                '%r not in %r' % (message, report.failures))

    def test_reading_faults_of_other_files_are_left_to_the_library_check(self):
        append(lx.IDIOMS, '一|二|三')(self.root)
        report, _ = run(self.root)
        self.assertFalse(any('ChengYu.ZWK:4' in f for f in report.failures), report.failures)


class SyllableTest(unittest.TestCase):
    def test_tone_mark_placement(self):
        cases = [('zhong', 1, 'zhōng'), ('liu', 2, 'liú'), ('gui', 4, 'guì'), ('zhou', 3, 'zhǒu'),
                 ('lüe', 4, 'lüè'), ('nü', 3, 'nǚ'), ('er', 2, 'ér'), ('xiong', 1, 'xiōng'), ('ma', 5, 'ma')]
        for letters, tone, marked in cases:
            with self.subTest(marked):
                self.assertEqual(lx.mark_tone(letters, tone), marked)
                self.assertEqual(lx.split_tone(marked)[:2], (letters, tone))

    def test_pinyin_order(self):
        # Letters first (ü after every u syllable), then tone; a shorter
        # reading first when it is the start of a longer one.
        ordered = ['ān', 'àn', 'āng', 'lù', 'luàn', 'lǘ', 'xíng yún', 'xíng yún liú shuǐ', 'xíng zhī']
        self.assertEqual(sorted(ordered, key=lx.reading_key), ordered)


class LibraryFixtureTest(unittest.TestCase):
    def test_generated_lexicon_meets_the_rules(self):
        root = tempfile.mkdtemp(prefix='pelora-library-')
        try:
            write(reference(root, lx.IDIOMS), ['梅花春兰|一', '春水花鸟|二'])
            write(reference(root, lx.SYNONYMS), ['春春春春|春春春春春春', '夏春春春|春春春春春春'])
            write(reference(root, lx.ANTONYMS), ['春|秋'])
            complete_lexicon(root)
            self.assertEqual(read_lines(reference(root, lx.READINGS)),
                             ['春水花鸟|chūn shuǐ huā niǎo', '梅花春兰|méi huā chūn lán'])
            report = cl.Report()
            lx.check(root, report, cl.read_text)
            self.assertEqual(report.failures, [])
        finally:
            shutil.rmtree(root, ignore_errors=True)


if __name__ == '__main__':
    unittest.main()
