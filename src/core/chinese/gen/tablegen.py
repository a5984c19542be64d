"""Shared helpers of the table generators in this folder.

The code charts come from the C library's iconv (glibc), the character
correspondences from OpenCC's dictionaries, read with its `opencc_dict` tool.
Everything a generator writes is a pure function of those inputs and of the
reviewed lists beside the generators, so running a generator twice gives the
same bytes.
"""

import ctypes
import ctypes.util
import difflib
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CHINESE_DIR = os.path.dirname(HERE)
OPENCC_DIR = "/usr/share/opencc"

_libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
_libc.iconv_open.restype = ctypes.c_void_p
_libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
_libc.iconv.restype = ctypes.c_size_t
_libc.iconv.argtypes = [
    ctypes.c_void_p,
    ctypes.POINTER(ctypes.c_char_p),
    ctypes.POINTER(ctypes.c_size_t),
    ctypes.POINTER(ctypes.c_char_p),
    ctypes.POINTER(ctypes.c_size_t),
]
_ICONV_FAILED = ctypes.c_size_t(-1).value


class Iconv:
    """One glibc iconv descriptor; converts one whole character at a time."""

    def __init__(self, to_code, from_code):
        self.name = f"{from_code} to {to_code}"
        self._cd = _libc.iconv_open(to_code.encode(), from_code.encode())
        if self._cd in (None, ctypes.c_void_p(-1).value):
            sys.exit(f"iconv cannot convert {self.name}")

    def __call__(self, data):
        """The converted bytes, or None when `data` is not exactly one
        convertible sequence."""
        _libc.iconv(self._cd, None, None, None, None)
        src = ctypes.create_string_buffer(data, len(data))
        dst = ctypes.create_string_buffer(32)
        src_p = ctypes.c_char_p(ctypes.addressof(src))
        src_left = ctypes.c_size_t(len(data))
        dst_p = ctypes.c_char_p(ctypes.addressof(dst))
        dst_left = ctypes.c_size_t(len(dst))
        r = _libc.iconv(self._cd, ctypes.byref(src_p), ctypes.byref(src_left),
                        ctypes.byref(dst_p), ctypes.byref(dst_left))
        if r == _ICONV_FAILED or src_left.value != 0:
            return None
        if _libc.iconv(self._cd, None, None, ctypes.byref(dst_p),
                       ctypes.byref(dst_left)) == _ICONV_FAILED:
            return None
        return dst.raw[:len(dst) - dst_left.value]


class Chart:
    """A double-byte code chart: code (lead * 256 + trail) to one Unicode
    character and back, as glibc's iconv defines it."""

    def __init__(self, charset):
        self._decode = Iconv("UTF-8", charset)
        self._encode = Iconv(charset, "UTF-8")

    def char(self, code):
        out = self._decode(bytes([code >> 8, code & 0xFF]))
        if out is None:
            return None
        text = out.decode("utf-8")
        return text if len(text) == 1 else None

    def code(self, char):
        out = self._encode(char.encode("utf-8"))
        if out is None or len(out) != 2:
            return None
        return out[0] << 8 | out[1]


def opencc_table(name):
    """OpenCC dictionary `name` (e.g. "STCharacters") as {key: [values]},
    values in OpenCC's order of preference."""
    source = os.path.join(OPENCC_DIR, name + ".ocd2")
    if shutil.which("opencc_dict") is None:
        sys.exit("opencc_dict not found (Debian package opencc)")
    if not os.path.exists(source):
        sys.exit(f"{source} not found (Debian package libopencc-data)")
    with tempfile.TemporaryDirectory() as tmp:
        text = os.path.join(tmp, name + ".txt")
        subprocess.run(["opencc_dict", "-i", source, "-o", text, "-f", "ocd2",
                        "-t", "text"], check=True, stdout=subprocess.DEVNULL)
        table = {}
        with open(text, encoding="utf-8") as f:
            for line in f:
                key, values = line.rstrip("\n").split("\t")
                table[key] = values.split(" ")
    return table


def read_review(path):
    """Lines of a reviewed list without comments and blank lines, each as
    (line number, fields)."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if line:
                rows.append((number, line.split()))
    return rows


def c_array(ctype, name, values, per_line, label):
    """A C++ array definition; `label(i)` gives the comment of the line that
    starts at value i (or None)."""
    width = max(len(v) for v in values)
    lines = [f"extern const {ctype} {name}[{len(values)}] = {{"]
    for start in range(0, len(values), per_line):
        chunk = values[start:start + per_line]
        text = ", ".join(v.rjust(width) for v in chunk) + ","
        comment = label(start)
        lines.append(f"    {text}" + (f" // {comment}" if comment else ""))
    lines.append("};")
    return "\n".join(lines)


def emit(path, text, check):
    """Writes `text` to `path`, or with `check` compares it with the file and
    reports the first differences. Returns True when nothing differs."""
    if not check:
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        return True
    try:
        with open(path, encoding="utf-8", newline="") as f:
            current = f.read()
    except FileNotFoundError:
        print(f"{path}: missing", file=sys.stderr)
        return False
    if current == text:
        print(f"{path}: up to date")
        return True
    diff = difflib.unified_diff(current.splitlines(), text.splitlines(),
                                "committed", "generated", lineterm="", n=1)
    print(f"{path}: differs from the generator's output", file=sys.stderr)
    for i, line in enumerate(diff):
        if i == 40:
            print("...", file=sys.stderr)
            break
        print(line, file=sys.stderr)
    return False
