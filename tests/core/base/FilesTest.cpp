#include "core/base/Files.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "TestSupport.hpp"

namespace pelora {
namespace {

// A file of an ordinary user and its folder, with the modes of the case,
// and a temporary folder for the copy of the old bytes.
struct SaveCase {
    const char* name;
    int fileMode; // -1: there is no file yet
    unsigned folderMode;
    unsigned spareMode;  // the temporary folder's
    const char* outcome; // result|content|mode|inode|entries left beside and in the temporary folder
};

class SaveAsOrdinaryUser : public ::testing::TestWithParam<SaveCase> {};

// What became of the file: "read-only", "written" or "error N" (with
// ", detail" when the error says more), its content, its mode, whether it
// is the same file (inode) and how many other entries were left.
std::string saveAndDescribe(const std::string& folder, const std::string& file, const std::string& spare) {
    ::setenv("TMPDIR", spare.c_str(), 1);
    struct stat before {};
    const bool existed = ::stat(file.c_str(), &before) == 0;
    std::string result = "written";
    try {
        writeFileAtomically(file, "new");
    } catch (const ReadOnlyFileError&) {
        result = "read-only";
    } catch (const FileError& e) {
        result = "error " + std::to_string(e.code()) + (e.detail().empty() ? "" : ", detail");
    }
    struct stat after {};
    if (::stat(file.c_str(), &after) != 0) {
        result += "|none|-|-";
    } else {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%o", after.st_mode & 07777);
        result += "|" + test::readFile(file) + "|" + mode + "|" +
                  (existed && before.st_ino == after.st_ino ? "same" : "new");
    }
    std::size_t others = 0;
    for (const std::string& dir : {folder, spare}) {
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            others += entry.path() != std::filesystem::path(file) ? 1 : 0;
        }
    }
    return result + "|" + std::to_string(others);
}

TEST_P(SaveAsOrdinaryUser, NeverReplacesWhatTheUserMayNotWrite) {
    const SaveCase& c = GetParam();
    test::TempDir dir;
    const std::string folder = dir / "docs";
    const std::string spare = dir / "spare";
    const std::string file = folder + "/essay.txt";
    std::filesystem::create_directory(folder);
    std::filesystem::create_directory(spare);
    if (c.fileMode >= 0) {
        test::writeFile(file, "old");
        test::handToOrdinaryUser(file, static_cast<unsigned>(c.fileMode));
    }
    test::handToOrdinaryUser(dir.path(), 0755);
    test::handToOrdinaryUser(folder, c.folderMode);
    test::handToOrdinaryUser(spare, c.spareMode);
    const std::string outcome = test::runAsOrdinaryUser([&] { return saveAndDescribe(folder, file, spare); });
    ::chmod(folder.c_str(), 0755);
    ::chmod(spare.c_str(), 0755);
    EXPECT_EQ(outcome, c.outcome);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SaveAsOrdinaryUser,
    ::testing::Values(SaveCase{"ReadOnlyFile", 0444, 0755, 0755, "read-only|old|444|same|0"},
                      SaveCase{"ReadOnlyFileInReadOnlyFolder", 0444, 0555, 0755, "read-only|old|444|same|0"},
                      SaveCase{"WritableFileKeepsItsMode", 0640, 0755, 0755, "written|new|640|new|0"},
                      SaveCase{"WritableFileInReadOnlyFolderInPlace", 0604, 0555, 0755,
                               "written|new|604|same|0"},
                      SaveCase{"NoPlaceForTheOldBytes", 0644, 0555, 0555, "error 13, detail|old|644|same|0"},
                      SaveCase{"NewFileInReadOnlyFolder", -1, 0555, 0755, "error 13|none|-|-|0"}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// The owner of a replaced file stays: root gives the new file the old
// owner; an ordinary user, who cannot, writes over the file itself.
TEST(Files, ReplacedFileKeepsItsOwner) {
    if (!test::runningAsRoot()) {
        GTEST_SKIP() << "files of another owner need root to be made";
    }
    test::TempDir dir;
    const std::string ours = dir / "ours.txt";
    test::writeFile(ours, "old");
    test::handToOrdinaryUser(ours, 0644);
    writeFileAtomically(ours, "new");
    struct stat st {};
    ASSERT_EQ(::stat(ours.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534U);
    EXPECT_EQ(st.st_mode & 07777, 0644U);

    const std::string roots = dir / "roots.txt";
    test::writeFile(roots, "old");
    ::chmod(roots.c_str(), 0666);
    const std::string spare = dir / "spare";
    std::filesystem::create_directory(spare);
    test::handToOrdinaryUser(spare, 0755);
    test::handToOrdinaryUser(dir.path(), 0755);
    const std::string outcome =
        test::runAsOrdinaryUser([&] { return saveAndDescribe(dir.path(), roots, spare); });
    ASSERT_EQ(::stat(roots.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0U);
    // Beside it: ours.txt and the temporary folder.
    EXPECT_EQ(outcome, "written|new|666|same|2");
}

} // namespace
} // namespace pelora
