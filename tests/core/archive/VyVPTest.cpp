#include "core/archive/VyVP.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "TestSupport.hpp"
#include "core/archive/ArchiveError.hpp"
#include "core/archive/Crc32.hpp"

namespace pelora {
namespace {

using test::buildArchive;
using test::gbk;
using test::RawEntry;
using test::TempDir;

using test::errorOf;

std::string sampleText(std::size_t n) {
    std::string s;
    while (s.size() < n) {
        s += gbk("春眠不觉晓，处处闻啼鸟。") + "\r\n";
    }
    s.resize(n);
    return s;
}

class ArchiveReader : public ::testing::Test {
protected:
    std::string write(const std::string& bytes, const std::string& name = "lib.VYL") {
        const std::string path = dir / name;
        test::writeFile(path, bytes);
        return path;
    }
    std::string extracted(const std::string& entryName) {
        std::ostringstream out;
        archive.extractToStream(archive.indexOfName(entryName), out);
        return out.str();
    }

    TempDir dir;
    VyVP archive;
};

TEST_F(ArchiveReader, emptyNameLeavesTheComponentClosed) {
    EXPECT_FALSE(archive.openArchive(""));
    EXPECT_FALSE(archive.isOpen());
    EXPECT_EQ(errorOf([&] { archive.getFileCount(); }), "无法读取库文件");
}

TEST_F(ArchiveReader, emptyFileOpensWithoutEntries) {
    EXPECT_TRUE(archive.openArchive(write("")));
    EXPECT_EQ(archive.getFileCount(), 0);
}

TEST_F(ArchiveReader, missingFileCountsAsOpenWithNoEntries) {
    EXPECT_EQ(errorOf([&] { archive.openArchive(dir / "nothing.VYL"); }), "找不到程序运行所需的库文件");
    EXPECT_EQ(archive.getFileCount(), 0);
    EXPECT_EQ(errorOf([&] { archive.extractFile(dir.path(), "ChengYu.ZWK"); }), "没有找到文件");
}

TEST_F(ArchiveReader, plainAndPackedDirectoriesReadTheSame) {
    const std::vector<RawEntry> entries = {
        {"ChengYu.ZWK", "", sampleText(9000), false},
        {gbk("开头-记叙文-记人-长辈-外婆.txt"), "", sampleText(300), true}};
    for (bool packed : {true, false}) {
        SCOPED_TRACE(packed ? "packed directory" : "plain directory");
        ASSERT_TRUE(archive.openArchive(write(buildArchive(entries, packed))));
        ASSERT_EQ(archive.getFileCount(), 2);
        EXPECT_EQ(archive.getFileEntry(1).name, entries[1].name);
        EXPECT_EQ(extracted("ChengYu.ZWK"), entries[0].data);
        EXPECT_EQ(extracted(entries[1].name), entries[1].data);
    }
}

// Every way a file can be inconsistent with itself before the directory is
// usable; each must be refused at open and leave the component closed.
struct DamagedArchive {
    const char* name;
    std::string bytes;
};

std::vector<DamagedArchive> damagedArchives() {
    const std::string good =
        buildArchive({{"a.txt", "", "hello", true}, {"b.txt", "", sampleText(5000), false}});
    const std::string records = [] {
        std::string r;
        for (int i = 0; i < 2; ++i) {
            ArchiveEntry e;
            e.name = "x" + std::to_string(i);
            const EntryRecordBytes b = encodeEntry(e);
            r.append(reinterpret_cast<const char*>(b.data()), b.size());
        }
        return r;
    }();
    auto trailer = [](std::int32_t count, std::int32_t dirOffset, std::uint8_t packed) {
        ArchiveTrailer t;
        t.count = count;
        t.dirOffset = dirOffset;
        t.dirPacked = packed;
        t.marker = 1;
        return t;
    };
    std::string flipped = good;
    flipped[2] ^= 0x01;
    const std::string packedDir = test::zlibCompress(records);
    return {
        {"flipped byte in the data", flipped},
        {"truncated file", good.substr(0, good.size() - 10)},
        {"file shorter than a trailer", std::string("\x01\x02\x03", 3)},
        // Forged trailers: the CRC matches, the numbers do not fit the file.
        {"negative count", test::withTrailer(records, trailer(-1, 0, 0))},
        {"count larger than the plain directory", test::withTrailer(records, trailer(3, 0, 0))},
        {"huge count", test::withTrailer(records, trailer(0x7fffffff, 0, 0))},
        {"directory offset past the end", test::withTrailer(records, trailer(2, 5000, 0))},
        {"negative directory offset", test::withTrailer(records, trailer(2, -532, 0))},
        {"unknown directory flag", test::withTrailer(records, trailer(2, 0, 7))},
        {"packed directory longer than its count", test::withTrailer(packedDir, trailer(1, 0, 1))},
        {"packed directory shorter than its count", test::withTrailer(packedDir, trailer(3, 0, 1))},
        {"packed directory that is not zlib", test::withTrailer(records, trailer(2, 0, 1))},
        {"packed count far beyond the compressed bytes",
         test::withTrailer(packedDir, trailer(0x00ffffff, 0, 1))},
    };
}

TEST_F(ArchiveReader, damagedArchivesAreRefusedAndClosed) {
    for (const DamagedArchive& c : damagedArchives()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorOf([&] { archive.openArchive(write(c.bytes)); }), "库文件被损坏，无法读取");
        EXPECT_FALSE(archive.isOpen());
        EXPECT_EQ(archive.trailer(), ArchiveTrailer{});
    }
}

// Records that do not fit the file are refused when that entry is read; the
// archive stays open and the other entries still work.
TEST_F(ArchiveReader, damagedRecordsAreRefusedAtExtraction) {
    const std::string data = sampleText(3000);
    const std::string packed = test::zlibCompress(data);
    struct Case {
        const char* name;
        ArchiveEntry record;
        std::string block;
    };
    auto rec = [&](std::int32_t size, std::int32_t packedSize, std::int32_t offset, bool stored) {
        ArchiveEntry e;
        e.name = "bad.txt";
        e.size = size;
        e.packedSize = packedSize;
        e.offset = offset;
        e.stored = stored ? 1 : 0;
        return e;
    };
    const auto n = static_cast<std::int32_t>(data.size());
    const auto p = static_cast<std::int32_t>(packed.size());
    const std::vector<Case> cases = {
        {"stored entry running past the file", rec(n + 5000, n + 5000, 0, true), data},
        {"offset past the end", rec(n, n, 1 << 30, true), data},
        {"negative offset", rec(n, n, -4, true), data},
        {"negative size", rec(-1, p, 0, false), packed},
        {"negative packed size", rec(n, -1, 0, false), packed},
        {"inflates to fewer bytes than its size", rec(n + 1, p, 0, false), packed},
        {"inflates to more bytes than its size", rec(n - 1, p, 0, false), packed},
        {"packed size cuts the stream", rec(n, p / 2, 0, false), packed},
        {"compressed block that is not zlib", rec(n, n, 0, false), data},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string body = c.block;
        const std::string good = "fine";
        ArchiveEntry ok;
        ok.name = "ok.txt";
        ok.size = 4;
        ok.packedSize = 4;
        ok.offset = static_cast<std::int32_t>(body.size());
        ok.stored = 1;
        ok.crc = crc32Of(good);
        body += good;
        ArchiveTrailer t;
        t.count = 2;
        t.dirOffset = static_cast<std::int32_t>(body.size());
        for (const ArchiveEntry& e : {c.record, ok}) {
            const EntryRecordBytes b = encodeEntry(e);
            body.append(reinterpret_cast<const char*>(b.data()), b.size());
        }
        ASSERT_TRUE(archive.openArchive(write(test::withTrailer(body, t))));
        std::ostringstream sink;
        EXPECT_EQ(errorOf([&] { archive.extractToStream(0, sink); }), "文件 (0) 被损坏");
        EXPECT_TRUE(archive.isOpen());
        EXPECT_EQ(extracted("ok.txt"), good);
    }
}

TEST_F(ArchiveReader, extractFileIgnoresAsciiCaseAndWritesTheStoredName) {
    ASSERT_TRUE(archive.openArchive(write(buildArchive({{"ChengYu.ZWK", "", "abc", false}}))));
    std::string reported;
    archive.onFileExtracted = [&](const std::string& f) { reported = f; };
    archive.extractFile(dir.path(), "chengyu.zwk");
    EXPECT_EQ(test::readFile(dir / "ChengYu.ZWK"), "abc");
    EXPECT_EQ(reported, dir.path() + "ChengYu.ZWK");
}

TEST_F(ArchiveReader, destinationWithDoubledAndTrailingSeparatorsIsNormalised) {
    ASSERT_TRUE(archive.openArchive(write(buildArchive({{"a.txt", "\\sub\\", "x", true}}))));
    archive.extractFile(dir.path() + "out//inner/", "\\sub\\a.txt");
    EXPECT_EQ(test::readFile(dir / "out/inner/a.txt"), "x");
}

TEST_F(ArchiveReader, extractWithPathRecreatesTheStoredFolder) {
    ASSERT_TRUE(
        archive.openArchive(write(buildArchive({{gbk("诗.txt"), gbk("\\唐诗\\七言\\"), "poem", true}}))));
    archive.extractWithPath = true;
    archive.extractFile(dir.path(), gbk("\\唐诗\\七言\\诗.txt"));
    EXPECT_EQ(test::readFile(dir / "唐诗/七言/诗.txt"), "poem");
}

TEST_F(ArchiveReader, namesAndPathsThatLeaveTheDestinationAreRefused) {
    struct Case {
        const char* name;
        std::string entryName;
        std::string entryPath;
    };
    const std::vector<Case> cases = {
        {"name climbing up", "..", ""},
        {"name with a slash", "../evil.txt", ""},
        {"name with a backslash", "a\\b.txt", ""},
        {"name with a NUL", std::string("a\0b", 3), ""},
        {"empty name", "", ""},
        {"path climbing up", "evil.txt", "\\..\\..\\"},
        {"path with a NUL", "evil.txt", std::string("\\a\0\\", 4)},
    };
    archive.extractWithPath = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(archive.openArchive(write(buildArchive({{c.entryName, c.entryPath, "bad", true}}))));
        TempDir outer;
        const std::string dest = outer / "a/b/";
        EXPECT_EQ(errorOf([&] { archive.extractFile(dest, c.entryPath + c.entryName); }),
                  "Unable to create destination path");
        EXPECT_FALSE(test::exists(outer / "evil.txt"));
        EXPECT_FALSE(test::exists(outer / "a/evil.txt"));
    }
}

