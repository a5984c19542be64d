#include <gtest/gtest.h>

#include <dirent.h>

#include <random>
#include <sstream>

#include "TestSupport.hpp"
#include "core/archive/ArchiveError.hpp"
#include "core/archive/Crc32.hpp"
#include "core/archive/VyVP.hpp"

namespace pelora {
namespace {

using test::gbk;
using test::TempDir;

using test::errorOf;

std::string randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) {
        c = static_cast<char>(rng());
    }
    return s;
}

std::string repeatedText(std::size_t n) {
    std::string s;
    while (s.size() < n) {
        s += gbk("床前明月光，疑是地上霜。") + "\r\n";
    }
    s.resize(n);
    return s;
}

// Temporary archives go to a folder of the test's own, so that a leftover
// "ZLB…" file can be seen.
class ArchiveWriter : public ::testing::Test {
protected:
    void SetUp() override {
        oldTmp_ = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
        ::setenv("TMPDIR", tmp.path().c_str(), 1);
        archiveName = dir / "lib.VYL";
        test::writeFile(archiveName, "");
        ASSERT_TRUE(archive.openArchive(archiveName));
    }
    void TearDown() override {
        if (oldTmp_.empty()) {
            ::unsetenv("TMPDIR");
        } else {
            ::setenv("TMPDIR", oldTmp_.c_str(), 1);
        }
    }
    std::string source(const std::string& name, const std::string& bytes) {
        const std::string path = dir / ("src/" + name);
        test::writeFile(path, bytes);
        return path;
    }
    std::string content(int index) {
        std::ostringstream out;
        archive.extractToStream(index, out);
        return out.str();
    }
    int leftoverTemporaries() const {
        int n = 0;
        if (DIR* d = ::opendir(tmp.path().c_str())) {
            while (const dirent* e = ::readdir(d)) {
                n += std::string(e->d_name).rfind("ZLB", 0) == 0 ? 1 : 0;
            }
            ::closedir(d);
        }
        return n;
    }

    TempDir dir;
    TempDir tmp;
    std::string archiveName;
    VyVP archive;

private:
    std::string oldTmp_;
};

TEST_F(ArchiveWriter, roundTripKeepsEveryByteStoredOrCompressed) {
    const std::vector<std::pair<std::string, std::string>> files = {
        {"text.txt", repeatedText(70000)},   // compresses: more than one 64 KB block of input
        {"noise.bin", randomBytes(5000, 1)}, // does not shrink: stored
        {"empty.txt", ""},                   // stored, nothing to pack
        {"成语.ZWK", repeatedText(300)},
    };
    for (const auto& [name, bytes] : files) {
        archive.addFile(source(name, bytes));
    }
    ASSERT_EQ(archive.getFileCount(), 4);
    archive.checkCRC = true;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(files[static_cast<std::size_t>(i)].first);
        EXPECT_EQ(content(i), files[static_cast<std::size_t>(i)].second);
    }
    EXPECT_EQ(archive.getFileEntry(0).stored, 0);
    EXPECT_EQ(archive.getFileEntry(0).level, static_cast<int>(FileCompressionLevel::Default));
    EXPECT_EQ(archive.getFileEntry(1).stored, 1);
    EXPECT_EQ(archive.getFileEntry(1).level, 0);
    const ArchiveEntry empty = archive.getFileEntry(2);
    EXPECT_EQ(empty.stored, 1);
    EXPECT_EQ(empty.packedSize, 0);
    EXPECT_EQ(empty.crc, 0u);
    EXPECT_EQ(archive.getFileEntry(3).name, gbk("成语.ZWK"));
    EXPECT_EQ(archive.trailer().dirPacked, 1);
    EXPECT_EQ(archive.trailer().marker, 1);
    EXPECT_EQ(leftoverTemporaries(), 0);
}

TEST_F(ArchiveWriter, levelNoneStoresEveryFileButStillPacksTheDirectory) {
    archive.compressionLevel = FileCompressionLevel::None;
    archive.addFiles({source("a.txt", repeatedText(20000)), source("b.txt", "x")});
    EXPECT_EQ(archive.getFileEntry(0).stored, 1);
    EXPECT_EQ(archive.getFileEntry(1).stored, 1);
    EXPECT_EQ(archive.trailer().dirPacked, 1);
    EXPECT_EQ(content(0), repeatedText(20000));
}

