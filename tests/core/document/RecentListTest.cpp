/*
 * Checks the recently used file list through its public calls. An add appends a path only when no
 * listed path has exactly the same bytes, and the list keeps 18 entries by dropping the oldest.
 * The check mark index moves with its entry when entries shift, and removing an entry closes the
 * gap. Save writes one path per CRLF line, and load reads the file back while skipping empty lines
 * and repeats. A file load judges damaged is copied aside to a ".damaged" name and the list starts
 * empty.
 */
#include "core/document/RecentList.hpp"

#include <gtest/gtest.h>

#include "TestSupport.hpp"

namespace pelora {
namespace {

TEST(RecentList, appendsOnlyPathsNotListedComparedExactly) {
    RecentList list;
    EXPECT_TRUE(list.add("/a/春天.plw"));
    EXPECT_TRUE(list.add("/a/b.txt"));
    // Adding a path that is already listed returns false and leaves the order as it was.
    EXPECT_FALSE(list.add("/a/春天.plw"));
    // Linux file names are case-sensitive: another file.
    EXPECT_TRUE(list.add("/a/B.txt"));
    // Entries stay in the order they were added, oldest at index 0.
    EXPECT_EQ(list.entries(), (std::vector<std::string>{"/a/春天.plw", "/a/b.txt", "/a/B.txt"}));
}

TEST(RecentList, theNineteenthDropsTheOldestAndTheCheckMarkFollowsItsEntry) {
    RecentList list;
    for (int i = 0; i < 18; ++i) {
        list.add("/f" + std::to_string(i));
    }
    // Marks "/f5" at index 5; the overflow below shifts it to index 4.
    list.setChecked(5);
    // This 19th add pushes "/f0" out, so every index drops by one: "/f5" goes from 5 to 4 and
    // checked() follows it.
    list.add("/f18");
    EXPECT_EQ(list.count(), 18);
    EXPECT_EQ(list.at(0), "/f1");
    EXPECT_EQ(list.at(17), "/f18");
    EXPECT_EQ(list.checked(), 4);
    EXPECT_EQ(list.at(list.checked()), "/f5");
}

TEST(RecentList, removingCloseUpsTheListAndClearsTheMarkOfTheRemovedEntry) {
    RecentList list;
    for (const char* p : {"/a", "/b", "/c"}) {
        list.add(p);
    }
    list.setChecked(1);
    // Removing the checked entry leaves no mark at all, so checked() returns -1.
    list.remove(1);
    EXPECT_EQ(list.entries(), (std::vector<std::string>{"/a", "/c"}));
    EXPECT_EQ(list.checked(), -1);
}

TEST(RecentList, captionsNumberOneToNineThenLetters) {
    // Indexes 0 to 8 give the digits 1 to 9 and index 9 moves on to letters, so index 17, the 18th
    // and last entry, gets I.
    EXPECT_EQ(RecentList::captionPrefix(0), "&1 ");
    EXPECT_EQ(RecentList::captionPrefix(8), "&9 ");
    EXPECT_EQ(RecentList::captionPrefix(9), "&A ");
    EXPECT_EQ(RecentList::captionPrefix(17), "&I ");
}

TEST(RecentList, fileHoldsOnePathPerLineInCrLf) {
    test::TempDir dir;
    RecentList list;
    list.add("/文章/春天.plw");
    list.add("/a b/c.txt");
    list.save(dir / "recent.txt");
    // Paths go out as their bytes, with no quoting even around a space, and each line ends in CR
    // LF.
    EXPECT_EQ(test::readFile(dir / "recent.txt"), "/文章/春天.plw\r\n/a b/c.txt\r\n");
    RecentList again;
    again.load(dir / "recent.txt");
    EXPECT_EQ(again.entries(), list.entries());
}

TEST(RecentList, anEmptyListLeavesTheFileOfAnEarlierRun) {
    test::TempDir dir;
    test::writeFile(dir / "recent.txt", "/old.plw\r\n");
    // Saving an empty list neither truncates nor deletes the file, so the earlier run's content
    // survives.
    RecentList().save(dir / "recent.txt");
    EXPECT_EQ(test::readFile(dir / "recent.txt"), "/old.plw\r\n");
}

TEST(RecentList, loadingSkipsEmptyLinesDuplicatesAndKeepsTheNewest18) {
    test::TempDir dir;
    // An empty line comes first, then "/x" twice (first with a bare LF ending), then "/f0" to
    // "/f19". That gives 21 distinct paths, and keeping the newest 18 drops "/x", "/f0" and "/f1",
    // so "/f2" comes first.
    std::string content = "\r\n/x\n/x\r\n";
    for (int i = 0; i < 20; ++i) {
        content += "/f" + std::to_string(i) + "\r\n";
    }
    test::writeFile(dir / "recent.txt", content);
    RecentList list;
    list.load(dir / "recent.txt");
    EXPECT_EQ(list.count(), 18);
    EXPECT_EQ(list.at(0), "/f2");
    // Loading a file that does not exist empties the list instead of keeping the earlier entries.
    list.load(dir / "missing.txt");
    EXPECT_TRUE(list.empty());
}

struct DamagedRecentCase {
    const char* name;
    std::string content;
};

class DamagedRecentList : public ::testing::TestWithParam<DamagedRecentCase> {};

// A damaged list used to be read as paths of garbage and written back at
// close; now it is kept aside once and the list starts empty.
TEST_P(DamagedRecentList, isKeptAsideAndTheListStartsEmpty) {
    test::TempDir dir;
    test::writeFile(dir / "recent.txt", GetParam().content);
    RecentList list;
    // load returns the path of the copy it set aside, the original name with ".damaged" added, and
    // an empty string for a good file.
    EXPECT_EQ(list.load(dir / "recent.txt"), dir / "recent.txt.damaged");
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(test::readFile(dir / "recent.txt.damaged"), GetParam().content);
    list.add("/new.plw");
    // A save after a damaged load writes a fresh file that a later load accepts.
    list.save(dir / "recent.txt");
    RecentList again;
    EXPECT_EQ(again.load(dir / "recent.txt"), "");
    EXPECT_EQ(again.entries(), std::vector<std::string>{"/new.plw"});
}

// Each case begins with one valid line, so a single bad line marks the whole file damaged. The
// length 12 (8 bytes of "/a.plw\r\n" plus 4 NULs) is passed because building from a char pointer
// alone would stop at the first NUL.
INSTANTIATE_TEST_SUITE_P(Files, DamagedRecentList,
                         ::testing::Values(DamagedRecentCase{"nulBytes",
                                                             std::string("/a.plw\r\n\0\0\0\0", 12)},
                                           DamagedRecentCase{"garbageLine", "/a.plw\r\n\x89PNG\x1a\r\n"},
                                           DamagedRecentCase{"relativePath", "a.plw\r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pelora