TEST_F(ArchiveReader, existingFileIsReplacedUnlessTheHandlerSaysNo) {
    ASSERT_TRUE(archive.openArchive(write(buildArchive({{"a.txt", "", "new", true}}))));
    test::writeFile(dir / "a.txt", "old");
    archive.extractFile(dir.path(), "a.txt");
    EXPECT_EQ(test::readFile(dir / "a.txt"), "new");

    test::writeFile(dir / "a.txt", "old");
    std::string asked;
    archive.onReplaceFile = [&](const std::string& f, bool& replace) {
        asked = f;
        EXPECT_FALSE(replace);
    };
    bool extractedEvent = false;
    archive.onFileExtracted = [&](const std::string&) { extractedEvent = true; };
    archive.extractFile(dir.path(), "a.txt");
    EXPECT_EQ(asked, dir / "a.txt");
    EXPECT_EQ(test::readFile(dir / "a.txt"), "old");
    EXPECT_FALSE(extractedEvent);
}

TEST_F(ArchiveReader, checkCrcCatchesAlteredBytesThatTheWholeFileCrcMissed) {
    // The entry's bytes change after the record was made, and the whole-file
    // CRC is made again, as a careless tool would.
    std::string bytes = buildArchive({{"a.txt", "", "good", true}, {"b.txt", "", "good", true}});
    bytes[4] = 'G';
    ArchiveTrailer t =
        decodeTrailer(reinterpret_cast<const unsigned char*>(bytes.data() + bytes.size() - 36));
    bytes = test::withTrailer(bytes.substr(0, bytes.size() - 36), t);
    ASSERT_TRUE(archive.openArchive(write(bytes)));
    std::ostringstream out;
    EXPECT_TRUE(archive.extractToStream(1, out));
    EXPECT_EQ(out.str(), "Good");
    archive.checkCRC = true;
    std::ostringstream checked;
    EXPECT_EQ(errorOf([&] { archive.extractToStream(1, checked); }), "文件 (1) 自检失败");
}

