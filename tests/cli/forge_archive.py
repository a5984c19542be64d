#!/usr/bin/env python3
"""Writes library archives that the archive tool must refuse or handle with
care, byte by byte, without the project's own writer.

    forge_archive.py ARCHIVE [--overlap N] [--bad-crc] ENTRY...

ENTRY is NAME=CONTENT. NAME may hold Python escapes (\\n, \\x1b) and a
folder before a "/" (stored as the entry's path, "\\folder\\"). CONTENT is
the text itself, or @zeros:N for N zero bytes. Entries are compressed.
--overlap N adds N more records pointing at the first entry's block;
--bad-crc gives every record a CRC its bytes do not have.
"""
import struct
import sys
import zlib


def short_string(text):
    data = text.encode('gbk')
    return bytes([len(data)]) + data + bytes(255 - len(data))


def record(name, path, size, packed, offset, crc):
    return (short_string(name) + short_string(path) +
            struct.pack('<iiiIBB2x', size, packed, offset, crc, 0, 2))


def main(argv):
    target, rest = argv[0], argv[1:]
    overlap = 0
    bad_crc = False
    entries = []
    while rest:
        arg = rest.pop(0)
        if arg == '--overlap':
            overlap = int(rest.pop(0))
        elif arg == '--bad-crc':
            bad_crc = True
        else:
            name, content = arg.split('=', 1)
            name = name.encode('ascii').decode('unicode_escape')
            path = ''
            if '/' in name:
                folder, name = name.rsplit('/', 1)
                path = '\\' + folder.replace('/', '\\') + '\\'
            if content.startswith('@zeros:'):
                data = bytes(int(content[len('@zeros:'):]))
            else:
                data = content.encode('utf-8')
            entries.append((name, path, data))
    body = b''
    records = []
    for name, path, data in entries:
        packed = zlib.compress(data, 9)
        crc = zlib.crc32(data) ^ (0xFFFFFFFF if bad_crc else 0)
        records.append(record(name, path, len(data), len(packed), len(body), crc))
        body += packed
    first = entries[0]
    for i in range(overlap):
        size = len(first[2])
        records.append(record('copy%d.bin' % i, '', size, len(zlib.compress(first[2], 9)), 0,
                              zlib.crc32(first[2])))
    directory = zlib.compress(b''.join(records), 9)
    dir_offset = len(body)
    body += directory
    trailer = struct.pack('<IiiiiB15x', zlib.crc32(body), len(records), 1, len(directory), dir_offset, 1)
    with open(target, 'wb') as f:
        f.write(body + trailer)


if __name__ == '__main__':
    main(sys.argv[1:])
