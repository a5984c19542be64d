#!/usr/bin/env python3
"""Generates VyCodeTables.cpp, the GB2312-to-Big5 table "VyCodeGB" and the
Big5-to-GB2312 table "VyCodeBig" of the converter.

Inputs: the GB2312 and BIG5 code charts of glibc's iconv, OpenCC's character
tables (STCharacters, TSCharacters, TWVariants, TWVariantsRev from the Debian
package libopencc-data) and the reviewed rows in vycode_review.txt.

    gen_vycode.py            rewrite ../VyCodeTables.cpp
    gen_vycode.py --check    compare with the committed file, exit 1 on change
    gen_vycode.py --stats    print the content counts of the tables

GB to Big5: a GB2312 character takes its traditional forms in OpenCC's order
(each first in its Taiwan variant), then itself; the first of these that Big5
has is the target. Big5 to GB2312: a Big5 code that GB2312 characters map to
goes back to one of them, the one the correspondence names if any, else the
lowest; every other Big5 character takes its simplified forms in OpenCC's
order (after its standard form, when it is a Taiwan variant), then itself,
and the first that GB2312 has is the target. Reviewed rows come first in
both directions.

Upstream (the data of others this writes, for the package's copyright file):
OpenCC (Apache-2.0); GNU C Library (LGPL-2.1+)
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tablegen  # noqa: E402

GB_FIRST, GB_LAST = 0xA1A1, 0xFFFE
BIG_FIRST, BIG_LAST = 0xA140, 0xF9FE
NONE = None


def gb_valid(code):
    lead, trail = code >> 8, code & 0xFF
    return 0xA1 <= lead <= 0xF7 and 0xA1 <= trail <= 0xFE


def big_valid(code):
    lead, trail = code >> 8, code & 0xFF
    return 0xA1 <= lead <= 0xF9 and (0x40 <= trail <= 0x7E or 0xA1 <= trail <= 0xFE)


def load_review(gb, big):
    review = {"gb2big5": {}, "big52gb": {}}
    charts = {"gb2big5": (gb, big), "big52gb": (big, gb)}
    path = os.path.join(tablegen.HERE, "vycode_review.txt")
    for number, fields in tablegen.read_review(path):
        where = f"vycode_review.txt:{number}"
        if fields[0] not in review or len(fields) not in (4, 5):
            sys.exit(f"{where}: expected direction, code, character, target")
        source_chart, target_chart = charts[fields[0]]
        source = int(fields[1], 16)
        if source_chart.char(source) != fields[2]:
            sys.exit(f"{where}: {fields[1]} is {source_chart.char(source)!r}, not {fields[2]}")
        if fields[3] == "none":
            target = NONE
        else:
            target = int(fields[3], 16)
            if len(fields) != 5 or target_chart.char(target) != fields[4]:
                sys.exit(f"{where}: {fields[3]} is {target_chart.char(target)!r}")
        if source in review[fields[0]]:
            sys.exit(f"{where}: {fields[1]} listed twice")
        review[fields[0]][source] = target
    return review


def first_of(candidates, chart):
    for char in candidates:
        code = chart.code(char)
        if code is not None:
            return code
    return None


def build():
    gb = tablegen.Chart("GB2312")
    big = tablegen.Chart("BIG5")
    st = tablegen.opencc_table("STCharacters")
    ts = tablegen.opencc_table("TSCharacters")
    tw = tablegen.opencc_table("TWVariants")
    tw_rev = tablegen.opencc_table("TWVariantsRev")
    review = load_review(gb, big)

    def traditional(char):
        out = []
        for t in st.get(char, [char]):
            out += tw.get(t, []) + [t]
        return out + [char]

    def simplified(char):
        out = []
        for t in tw_rev.get(char, []) + [char]:
            out += ts.get(t, []) + [t]
        return out

    gb_chars = {c: gb.char(c) for c in range(GB_FIRST, GB_LAST + 1) if gb_valid(c)}
    big_chars = {c: big.char(c) for c in range(BIG_FIRST, BIG_LAST + 1) if big_valid(c)}

    to_big = {}
    for code, char in gb_chars.items():
        if code in review["gb2big5"]:
            target = review["gb2big5"][code]
        elif char is None:
            target = NONE
        else:
            target = first_of(traditional(char), big)
        if target is not None:
            to_big[code] = target

    sources = {}
    for code in sorted(to_big):
        sources.setdefault(to_big[code], []).append(code)
    to_gb = {}
    for code, char in big_chars.items():
        if code in review["big52gb"]:
            target = review["big52gb"][code]
        elif char is None:
            target = NONE
        elif code in sources:
            named = [gb.code(c) for c in simplified(char)]
            target = next((c for c in named if c in sources[code]), sources[code][0])
        else:
            target = first_of(simplified(char), gb)
        if target is not None:
            to_gb[code] = target
    return gb_chars, big_chars, to_big, to_gb, review


def table_bytes(first, last, mapping):
    out = bytearray()
    for code in range(first, last + 1):
        target = mapping.get(code)
        out += b"  " if target is None else bytes([target >> 8, target & 0xFF])
    return bytes(out)


def cpp_source(gb_table, big_table):
    def array(name, first, data):
        values = [f"0x{b:02X}" for b in data]

        def label(i):
            code = first + i // 2
            return f"{code:04X}" if (code - first) % 16 == 0 else None
        return tablegen.c_array("unsigned char", name, values, 16, label)

    return "\n".join([
        "// Generated by src/core/chinese/gen/gen_vycode.py, do not edit.",
        "// Sources: the GB2312 and BIG5 charts of glibc iconv, OpenCC's character",
        "// tables (libopencc-data) and gen/vycode_review.txt.",
        "//",
        "// Two bytes per source code, linear from the first source code; two",
        "// spaces where the source has no counterpart.",
        "#include \"core/chinese/VyCodeTables.hpp\"",
        "",
        "// clang-format off",
        "namespace pelora::vycode {",
        "",
        array("kGbTable", GB_FIRST, gb_table),
        "",
        array("kBigTable", BIG_FIRST, big_table),
        "",
        "} // namespace pelora::vycode",
        "// clang-format on",
        "",
    ])


def print_stats(gb_chars, big_chars, to_big, to_gb, review):
    def counts(first, last, valid, mapping):
        total = last - first + 1
        valid_count = sum(1 for c in range(first, last + 1) if valid(c))
        return total, len(mapping), valid_count - len(mapping), total - valid_count

    total, mapped, spaces, invalid = counts(GB_FIRST, GB_LAST, gb_valid, to_big)
    print(f"VyCodeGB:  {total} entries, {mapped} mapped, {spaces} in-grid spaces "
          f"({sum(1 for c in gb_chars.values() if c is None)} unassigned), {invalid} invalid")
    hanzi = sum(1 for c in to_big if c >= 0xB0A1)
    print(f"           hanzi mapped {hanzi} of 6763, symbols mapped {mapped - hanzi}")
    total, mapped, spaces, invalid = counts(BIG_FIRST, BIG_LAST, big_valid, to_gb)
    print(f"VyCodeBig: {total} entries, {mapped} mapped, {spaces} valid positions "
          f"without counterpart ({sum(1 for c in big_chars.values() if c is None)} "
          f"unassigned), {invalid} invalid")
    not_back = sorted(c for c, b in to_big.items() if to_gb.get(b) != c)
    print(f"GB codes not coming back: {len(not_back)}: " + " ".join(
        f"{gb_chars[c]}{c:04X}->{gb_chars.get(to_gb.get(to_big[c]), '  ')}" for c in not_back))
    many = sorted(c for c, g in to_gb.items() if to_big.get(g) != c)
    print(f"Big5 codes not coming back: {len(many)}")
    for direction, rows in review.items():
        print(f"reviewed {direction} rows: {len(rows)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true",
                        help="compare with the committed file instead of writing it")
    parser.add_argument("--stats", action="store_true", help="print the content counts")
    parser.add_argument("--output", default=os.path.join(tablegen.CHINESE_DIR, "VyCodeTables.cpp"))
    args = parser.parse_args()

    gb_chars, big_chars, to_big, to_gb, review = build()
    gb_table = table_bytes(GB_FIRST, GB_LAST, to_big)
    big_table = table_bytes(BIG_FIRST, BIG_LAST, to_gb)
    assert len(gb_table) == 48316 and len(big_table) == 45438
    if args.stats:
        print_stats(gb_chars, big_chars, to_big, to_gb, review)
    ok = tablegen.emit(args.output, cpp_source(gb_table, big_table), args.check)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
