#include "core/settings/Settings.hpp"

#include <gtest/gtest.h>

#include "TestSupport.hpp"

namespace pelora {
namespace {

struct LoadCase {
    const char* name;
    std::string content;
    Settings expected;
    bool damaged; // moved aside to s.ini.damaged
};

class SettingsLoading : public ::testing::TestWithParam<LoadCase> {};

TEST_P(SettingsLoading, readsWhatTheFileSays) {
    test::TempDir dir;
    test::writeFile(dir / "s.ini", GetParam().content);
    SettingsFile file(dir / "s.ini");
    EXPECT_EQ(file.load(), GetParam().expected);
    EXPECT_TRUE(file.writable());
    EXPECT_EQ(file.damagedCopy(), GetParam().damaged ? dir / "s.ini.damaged" : "");
    EXPECT_EQ(test::exists(dir / "s.ini.damaged"), GetParam().damaged);
    if (GetParam().damaged) {
        EXPECT_FALSE(test::exists(dir / "s.ini"));
        EXPECT_EQ(test::readFile(dir / "s.ini.damaged"), GetParam().content);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsLoading,
    ::testing::Values(
        LoadCase{"both", "[Pelora]\nWriteMode=2\nAutoLoadDayTip=0\n", {2, false}, false},
        LoadCase{"crlfAndSpaces", "[Pelora]\r\n WriteMode = 5 \r\n", {5, true}, false},
        LoadCase{"anyNonZeroIsOn", "[Pelora]\nAutoLoadDayTip=-3\n", {1, true}, false},
        LoadCase{
            "malformedValuesGiveDefaults", "[Pelora]\nWriteMode=two\nAutoLoadDayTip=yes\n", {1, true}, false},
        LoadCase{"otherSectionIgnored", "[Other]\nWriteMode=2\n", {1, true}, false},
        LoadCase{"caseOfKeysIgnored", "[pelora]\nwritemode=2\n", {2, true}, false},
        LoadCase{"empty", "", {1, true}, false}, LoadCase{"notAnIniFile", "WriteMode 2\n", {1, true}, true},
        LoadCase{"binary", std::string("[Pelora]\nWriteMode=2\0\x01", 22), {1, true}, true},
        // A file cut short in the middle of its section name.
        LoadCase{"cutShort", "[Pelo", {1, true}, true},
        LoadCase{"essayKeys",
                 "[Pelora]\nEssayTarget=600\nGridColumns=24\nGridRows=25\nGridInk=2\n",
                 {1, true, 600, 24, 25, 2},
                 false},
        LoadCase{"recoveryInterval", "[Pelora]\nRecoveryMinutes=5\n", {1, true, 0, 20, 20, 1, 5}, false},
        LoadCase{"essayKeyNotAnInteger", "[Pelora]\nEssayTarget=many\nGridRows=99999999999\n", {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsFile, missingFileGivesDefaultsAndIsCreated) {
    test::TempDir dir;
    SettingsFile file(dir / "s.ini");
    EXPECT_EQ(file.load(), Settings{});
    file.save(Settings{2, false});
    EXPECT_EQ(test::readFile(dir / "s.ini"), "[Pelora]\nWriteMode=2\nAutoLoadDayTip=0\n");
}

TEST(SettingsFile, saveKeepsEveryOtherLine) {
    test::TempDir dir;
    test::writeFile(dir / "s.ini", "; mine\n[Other]\nx=1\n[Pelora]\nWriteMode=1\nExtra=7\n");
    SettingsFile file(dir / "s.ini");
    file.load();
    file.save(Settings{2, true});
    EXPECT_EQ(test::readFile(dir / "s.ini"),
              "; mine\n[Other]\nx=1\n[Pelora]\nWriteMode=2\nExtra=7\nAutoLoadDayTip=1\n");
    SettingsFile again(dir / "s.ini");
    EXPECT_EQ(again.load(), (Settings{2, true}));
}

TEST(SettingsFile, essayKeysAreWrittenOnlyWhenSetOrPresent) {
    test::TempDir dir;
    SettingsFile file(dir / "s.ini");
    file.load();
    file.save(Settings{1, true, 600, 24, 25, 1});
    EXPECT_EQ(test::readFile(dir / "s.ini"),
              "[Pelora]\nWriteMode=1\nAutoLoadDayTip=1\nEssayTarget=600\nGridColumns=24\nGridRows=25\n");
    // Back to the defaults: the keys that stand in the file keep their
    // place with the default value, so the next run reads it.
    file.save(Settings{});
    EXPECT_EQ(test::readFile(dir / "s.ini"),
              "[Pelora]\nWriteMode=1\nAutoLoadDayTip=1\nEssayTarget=0\nGridColumns=20\nGridRows=20\n");
    EXPECT_EQ(SettingsFile(dir / "s.ini").load(), Settings{});
}

// A damaged file used to make the settings read-only for good: every later
// choice was lost without a word.
TEST(SettingsFile, damagedFileIsKeptOnceAndTheSettingsAreWrittenAfresh) {
    test::TempDir dir;
    test::writeFile(dir / "s.ini.damaged", "older copy\n");
    test::writeFile(dir / "s.ini", "garbage without equals\n");
    SettingsFile file(dir / "s.ini");
    EXPECT_EQ(file.load(), Settings{});
    file.save(Settings{2, false});
    EXPECT_EQ(test::readFile(dir / "s.ini"), "[Pelora]\nWriteMode=2\nAutoLoadDayTip=0\n");
    EXPECT_EQ(test::readFile(dir / "s.ini.damaged"), "garbage without equals\n");
    // The next run reads the fresh file and finds nothing damaged.
    SettingsFile next(dir / "s.ini");
    EXPECT_EQ(next.load(), (Settings{2, false}));
    EXPECT_EQ(next.damagedCopy(), "");
}

} // namespace
} // namespace pelora