// What `pelora-vyl verify` runs: every entry through one open file and one
// inflater, restarted for each compressed entry, whatever checkCRC says.
TEST_F(ArchiveReader, checkEntriesReadsEveryEntryAndNamesTheFirstDamagedOne) {
    const std::string good = buildArchive({{"a.txt", "", sampleText(70000), false},
                                           {"b.txt", "", sampleText(300), false},
                                           {"c.txt", "", "good", true},
                                           {"d.txt", "", sampleText(5000), false}});
    ASSERT_TRUE(archive.openArchive(write(good)));
    EXPECT_NO_THROW(archive.checkEntries());

    // The stored entry's bytes change after its record was made, and the
    // whole-file CRC is made again, so only the entry's own CRC tells.
    std::string bytes = good;
    bytes[static_cast<std::size_t>(archive.getFileEntry(2).offset)] = 'G';
    const ArchiveTrailer t =
        decodeTrailer(reinterpret_cast<const unsigned char*>(bytes.data() + bytes.size() - kTrailerSize));
    ASSERT_TRUE(
        archive.openArchive(write(test::withTrailer(bytes.substr(0, bytes.size() - kTrailerSize), t))));
    archive.checkCRC = false;
    EXPECT_EQ(errorOf([&] { archive.checkEntries(); }), "文件 (2) 自检失败");
    EXPECT_FALSE(archive.checkCRC);
}

