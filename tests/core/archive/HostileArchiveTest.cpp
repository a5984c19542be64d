// Archives made to attack the reader: links planted where entries are
// written, records that share one block, directories that claim more than
// the file holds, entries that would extract to far more than the archive.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "TestSupport.hpp"
#include "core/archive/ArchiveError.hpp"
#include "core/archive/Crc32.hpp"
#include "core/archive/EntryLoader.hpp"
#include "core/archive/VyVP.hpp"
#include "core/archive/WorkFolder.hpp"
#include "core/base/Files.hpp"

namespace pelora {
namespace {

using test::buildArchive;
using test::errorOf;
using test::TempDir;

namespace fs = std::filesystem;

class HostileArchive : public ::testing::Test {
protected:
    std::string write(const std::string& bytes) {
        const std::string path = dir / "lib.VYL";
        test::writeFile(path, bytes);
        return path;
    }
    // Every file name in `folder`, hidden ones too.
    static std::vector<std::string> namesIn(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir;
    VyVP archive;
};

// A link planted in the destination, at the entry's name or at any folder of
// its stored path, is never written through: the target outside keeps its
// bytes and nothing appears beside it.
TEST_F(HostileArchive, linksInTheWayAreRefusedAtEveryComponent) {
    struct Case {
        const char* name;
        std::string entryPath; // stored path, backslashes
        std::string linkAt;    // inside the destination
        bool linkToFolder;     // the link names the outside folder, else the victim file
    };
    const std::vector<Case> cases = {
        {"link at the entry's name", "", "victim.txt", false},
        {"link as the stored folder", "\\sub\\", "sub", true},
        {"link as a deeper stored folder", "\\a\\b\\", "a/b", true},
        {"link to a file standing as a folder", "\\sub\\", "sub", false},
    };
    archive.extractWithPath = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir scratch;
        const std::string dest = scratch / "dest";
        const std::string outside = scratch / "outside";
        fs::create_directories(dest);
        fs::create_directories(outside);
        test::writeFile(outside + "/victim.txt", "victim");
        const fs::path link = fs::path(dest) / c.linkAt;
        fs::create_directories(link.parent_path());
        if (c.linkToFolder) {
            fs::create_directory_symlink(outside, link);
        } else {
            fs::create_symlink(outside + "/victim.txt", link);
        }
        ASSERT_TRUE(archive.openArchive(write(buildArchive({{"victim.txt", c.entryPath, "ATTACK", true}}))));
        const std::string error = errorOf([&] { archive.extractFileAt(dest + "/", 0); });
        EXPECT_NE(error.find("符号链接"), std::string::npos) << error;
        EXPECT_EQ(test::readFile(outside + "/victim.txt"), "victim");
        EXPECT_EQ(namesIn(outside), std::vector<std::string>{"victim.txt"});
        EXPECT_TRUE(fs::is_symlink(link));
    }
}

TEST_F(HostileArchive, anExistingFileIsReplacedWholeAndNothingIsLeftBeside) {
    ASSERT_TRUE(archive.openArchive(write(buildArchive({{"a.txt", "", "new", true}}))));
    const std::string dest = dir / "out";
    fs::create_directories(dest);
    test::writeFile(dest + "/a.txt", "old and longer");
    archive.extractFileAt(dest + "/", 0);
    EXPECT_EQ(test::readFile(dest + "/a.txt"), "new");
    EXPECT_EQ(namesIn(dest), std::vector<std::string>{"a.txt"});
}

// The entry's bytes change after its record was made and the whole-file CRC
// is made again: with checkCRC the damaged entry never replaces the file.
TEST_F(HostileArchive, aDamagedEntryNeverReplacesAFile) {
    std::string bytes = buildArchive({{"a.txt", "", "good", true}});
    bytes[0] = 'G';
    const ArchiveTrailer t =
        decodeTrailer(reinterpret_cast<const unsigned char*>(bytes.data() + bytes.size() - kTrailerSize));
    ASSERT_TRUE(
        archive.openArchive(write(test::withTrailer(bytes.substr(0, bytes.size() - kTrailerSize), t))));
    archive.checkCRC = true;
    const std::string dest = dir / "out";
    fs::create_directories(dest);
    test::writeFile(dest + "/a.txt", "the pupil's own");
    EXPECT_EQ(errorOf([&] { archive.extractFileAt(dest + "/", 0); }), "文件 (0) 自检失败");
    EXPECT_EQ(test::readFile(dest + "/a.txt"), "the pupil's own");
    EXPECT_EQ(namesIn(dest), std::vector<std::string>{"a.txt"});
}

// Six records on one block would extract to six times the block: records
// that share bytes are refused when the archive is opened.
TEST_F(HostileArchive, recordsSharingABlockAreRefused) {
    const std::string data = "shared block";
    std::string body = data;
    ArchiveTrailer t;
    t.count = 3;
    t.dirOffset = static_cast<std::int32_t>(body.size());
    const std::vector<std::pair<std::int32_t, std::int32_t>> blocks = {{0, 12}, {12, 0}, {4, 8}};
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        ArchiveEntry e;
        e.name = "e" + std::to_string(i);
        e.offset = blocks[i].first;
        e.size = e.packedSize = blocks[i].second;
        e.stored = 1;
        const EntryRecordBytes r = encodeEntry(e);
        body.append(reinterpret_cast<const char*>(r.data()), r.size());
    }
    EXPECT_EQ(errorOf([&] { archive.openArchive(write(test::withTrailer(body, t))); }),
              "库文件被损坏，无法读取");
    EXPECT_FALSE(archive.isOpen());

