#!/usr/bin/env python3
"""Checks of what the Debian package says about itself.

    check_package_docs.py copyright SOURCE_DIR
        Every generator of compiled tables (src/core/*/gen/gen_*.py) and of
        imported library texts (data/import/import_*.py, .mjs) names the data
        of others it writes in an "Upstream:" line; each of them must have a
        stanza in packaging/copyright over the installed file that carries the
        data (the programs, or the library Pelora.VYL), naming it in its
        Copyright field and its licence in its License field, and that
        licence must have its text in the file.

    check_package_docs.py manpages MAN_DIR PROGRAM...
        Every PROGRAM has MAN_DIR/<name>.1, which man reads without a
        warning and which names every command and option of PROGRAM --help.
"""

import glob
import os
import re
import shutil
import subprocess
import sys

UPSTREAM = re.compile(r"^(?:#|//)?\s*Upstream \(.*\):\s*$")
ITEM = re.compile(r"^\s*(.+?)\s*\(([^()]+)\)\s*$")
# Where each kind of generator's output is installed.
GENERATORS = [
    ("src/core/*/gen/gen_*.py", "usr/bin/pelora"),
    ("data/import/import_*.py", "usr/share/pelora/Pelora.VYL"),
    ("data/import/import_*.mjs", "usr/share/pelora/Pelora.VYL"),
]


def upstream_of(path):
    """The (name, licence) pairs of a generator's Upstream line."""
    lines = open(path, encoding="utf-8").read().splitlines()
    for i, line in enumerate(lines):
        if UPSTREAM.match(line) and i + 1 < len(lines):
            declared = re.sub(r"^\s*(#|//)\s*", "", lines[i + 1])
            pairs = []
            for item in declared.split(";"):
                m = ITEM.match(item)
                if not m:
                    return None
                pairs.append((m.group(1), m.group(2)))
            return pairs
    return None


def paragraphs(path):
    """The copyright file as a list of {field: value} paragraphs."""
    result = []
    for block in re.split(r"\n\s*\n", open(path, encoding="utf-8").read()):
        fields, key = {}, None
        for line in block.splitlines():
            if line.startswith((" ", "\t")) and key:
                fields[key] += "\n" + line.strip()
            elif ":" in line:
                key, value = line.split(":", 1)
                fields[key] = value.strip()
        if fields:
            result.append(fields)
    return result


def check_copyright(source):
    stanzas = paragraphs(os.path.join(source, "packaging", "copyright"))
    licence_texts = {p["License"].split("\n")[0] for p in stanzas if "Files" not in p and "License" in p}
    faults, seen = [], 0
    for pattern, installed in GENERATORS:
        for path in sorted(glob.glob(os.path.join(source, pattern))):
            seen += 1
            name = os.path.relpath(path, source)
            declared = upstream_of(path)
            if declared is None:
                faults.append(f"{name}: no 'Upstream (...):' line naming its data and licence")
                continue
            over = [p for p in stanzas if installed in p.get("Files", "").split()]
            for upstream, licence in declared:
                if not any(upstream in p.get("Copyright", "") and licence in
                           re.split(r"\s+(?:and|or)\s+", p.get("License", "").split("\n")[0])
                           for p in over):
                    faults.append(f"{name}: no stanza over {installed} names {upstream} under {licence}")
                if licence not in licence_texts:
                    faults.append(f"{name}: the copyright file has no 'License: {licence}' text")
    if seen == 0:
        faults.append("no generator found")
    return faults


def help_words(program):
    """The commands and options that PROGRAM --help names."""
    text = subprocess.run([program, "--help"], capture_output=True, text=True, check=True).stdout
    name = os.path.basename(program)
    words = set(re.findall(r"(?<![\w-])(--?[A-Za-z][\w-]*)", text))
    for line in text.splitlines():
        m = re.match(r"\s*" + re.escape(name) + r"\s+([a-z][\w-]*)\b", line)
        if m:
            words.add(m.group(1))
    return words


def check_manpages(man_dir, programs):
    faults = []
    env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80")
    for program in programs:
        name = os.path.basename(program)
        page = os.path.join(man_dir, name + ".1")
        if not os.path.exists(page):
            faults.append(f"{name}: no manual page {page}")
            continue
        if shutil.which("man"):
            shown = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", page], capture_output=True,
                                   text=True, env=env)
            if shown.returncode != 0 or shown.stderr.strip():
                faults.append(f"{name}.1: man says {shown.stderr.strip()}")
            text = re.sub(r".\x08", "", shown.stdout)
        else:
            text = open(page, encoding="utf-8").read().replace("\\-", "-")
        for word in sorted(help_words(program)):
            if not re.search(r"(?<![\w-])" + re.escape(word) + r"(?![\w-])", text):
                faults.append(f"{name}.1 does not name {word}, which {name} --help names")
    return faults


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "copyright":
        faults = check_copyright(sys.argv[2])
    elif len(sys.argv) >= 4 and sys.argv[1] == "manpages":
        faults = check_manpages(sys.argv[2], sys.argv[3:])
    else:
        print(__doc__, file=sys.stderr)
        return 2
    for fault in faults:
        print("FAIL:", fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
