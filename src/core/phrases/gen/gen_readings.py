#!/usr/bin/env python3
"""Generates ReadingTables.cpp, the character and phrase readings of the
pinyin with tones by phrase.

Inputs: the reading data of the npm package pinyin-pro (MIT), read from a
node_modules folder by dump_pinyin_pro.mjs; the reviewed readings in
readings_review.txt beside this script; and the reviewed idiom readings of
data/import/readings_review.txt. The package is installed outside the
repository (npm install pinyin-pro in a scratch folder).

    gen_readings.py --modules DIR            rewrite ../ReadingTables.cpp
    gen_readings.py --modules DIR --check    compare with the committed file, exit 1 on change
    gen_readings.py --modules DIR --stats    print the content counts

DIR defaults to $PELORA_NODE_MODULES. Without pinyin-pro there the script
says so and exits with 77, which ctest counts as skipped.

Each character takes the first reading pinyin-pro lists for it (the one it
uses alone), a phrase its dictionary reading, and a number word read by rule
(一行 yì háng, 十一 shí yī) its rule's reading where no phrase has the same
characters. A reviewed row wins: a single character changes the reading of
the character alone, a longer row sets the reading of that phrase (adding it
when pinyin-pro lacks it). The 一 and 不 rules for a character outside a
phrase are built into PhraseReadings.cpp; the generator stops when the
package's rules differ from them.

Upstream (the data of others this writes, for the package's copyright file):
pinyin-pro (Expat)
"""

import argparse
import json
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "chinese", "gen"))
import tablegen  # noqa: E402

PHRASES_DIR = os.path.dirname(HERE)
ROOT = os.path.abspath(os.path.join(PHRASES_DIR, "..", "..", ".."))
IDIOM_REVIEW = os.path.join(ROOT, "data", "import", "readings_review.txt")
OWN_REVIEW = os.path.join(HERE, "readings_review.txt")
PIECE_LIMIT = 60000
SKIPPED = 77
SYLLABLE = re.compile(r"^[a-zāáǎàēéěèīíǐìōóǒòūúǔùüǖǘǚǜńňǹḿ\u0300\u0304\u030c\u00ea]+$")
SANDHI = {"map": {"不": {"bú": [4]}, "一": {"yí": [4], "yì": [1, 2, 3]}},
          "ignore": {"不": ["的", "而", "之", "后", "也", "还", "地"],
                     "一": ["的", "而", "之", "后", "也", "还", "是"]}}


def load_package(modules):
    if not modules or not os.path.isdir(os.path.join(modules, "pinyin-pro")):
        print(f"pinyin-pro not found in {modules or '$PELORA_NODE_MODULES (unset)'}: "
              "npm install pinyin-pro in a folder outside the repository and name its node_modules",
              file=sys.stderr)
        sys.exit(SKIPPED)
    out = subprocess.run(["node", os.path.join(HERE, "dump_pinyin_pro.mjs"), modules],
                         stdout=subprocess.PIPE, check=True)
    data = json.loads(out.stdout.decode("utf-8"))
    if data["sandhi"] != SANDHI:
        sys.exit(f"pinyin-pro {data['version']} changed its 一/不 rules: {data['sandhi']}; "
                 "update PhraseReadings.cpp and SANDHI here")
    return data


def read_review(path):
    """Rows "key|reading|class: why", comments after #."""
    rows = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("|")
            where = f"{os.path.relpath(path, ROOT)}:{number}"
            if len(fields) != 3 or not fields[2].strip():
                sys.exit(f"{where}: expected key|reading|class: why")
            key, reading = fields[0], fields[1]
            check_reading(where, key, reading)
            if key in rows:
                sys.exit(f"{where}: {key} reviewed twice")
            rows[key] = reading
    return rows


def check_reading(where, key, reading):
    syllables = reading.split(" ")
    if len(syllables) != len(key) or not all(SYLLABLE.match(s) for s in syllables):
        sys.exit(f"{where}: {reading!r} is not one syllable per character of {key}")


def build(data):
    characters = {c: r.split(" ")[0] for c, r in data["characters"].items()}
    phrases = dict(data["phrases"])
    for key, reading in phrases.items():
        check_reading(f"pinyin-pro phrase {key}", key, reading)
    rules = {k: v for k, v in data["rules"].items() if k not in phrases}
    review = read_review(IDIOM_REVIEW)
    review.update(read_review(OWN_REVIEW))
    for key, reading in review.items():
        if len(key) == 1:
            if key not in characters:
                sys.exit(f"reviewed character {key} has no reading in pinyin-pro")
            characters[key] = reading
        else:
            phrases[key] = reading
    for key in list(phrases) + list(rules):
        missing = [c for c in key if c not in characters]
        if missing:
            sys.exit(f"phrase {key}: {''.join(missing)} has no reading alone")
    return characters, phrases, rules


def rows_of(table):
    return sorted(table.items(), key=lambda kv: kv[0].encode("utf-8"))


def array(name, what, table):
    pieces, current, size = [], [], 0
    for key, reading in rows_of(table):
        row = f'"{key}\\t{reading}\\n"'
        width = len(key.encode("utf-8")) + len(reading.encode("utf-8")) + 2
        if size + width > PIECE_LIMIT:
            pieces.append(current)
            current, size = [], 0
        current.append(row)
        size += width
    pieces.append(current)
    lines = ["", f"// {what}: {len(table)} rows", f"extern const char* const {name}[{len(pieces)}] = {{"]
    for piece in pieces:
        lines += ["    " + row for row in piece]
        lines[-1] += ","
    lines += ["};", f"extern const std::size_t {name}Pieces = {len(pieces)};"]
    return lines


def cpp_source(version, characters, phrases, rules):
    return "\n".join([
        "// Generated by src/core/phrases/gen/gen_readings.py, do not edit.",
        f"// Sources: the readings of the npm package pinyin-pro {version} (MIT),",
        "// gen/readings_review.txt and data/import/readings_review.txt.",
        '#include "core/phrases/ReadingTables.hpp"',
        "",
        "// clang-format off",
        "namespace pelora::readingtables {",
        *array("kCharacters", "characters and their reading alone", characters),
        *array("kPhrases", "phrases", phrases),
        *array("kRules", "number words read by rule", rules),
        "",
        "} // namespace pelora::readingtables",
        "// clang-format on",
        "",
    ])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--modules", default=os.environ.get("PELORA_NODE_MODULES"),
                        help="a node_modules folder holding pinyin-pro")
    parser.add_argument("--check", action="store_true",
                        help="compare with the committed file instead of writing it")
    parser.add_argument("--stats", action="store_true", help="print the content counts")
    parser.add_argument("--output", default=os.path.join(PHRASES_DIR, "ReadingTables.cpp"))
    args = parser.parse_args()

    data = load_package(args.modules)
    characters, phrases, rules = build(data)
    if args.stats:
        print(f"pinyin-pro {data['version']}: {len(characters)} characters, {len(phrases)} phrases "
              f"({len(phrases) - len(data['phrases'])} added by review), {len(rules)} rule words")
    ok = tablegen.emit(args.output, cpp_source(data["version"], characters, phrases, rules), args.check)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