TEST_F(ArchiveReader, entryIndexOutOfBounds) {
    ASSERT_TRUE(archive.openArchive(write(buildArchive({{"a.txt", "", "x", true}}))));
    EXPECT_EQ(errorOf([&] { archive.getFileEntry(-1); }), "Index out of bounds");
    EXPECT_EQ(errorOf([&] { archive.getFileEntry(1); }), "Index out of bounds");
}

TEST_F(ArchiveReader, failingOpenedHandlerClosesTheArchive) {
    // The catalogue finds the archive damaged: the user is told so.
    archive.onArchiveOpened = [](VyVP&) { throw Error("catalogue failed"); };
    EXPECT_EQ(errorOf([&] {
                  archive.openArchive(write(buildArchive({{"a.txt", "", "x", true}})));
              }),
              "库文件被损坏，无法读取");
    EXPECT_FALSE(archive.isOpen());
    // A fault of the program is not passed off as a damaged file.
    archive.onArchiveOpened = [](VyVP&) { throw std::logic_error("a bug in the catalogue"); };
    EXPECT_THROW(archive.openArchive(write(buildArchive({{"a.txt", "", "x", true}}))), std::logic_error);
    EXPECT_FALSE(archive.isOpen());
}

TEST_F(ArchiveReader, openedHandlerSeesTheDirectory) {
    std::vector<std::string> names;
    archive.onArchiveOpened = [&](VyVP& a) {
        for (int i = 0; i < a.getFileCount(); ++i) {
            names.push_back(a.getFileEntry(i).name);
        }
    };
    archive.openArchive(write(buildArchive({{"b", "", "1", true}, {"a", "", "2", true}})));
    EXPECT_EQ(names, (std::vector<std::string>{"b", "a"}));
}

TEST_F(ArchiveReader, indexOfFileBuildsItsKeyFromFolderAndName) {
    ASSERT_TRUE(archive.openArchive(
        write(buildArchive({{"a.txt", "", "1", true}, {"b.txt", "\\dir\\", "2", true}}))));
    EXPECT_EQ(archive.indexOfFile("A.TXT"), 0);
    EXPECT_EQ(archive.indexOfFile("\\DIR\\b.txt"), 1);
    EXPECT_EQ(archive.indexOfFile("b.txt"), -1);
    EXPECT_EQ(archive.indexOfFile("C:\\dir\\b.txt"), -1);
    archive.savePaths = true;
    EXPECT_EQ(archive.indexOfFile("C:\\dir\\b.txt"), 1);
}

TEST(ArchiveProgress, percentagesRoundHalvesToEven) {
    EXPECT_EQ(progressPercentage(1, 8), 12); // 12.5
    EXPECT_EQ(progressPercentage(3, 8), 38); // 37.5
    EXPECT_EQ(progressPercentage(1, 3), 33);
    EXPECT_EQ(progressPercentage(4096, 10000), 41);
    EXPECT_EQ(progressPercentage(10000, 10000), 100);
}

TEST_F(ArchiveReader, progressIsReportedPerChunkAndEndsIdle) {
    const std::string name =
        write(buildArchive({{"big.txt", "", sampleText(10000), false}, {"empty", "", "", true}}));
    std::vector<std::pair<std::string, int>> reports;
    archive.onProgress = [&](const std::string& m, int p) { reports.emplace_back(m, p); };
    ASSERT_TRUE(archive.openArchive(name));
    // Opening closes first (idle, no name); 2 records = 1064 bytes are one
    // chunk of the directory; then idle with the archive's name.
    const std::vector<std::pair<std::string, int>> opening = {
        {"", 0}, {"正在从库文件中读取资料", 100}, {name, 0}};
    EXPECT_EQ(reports, opening);

    reports.clear();
    archive.extractFile(dir.path(), "big.txt");
    const std::vector<std::pair<std::string, int>> expected = {
        {"正在提取big.txt", 41}, {"正在提取big.txt", 82}, {"正在提取big.txt", 100}, {name, 0}};
    EXPECT_EQ(reports, expected);

    // An empty entry moves no bytes: only the idle report.
    reports.clear();
    archive.extractFile(dir.path(), "empty");
    EXPECT_EQ(test::readFile(dir / "empty"), "");
    EXPECT_EQ(reports, (std::vector<std::pair<std::string, int>>{{name, 0}}));

    reports.clear();
    archive.closeArchive();
    EXPECT_EQ(reports, (std::vector<std::pair<std::string, int>>{{"", 0}}));
}

} // namespace
} // namespace pelora