TEST_F(ArchiveWriter, savedPathsAreFoundAgainByTheirFolder) {
    archive.savePaths = true;
    const std::string path = source("sub/诗.txt", "poem");
    archive.addFile(path);
    const ArchiveEntry e = archive.getFileEntry(0);
    EXPECT_EQ(e.name, gbk("诗.txt"));
    EXPECT_EQ(e.path.front(), '\\');
    EXPECT_EQ(e.path.back(), '\\');
    EXPECT_EQ(archive.indexOfFile(e.path + e.name), 0);

    // With paths, the stored folder comes back below the destination.
    TempDir out;
    archive.extractWithPath = true;
    archive.extractFile(out.path(), e.path + e.name);
    EXPECT_EQ(test::readFile(out.path() + path.substr(1)), "poem");
}

TEST_F(ArchiveWriter, addingAnExistingNameIgnoringCaseChangesNothing) {
    archive.addFile(source("ChengYu.ZWK", "one"));
    const std::string before = test::readFile(archiveName);
    EXPECT_EQ(errorOf([&] { archive.addFile(source("chengyu.zwk", "two")); }), "文件已经存在");
    EXPECT_EQ(errorOf([&] {
                  archive.addFiles({source("x.txt", "1"), source("X.TXT", "2")});
              }),
              "文件已经存在");
    EXPECT_EQ(test::readFile(archiveName), before);
    EXPECT_EQ(archive.getFileCount(), 1);
}

TEST_F(ArchiveWriter, unreadableSourceLeavesTheOldArchiveAndNoTemporary) {
    archive.addFile(source("a.txt", "keep me"));
    const std::string before = test::readFile(archiveName);
    const std::string missing = dir / "src/missing.txt";
    EXPECT_EQ(errorOf([&] {
                  archive.addFiles({source("b.txt", "b"), missing});
              }),
              "不能打开文件(" + missing + ")");
    EXPECT_EQ(test::readFile(archiveName), before);
    EXPECT_EQ(archive.getFileCount(), 1);
    EXPECT_EQ(leftoverTemporaries(), 0);
}

// What `pelora-vyl pack` adds: bytes made in memory, named like files that
// need not exist, beside a real file, in one rewrite.
TEST_F(ArchiveWriter, madeEntriesHoldTheirBytesWithoutAFile) {
    const std::string text = repeatedText(70000);
    const std::string noise = randomBytes(3000, 5);
    int made = 0;
    archive.addMadeEntries({{"text.txt",
                             [&] {
                                 ++made;
                                 return text;
                             }},
                            {source("file.txt", "from the file"), nullptr},
                            {"sub/噪声.bin", [&] {
                                 ++made;
                                 return noise;
                             }}});
    EXPECT_EQ(made, 2);
    ASSERT_EQ(archive.getFileCount(), 3);
    archive.checkCRC = true;
    EXPECT_EQ(content(0), text);
    EXPECT_EQ(content(1), "from the file");
    EXPECT_EQ(content(2), noise);
    EXPECT_EQ(archive.getFileEntry(2).name, gbk("噪声.bin"));
    EXPECT_EQ(archive.getFileEntry(0).stored, 0);
    EXPECT_NO_THROW(archive.checkEntries());
    EXPECT_EQ(leftoverTemporaries(), 0);
}

TEST_F(ArchiveWriter, madeEntriesNamedTwiceOrFailingLeaveTheArchiveAsItWas) {
    archive.addFile(source("old.txt", "old"));
    const std::string before = test::readFile(archiveName);
    int made = 0;
    EXPECT_EQ(errorOf([&] {
                  archive.addMadeEntries({{"x.txt",
                                           [&] {
                                               ++made;
                                               return std::string("1");
                                           }},
                                          {"X.TXT", [&] {
                                               ++made;
                                               return std::string("2");
                                           }}});
              }),
              "文件已经存在");
    EXPECT_EQ(made, 0);
    EXPECT_EQ(errorOf([&] {
                  archive.addMadeEntries({{"y.txt", [] { return std::string("y"); }},
                                          {"z.txt", []() -> std::string { throw Error("z: no GBK form"); }}});
              }),
              "z: no GBK form");
    EXPECT_EQ(test::readFile(archiveName), before);
    EXPECT_EQ(archive.getFileCount(), 1);
    EXPECT_EQ(leftoverTemporaries(), 0);
}

