// The library archive format ("*.VYL").
//
// Layout, all integers little-endian:
//   entry data blocks   each at the offset its record gives
//   directory           Count records of 532 bytes, one zlib stream when
//                       DirPacked is 1, plain records when it is 0
//   trailer             the last 36 bytes
//
// Trailer: CRC u32 (CRC-32 of every byte before the trailer), Count i32,
// Marker i32 (written as 1, never read), DirSize i32 (compressed length of
// the directory, 0 when plain; never read), DirOffset i32, DirPacked u8,
// 15 zero bytes.
//
// Record: Name (256 bytes: a length byte, then the GBK name), Path (256
// bytes, same form; empty or a folder path in backslashes ending in "\"),
// Size i32, PackedSize i32, Offset i32, CRC u32, Stored u8 (1 = the block is
// the file's bytes, 0 = one zlib stream inflating to Size bytes), Level u8,
// 2 zero bytes. An entry's key is Path followed by Name.
//
// See docs/archive-format.md for the full description.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace pelora {

inline constexpr std::size_t kEntryRecordSize = 532;
inline constexpr std::size_t kTrailerSize = 36;
inline constexpr std::size_t kMaxShortString = 255;
// The most entries a reader accepts. The format allows 2^31; a library has
// a few thousand, and a directory that claims more is refused before its
// records are read, so a small forged file cannot make a reader decode
// millions of records.
inline constexpr std::int32_t kMaxArchiveEntries = 65536;

// Ordinals are stored in the Level byte.
enum class FileCompressionLevel : std::uint8_t { None = 0, Fastest = 1, Default = 2, Maximum = 3 };

// The zlib level of a compression level.
int zlibLevel(FileCompressionLevel level);

struct ArchiveEntry {
    std::string name; // GBK
    std::string path; // GBK, backslashes
    std::int32_t size = 0;
    std::int32_t packedSize = 0;
    std::int32_t offset = 0;
    std::uint32_t crc = 0;
    std::uint8_t stored = 0;
    std::uint8_t level = 0;

    // Path followed by Name.
    std::string key() const { return path + name; }
    bool operator==(const ArchiveEntry&) const = default;
};

struct ArchiveTrailer {
    std::uint32_t crc = 0;
    std::int32_t count = 0;
    std::int32_t marker = 0;
    std::int32_t dirSize = 0;
    std::int32_t dirOffset = 0;
    std::uint8_t dirPacked = 0;
    bool operator==(const ArchiveTrailer&) const = default;
};

using EntryRecordBytes = std::array<unsigned char, kEntryRecordSize>;
using TrailerBytes = std::array<unsigned char, kTrailerSize>;

// Names and paths longer than 255 bytes are cut to 255.
EntryRecordBytes encodeEntry(const ArchiveEntry& entry);
ArchiveEntry decodeEntry(const unsigned char* record);
TrailerBytes encodeTrailer(const ArchiveTrailer& trailer);
ArchiveTrailer decodeTrailer(const unsigned char* bytes);

} // namespace pelora