    // Empty blocks share no byte, wherever they point.
    const std::string apart = buildArchive({{"a", "", "", true}, {"b", "", "", true}, {"c", "", "x", true}});
    EXPECT_TRUE(archive.openArchive(write(apart)));
}

TEST_F(HostileArchive, aDirectoryClaimingMoreEntriesThanReadersTakeIsRefused) {
    std::string records;
    ArchiveEntry e;
    const EntryRecordBytes r = encodeEntry(e);
    for (int i = 0; i < 4; ++i) {
        records.append(reinterpret_cast<const char*>(r.data()), r.size());
    }
    ArchiveTrailer t;
    t.count = kMaxArchiveEntries + 1;
    t.dirPacked = 1;
    EXPECT_EQ(errorOf([&] { archive.openArchive(write(test::withTrailer(test::zlibCompress(records), t))); }),
              "库文件被损坏，无法读取");
}

// The reader's memory follows the bytes that arrive: a file of a few KB
// whose directory claims 35 MB of records is refused within 24 MB more
// address space than the process has (checked in a child process whose
// address space is limited; not under AddressSanitizer, which reserves
// terabytes of it).
TEST_F(HostileArchive, aForgedDirectoryIsRefusedWithoutMemoryForWhatItClaims) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "address space limits do not apply under AddressSanitizer";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "address space limits do not apply under AddressSanitizer";
#endif
#endif
    // Zero records compress about 1000:1; the stream ends after about 2,000
    // of the 65,536 records claimed.
    ArchiveTrailer t;
    t.count = kMaxArchiveEntries;
    t.dirPacked = 1;
    const std::string path = write(test::withTrailer(test::zlibCompress(std::string(1 << 20, '\0')), t));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        long pages = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1) {
                pages = 0;
            }
            std::fclose(statm);
        }
        struct rlimit limit {};
        ::getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur =
            static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (24u << 20);
        if (pages == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) {
            ::_exit(3);
        }
        VyVP forged;
        try {
            forged.openArchive(path);
        } catch (const ArchiveError&) {
            ::_exit(0);
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the reader was killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "0: refused, 1: opened, 2: other failure (out of memory), 3: no limit";
}

TEST_F(HostileArchive, extractionBeyondTheLimitIsRefusedBeforeAnythingIsWritten) {
    const std::string zeros(4 << 20, '\0');
    ASSERT_TRUE(archive.openArchive(write(buildArchive({{"zeros.bin", "", zeros, false}}))));
    ASSERT_LT(archive.archiveSize(), 64 << 10);
    ExtractionLimit tight;
    tight.ratio = 10;
    tight.floor = 1 << 20;
    EXPECT_NE(errorOf([&] { archive.checkExtractionSize({0}, tight); }).find("超过了安全限制"),
              std::string::npos);
    EXPECT_NO_THROW(archive.checkExtractionSize({0}, ExtractionLimit::none()));
    // The default allows what a library of text holds.
    EXPECT_NO_THROW(archive.checkExtractionSize({0}, ExtractionLimit{}));
}

// An entry named "../x" is refused before anything is extracted, and the
// clean-up of the work folder never reaches the file beside the folder.
TEST_F(HostileArchive, theLoaderRemovesNothingOutsideTheWorkFolder) {
    const fs::path work = WorkFolder::path();
    const fs::path victim =
        work.parent_path().parent_path() / ("victim-" + std::to_string(::getpid()) + ".txt");
    test::writeFile(victim.string(), "victim");
    ASSERT_TRUE(
        archive.openArchive(write(buildArchive({{"../" + victim.filename().string(), "", "x", true}}))));
    EXPECT_EQ(errorOf([&] { readArchiveEntry(archive, "../" + victim.filename().string()); }),
              "Unable to create destination path");
    EXPECT_EQ(test::readFile(victim.string()), "victim");
    fs::remove(victim);
}

// Archives and documents are regular files: a pipe would make the reader
// wait for a writer forever, a device read forever.
TEST_F(HostileArchive, pipesAndDevicesAreRefusedWithoutWaiting) {
    const std::string fifo = dir / "fifo.VYL";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/null"), std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(errorOf([&] { archive.openArchive(path); }), "不能打开文件(" + path + ")");
        EXPECT_EQ(archive.getFileCount(), 0);
        try {
            readWholeFile(path);
            ADD_FAILURE() << "read";
        } catch (const FileError& e) {
            EXPECT_EQ(e.code(), ENODEV);
        }
    }
}

// The program's library must hold something: an empty or cut-off file is
// damaged there, though the component starts new archives from empty files.
TEST_F(HostileArchive, anArchiveShorterThanItsTrailerIsNoLibrary) {
    for (const std::string& bytes : {std::string(), std::string("\x01\x02\x03", 3)}) {
        const std::string path = write(bytes);
        EXPECT_EQ(errorOf([&] { archive.openExistingArchive(path); }), "库文件被损坏，无法读取");
        EXPECT_FALSE(archive.isOpen());
    }
    EXPECT_EQ(errorOf([&] { archive.openExistingArchive(dir / "missing.VYL"); }),
              "找不到程序运行所需的库文件");
}

TEST(WholeFile, readingStopsAtTheLimit) {
    TempDir dir;
    test::writeFile(dir / "a.txt", std::string(1000, 'a'));
    EXPECT_EQ(readWholeFile(dir / "a.txt", 1000).size(), 1000u);
    try {
        readWholeFile(dir / "a.txt", 999);
        ADD_FAILURE() << "read past the limit";
    } catch (const FileError& e) {
        EXPECT_EQ(e.code(), EFBIG);
        EXPECT_EQ(fileErrorReason(e.code()), "文件太大，不能读取。");
    }
}

} // namespace
} // namespace pelora