TEST_F(ArchiveWriter, writingNeedsAnOpenArchive) {
    archive.closeArchive();
    std::vector<std::string> list = {source("a.txt", "a")};
    EXPECT_EQ(errorOf([&] { archive.addFile(list[0]); }), "无法读取库文件");
    EXPECT_EQ(errorOf([&] { archive.updateFiles(list); }), "无法读取库文件");
}

TEST_F(ArchiveWriter, updateReplacesMatchesKeepsOthersAndReturnsTheRest) {
    archive.addFiles({source("a.txt", repeatedText(9000)), source("b.bin", randomBytes(3000, 7))});
    const ArchiveEntry keptBefore = archive.getFileEntry(1);
    TempDir newer;
    const std::string changed = newer / "A.TXT";
    test::writeFile(changed, "newer text");
    const std::string stranger = newer / "c.txt";
    test::writeFile(stranger, "not in the archive");
    std::vector<std::string> list = {changed, stranger};
    archive.updateFiles(list);
    EXPECT_EQ(list, std::vector<std::string>{stranger});
    ASSERT_EQ(archive.getFileCount(), 2);
    EXPECT_EQ(archive.getFileEntry(0).name, "a.txt"); // the stored name stays
    EXPECT_EQ(content(0), "newer text");
    EXPECT_EQ(content(1), randomBytes(3000, 7));
    EXPECT_EQ(archive.getFileEntry(1).crc, keptBefore.crc);
    EXPECT_EQ(leftoverTemporaries(), 0);
}

TEST_F(ArchiveWriter, updateExpandsFoldersOnlyWhenRecursing) {
    archive.addFile(source("deep.txt", "old"));
    TempDir tree;
    test::writeFile(tree / "one/two/deep.txt", "new");
    std::vector<std::string> list = {tree / "one"};
    archive.updateFiles(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(content(0), "old");

    archive.recursePaths = true;
    list = {tree / "one"};
    archive.updateFiles(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(content(0), "new");
}

TEST_F(ArchiveWriter, batchAddGivesTheSameEntriesAsSingleAdds) {
    std::vector<std::string> paths;
    for (int i = 0; i < 5; ++i) {
        paths.push_back(source("f" + std::to_string(i) + ".txt", repeatedText(1000u * (i + 1))));
    }
    archive.addFiles(paths);
    std::vector<ArchiveEntry> batch;
    for (int i = 0; i < archive.getFileCount(); ++i) {
        batch.push_back(archive.getFileEntry(i));
    }
    const std::string second = dir / "single.VYL";
    test::writeFile(second, "");
    VyVP single;
    single.openArchive(second);
    for (const std::string& p : paths) {
        single.addFile(p);
    }
    ASSERT_EQ(single.getFileCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(single.getFileEntry(i), batch[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(test::readFile(second), test::readFile(archiveName));
}

TEST_F(ArchiveWriter, rewriteReopensAndRaisesOpenedAgain) {
    int opened = 0;
    archive.onArchiveOpened = [&](VyVP&) { ++opened; };
    archive.addFile(source("a.txt", "a"));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(archive.isOpen());
}

TEST_F(ArchiveWriter, progressOfAddingAndOfTheDirectory) {
    std::vector<std::pair<std::string, int>> reports;
    archive.compressionLevel = FileCompressionLevel::None; // output grows with input
    archive.onProgress = [&](const std::string& m, int p) { reports.emplace_back(m, p); };
    const std::string path = source("big.bin", randomBytes(200000, 3));
    archive.addFile(path);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front().first, "正在更新" + path);
    for (std::size_t i = 1; i < reports.size() && reports[i].first == reports.front().first; ++i) {
        EXPECT_GE(reports[i].second, reports[i - 1].second);
    }
}

} // namespace
} // namespace pelora
