#include "core/editor/TextSearch.hpp"

#include <gtest/gtest.h>

#include "TestSupport.hpp"
#include "core/editor/MemoryEditor.hpp"

namespace pelora {
namespace {

using test::gbk;

class Messages : public SearchFeedback {
public:
    void notFound(const std::string& message) override { shown.push_back(message); }
    std::vector<std::string> shown;
};

// One bar: its boxes and the editor it searches.
struct Bar {
    explicit Bar(const std::string& text) : editor(text) {}
    SearchStep next(const std::string& find, const std::string& replacement = {}) {
        return search.findNextOccurrence(editor, find, replacement, options, messages);
    }
    int replaceAll(const std::string& find, const std::string& replacement) {
        return search.replaceAll(editor, find, replacement, options, messages);
    }
    MemoryEditor editor;
    SearchOptions options;
    TextSearch search;
    Messages messages;
};

struct FindCase {
    const char* name;
    std::string text;
    std::string find;
    int caret;
    SearchOptions options;
    int match; // -1: not found
};

class FindFromCaret : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindFromCaret, selectsTheNearestMatch) {
    const FindCase& c = GetParam();
    Bar bar(c.text);
    bar.editor.setSelection(c.caret, c.caret);
    bar.options = c.options;
    const bool found = bar.next(c.find).found;
    if (c.match < 0) {
        EXPECT_FALSE(found);
        EXPECT_EQ(bar.messages.shown.size(), 1u);
    } else {
        ASSERT_TRUE(found);
        EXPECT_EQ(bar.editor.selection(), (Selection{c.match, c.match + static_cast<int>(c.find.size())}));
        EXPECT_TRUE(bar.messages.shown.empty());
    }
}

constexpr SearchOptions kPlain{};
constexpr SearchOptions kWhole{.wholeWord = true};
constexpr SearchOptions kCase{.matchCase = true};
constexpr SearchOptions kUp{.searchUp = true};
constexpr SearchOptions kWholeUp{.wholeWord = true, .searchUp = true};

std::string longText(int before, const std::string& phrase, int after) {
    return std::string(static_cast<std::size_t>(before), 'x') + phrase +
           std::string(static_cast<std::size_t>(after), 'y');
}

INSTANTIATE_TEST_SUITE_P(
    Engine, FindFromCaret,
    ::testing::Values(FindCase{"insideAWordWithoutWholeWord", "xabc abc", "abc", 0, kPlain, 1},
                      FindCase{"wholeWordSkipsThePartOfAWord", "xabc abc", "abc", 0, kWhole, 5},
                      FindCase{"wholeWordAtTheStartOfTheText", "abc x", "abc", 0, kWhole, 0},
                      FindCase{"wholeWordAfterALineBreak", "x\r\nabc\r\n", "abc", 0, kWhole, 3},
                      FindCase{"wholeWordAtTheEndOfTheText", "x abc", "abc", 0, kWhole, 2},
                      FindCase{"fullStopDoesNotEndAWord", "abc. abc, x", "abc", 0, kWhole, -1},
                      FindCase{"chineseCommaDoesNotEndAWord", gbk("abc，abc"), "abc", 0, kWhole, -1},
                      FindCase{"withoutMatchCaseUpperFindsLower", "xx abc", "ABC", 0, kPlain, 3},
                      FindCase{"withoutMatchCaseMixedCase", "xx Abc", "aBC", 0, kPlain, 3},
                      FindCase{"matchCaseOnlyExact", "abc Abc ABC", "ABC", 0, kCase, 8},
                      FindCase{"searchesOnFromTheCaret", "abc abc", "abc", 1, kPlain, 4},
                      FindCase{"noWrapAroundDown", "abc abc", "abc", 5, kPlain, -1},
                      FindCase{"upFindsTheLastMatchBeforeTheCaret", "abc abc abc", "abc", 11, kUp, 8},
                      FindCase{"upNeedsTheWholeMatchBeforeTheCaret", "abc abc abc", "abc", 10, kUp, 4},
                      FindCase{"upWholeWord", "abc xabc", "abc", 8, kWholeUp, 0},
                      // The bytes B4 BA of 春 are the second byte of 按 and the first of
                      // 好: not a character of the text.
                      FindCase{"noMatchAcrossCharacters", gbk("按好"), gbk("春"), 0, kPlain, -1},
                      FindCase{"noMatchAcrossCharactersUp", gbk("按好"), gbk("春"), 4, kUp, -1},
                      FindCase{"chineseAfterAsciiAndChinese", gbk("a按好春"), gbk("春"), 0, kPlain, 5},
                      // 0x81 0x41 is a character whose second byte is "A": folding must
                      // not make it 0x81 0x61.
                      FindCase{"secondBytesAreNotFolded", "\x81\x41", "\x81\x61", 0, kPlain, -1},
                      FindCase{"secondBytesAreNotFoldedUp", "\x81\x41", "\x81\x61", 2, kUp, -1},
                      // Matches that the old 250-byte windows missed: straddling a window
                      // edge, longer than a window, and a window edge taken as a word end.
                      FindCase{"longPhraseAcrossAWindowEdge", longText(220, std::string(40, 'p'), 100),
                               std::string(40, 'p'), 0, kPlain, 220},
                      FindCase{"phraseLongerThanAWindow", longText(10, std::string(300, 'q'), 10),
                               std::string(300, 'q'), 0, kPlain, 10},
                      FindCase{"phraseLongerThanAWindowUp", longText(10, std::string(300, 'q'), 10),
                               std::string(300, 'q'), 320, kUp, 10},
                      FindCase{"windowEdgeIsNoWordEnd", longText(246, " abc", 5), "abc", 0, kWhole, -1},
                      FindCase{"farMatchUp", " abc" + std::string(2000, 'z'), "abc", 2004, kUp, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FindNextOccurrence, notFoundShowsTheTextAndTicksFromTheStart) {
    Bar bar("abc abc");
    bar.editor.setSelection(5, 5);
    EXPECT_FALSE(bar.next("abc").found);
    ASSERT_EQ(bar.messages.shown.size(), 1u);
    EXPECT_EQ(bar.messages.shown[0], "找不到“abc”");
    EXPECT_TRUE(bar.options.fromStart);
    // The next search starts at the top and unticks the box.
    EXPECT_TRUE(bar.next("abc").found);
    EXPECT_EQ(bar.editor.selection(), (Selection{0, 3}));
    EXPECT_FALSE(bar.options.fromStart);
}

TEST(FindNextOccurrence, messageShowsChineseFindText) {
    Bar bar(gbk("春天"));
    bar.next(gbk("夏天"));
    ASSERT_EQ(bar.messages.shown.size(), 1u);
    EXPECT_EQ(bar.messages.shown[0], "找不到“夏天”");
}

TEST(FindNextOccurrence, failedUpwardSearchTurnsDownFromTheTop) {
    Bar bar("abc abc");
    bar.editor.setSelection(2, 2);
    bar.options.searchUp = true;
    EXPECT_FALSE(bar.next("abc").found);
    EXPECT_FALSE(bar.options.searchUp);
    EXPECT_TRUE(bar.options.fromStart);
    EXPECT_TRUE(bar.next("abc").found);
    EXPECT_EQ(bar.editor.selection(), (Selection{0, 3}));
}

TEST(FindNextOccurrence, selectedMatchIsPassedDownAndUp) {
    Bar bar("abc abc abc");
    bar.editor.setSelection(4, 7);
    EXPECT_TRUE(bar.next("abc").found);
    EXPECT_EQ(bar.editor.selection(), (Selection{8, 11}));
    bar.options.searchUp = true;
    EXPECT_TRUE(bar.next("abc").found);
    EXPECT_EQ(bar.editor.selection(), (Selection{4, 7}));
}

TEST(FindNextOccurrence, failedSearchLeavesTheCaretAfterTheSelectedMatch) {
    Bar bar("abc");
    bar.editor.setSelection(0, 3);
    EXPECT_FALSE(bar.next("abc").found);
    EXPECT_EQ(bar.editor.selection(), (Selection{3, 3}));
}

TEST(FindNextOccurrence, foundAndNotFoundGiveTheEditorTheFocus) {
    Bar bar("abc");
    bar.next("abc");
    EXPECT_EQ(bar.editor.focusRequests(), 1);
    bar.next("abc");
    EXPECT_EQ(bar.editor.focusRequests(), 2);
}

TEST(Replace, firstClickSelectsThenEachClickReplacesAndSelectsTheNext) {
    Bar bar(gbk("春 春 春"));
    const std::string spring = gbk("春");
    const std::string summer = gbk("夏");
    EXPECT_FALSE(bar.next(spring, summer).replaced);
    EXPECT_EQ(bar.editor.getPlainText(), gbk("春 春 春"));
    EXPECT_EQ(bar.editor.selection(), (Selection{0, 2}));
    EXPECT_TRUE(bar.next(spring, summer).replaced);
    EXPECT_EQ(bar.editor.getPlainText(), gbk("夏 春 春"));
    EXPECT_EQ(bar.editor.selection(), (Selection{3, 5}));
}

TEST(Replace, selectedMatchIsReplacedWhateverItsLetterCase) {
    Bar bar("ABC abc");
    bar.options.matchCase = true;
    bar.editor.setSelection(0, 3);
    EXPECT_TRUE(bar.next("abc", "x").replaced);
    EXPECT_EQ(bar.editor.getPlainText(), "x abc");
    EXPECT_EQ(bar.editor.selection(), (Selection{2, 5}));
}

TEST(ReplaceAll, fromTheTopReplacesEveryMatchAndEndsWithTheMessage) {
    Bar bar(gbk("春眠春晓春风"));
    EXPECT_EQ(bar.replaceAll(gbk("春"), gbk("夏")), 3);
    EXPECT_EQ(bar.editor.getPlainText(), gbk("夏眠夏晓夏风"));
    ASSERT_EQ(bar.messages.shown.size(), 1u);
    EXPECT_EQ(bar.messages.shown[0], "找不到“春”");
    EXPECT_FALSE(bar.search.replaceAllRunning());
}

TEST(ReplaceAll, fromAfterTheSecondMatchReplacesOnlyTheThird) {
    Bar bar(gbk("春眠春晓春风"));
    bar.editor.setSelection(6, 6);
    EXPECT_EQ(bar.replaceAll(gbk("春"), gbk("夏")), 1);
    EXPECT_EQ(bar.editor.getPlainText(), gbk("春眠春晓夏风"));
}

TEST(ReplaceAll, upwardEndsWhenTheReplacementHoldsTheFindText) {
    Bar bar("a a a");
    bar.editor.setSelection(5, 5);
    bar.options.searchUp = true;
    EXPECT_EQ(bar.replaceAll("a", "aa"), 3);
    EXPECT_EQ(bar.editor.getPlainText(), "aa aa aa");
    EXPECT_EQ(bar.messages.shown.size(), 1u);
    EXPECT_FALSE(bar.options.searchUp);
}

TEST(ReplaceAll, downwardDoesNotSearchTheReplacementAgain) {
    Bar bar("a a");
    EXPECT_EQ(bar.replaceAll("a", "aa"), 2);
    EXPECT_EQ(bar.editor.getPlainText(), "aa aa");
}

TEST(ReplaceAll, emptyReplacementOnlyWalksTheMatches) {
    Bar bar("abc abc");
    EXPECT_EQ(bar.replaceAll("abc", ""), 0);
    EXPECT_EQ(bar.editor.getPlainText(), "abc abc");
    EXPECT_EQ(bar.editor.selection(), (Selection{7, 7}));
    EXPECT_EQ(bar.messages.shown.size(), 1u);
}

TEST(ReplaceAll, isOneUndoStep) {
    Bar bar("a b a b a");
    bar.replaceAll("a", "c");
    EXPECT_EQ(bar.editor.getPlainText(), "c b c b c");
    EXPECT_EQ(bar.editor.undoSteps(), 1);
    bar.editor.undo();
    EXPECT_EQ(bar.editor.getPlainText(), "a b a b a");
}

TEST(ReplaceAll, fromStartTickedBeginsAtTheTop) {
    Bar bar("a b a");
    bar.editor.setSelection(5, 5);
    bar.options.fromStart = true;
    EXPECT_EQ(bar.replaceAll("a", "c"), 2);
    EXPECT_EQ(bar.editor.getPlainText(), "c b c");
    EXPECT_TRUE(bar.options.fromStart);
}

TEST(ReplaceAll, shorterAndLongerReplacementsAcrossLines) {
    Bar bar(gbk("春天\r\n春天 春天\r\n"));
    EXPECT_EQ(bar.replaceAll(gbk("春天"), "x"), 3);
    EXPECT_EQ(bar.editor.getPlainText(), "x\r\nx x\r\n");
    bar.options.fromStart = true;
    EXPECT_EQ(bar.replaceAll("x", gbk("秋天的风")), 3);
    EXPECT_EQ(bar.editor.getPlainText(), gbk("秋天的风\r\n秋天的风 秋天的风\r\n"));
}

struct EveryMatchCase {
    const char* name;
    std::string text;
    std::string find;
    std::string replacement;
    int from;
    int to; // -1: the end of the text
    SearchOptions options;
    Selection before;
    std::string result;
    int count;
    Selection after;
};

class ReplaceEveryMatch : public ::testing::TestWithParam<EveryMatchCase> {};

TEST_P(ReplaceEveryMatch, replacesInTheRangeAndKeepsTheSelectionOnItsText) {
    const EveryMatchCase& c = GetParam();
    MemoryEditor editor(c.text);
    editor.setSelection(c.before.anchor, c.before.caret);
    const int to = c.to < 0 ? editor.textLength() : c.to;
    EXPECT_EQ(replaceEveryMatch(editor, c.find, c.replacement, c.from, to, c.options), c.count);
    EXPECT_EQ(editor.getPlainText(), c.result);
    EXPECT_EQ(editor.selection(), c.after);
    EXPECT_EQ(editor.undoSteps(), c.count > 0 ? 1 : 0);
}

const std::string kSpring = gbk("春眠春晓春风");

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceEveryMatch,
    testing::Values(
        EveryMatchCase{"WholeTextFromTheEnd",
                       kSpring,
                       gbk("春"),
                       gbk("夏"),
                       0,
                       -1,
                       {},
                       {12, 12},
                       gbk("夏眠夏晓夏风"),
                       3,
                       {12, 12}},
        EveryMatchCase{"CaretMovesWithALongerText",
                       kSpring,
                       gbk("春"),
                       gbk("春天"),
                       0,
                       -1,
                       {},
                       {6, 6},
                       gbk("春天眠春天晓春天风"),
                       3,
                       {10, 10}},
        EveryMatchCase{"CaretInsideAMatch", "abcabc", "bc", "x", 0, -1, {}, {2, 2}, "axax", 2, {2, 2}},
        EveryMatchCase{"SelectionEndsOnMatches", "a-a-a", "a", "bb", 2, 5, {}, {2, 5}, "a-bb-bb", 2, {2, 7}},
        EveryMatchCase{
            "MatchAcrossTheRangeEndIsLeft", "aa aa", "aa", "b", 0, 4, {}, {0, 4}, "b aa", 1, {0, 3}},
        EveryMatchCase{
            "ReplacementHoldingTheFindText", "a a", "a", "aa", 0, -1, {}, {0, 0}, "aa aa", 2, {0, 0}},
        EveryMatchCase{"MatchesDoNotOverlap", "aaa", "aa", "b", 0, -1, {}, {3, 3}, "ba", 1, {2, 2}},
        EveryMatchCase{"EmptyReplacementDeletes", "abc abc", "abc", "", 0, -1, {}, {7, 7}, " ", 2, {1, 1}},
        EveryMatchCase{"WholeWordAndCase",
                       "a A ab a",
                       "a",
                       "x",
                       0,
                       -1,
                       {.wholeWord = true, .matchCase = true},
                       {0, 0},
                       "x A ab x",
                       2,
                       {0, 0}},
        EveryMatchCase{"CaseFolded", "a A ab", "a", "x", 0, -1, {}, {0, 0}, "x x xb", 3, {0, 0}},
        // 成金 is B3C9 BDF0; C9BD, across the two, is 山.
        EveryMatchCase{
            "NeverInsideACharacter", gbk("成金"), gbk("山"), "x", 0, -1, {}, {0, 0}, gbk("成金"), 0, {0, 0}},
        EveryMatchCase{
            "NoneLeavesAll", kSpring, gbk("秋"), gbk("夏"), 0, -1, {}, {4, 8}, kSpring, 0, {4, 8}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReplaceEveryMatch, reportsTheCountOrThatThereWasNone) {
    EXPECT_EQ(replaceEveryMatchReport(3000, "x"), "已替换 3000 处");
    EXPECT_EQ(replaceEveryMatchReport(0, gbk("小猫")), "没有找到“小猫”");
}

} // namespace
} // namespace pelora
