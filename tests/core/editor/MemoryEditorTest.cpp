#include "core/editor/MemoryEditor.hpp"

#include <gtest/gtest.h>

#include "TestSupport.hpp"

namespace pelora {
namespace {

using test::gbk;

struct LinesCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

class LineListOfTheText : public ::testing::TestWithParam<LinesCase> {};

TEST_P(LineListOfTheText, leavesOutALastEmptyLine) {
    const MemoryEditor editor(GetParam().text);
    EXPECT_EQ(editor.getLineList().lines(), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Texts, LineListOfTheText,
                         ::testing::Values(LinesCase{"empty", "", {}}, LinesCase{"oneLine", "a", {"a"}},
                                           LinesCase{"finalBreak", "a\r\n", {"a"}},
                                           LinesCase{"emptyLinesInside", "a\r\n\r\nb", {"a", "", "b"}},
                                           LinesCase{"twoFinalBreaks", "a\r\n\r\n", {"a", ""}},
                                           LinesCase{"onlyABreak", "\r\n", {""}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MemoryEditor, insertAtCaretReplacesTheSelectionAndMovesTheCaret) {
    MemoryEditor editor(gbk("春天来了"));
    editor.setSelection(6, 2);
    editor.insertAtCaret(gbk("夏"));
    EXPECT_EQ(editor.getPlainText(), gbk("春夏了"));
    EXPECT_EQ(editor.selection(), (Selection{4, 4}));
    EXPECT_TRUE(editor.isModified());
    editor.insertAtCaret("");
    EXPECT_EQ(editor.getPlainText(), gbk("春夏了"));
}

TEST(MemoryEditor, selectionIsClampedToTheText) {
    MemoryEditor editor("abc");
    editor.setSelection(-4, 10);
    EXPECT_EQ(editor.selection(), (Selection{0, 3}));
    EXPECT_EQ(editor.selectedText(), "abc");
}

TEST(MemoryEditor, setPlainTextIsOneUndoStepAndPutsTheCaretAtTheStart) {
    MemoryEditor editor("old");
    editor.setSelection(3, 3);
    editor.setPlainText("new\r\ntext");
    EXPECT_EQ(editor.selection(), (Selection{0, 0}));
    EXPECT_TRUE(editor.undo());
    EXPECT_EQ(editor.getPlainText(), "old");
    EXPECT_FALSE(editor.undo());
}

TEST(MemoryEditor, lineAndColumnCountBytesFromTheLineStart) {
    const MemoryEditor editor(gbk("一二\r\nab三"));
    EXPECT_EQ(editor.lineColumn(0).line, 0);
    EXPECT_EQ(editor.lineColumn(4).column, 4);
    EXPECT_EQ(editor.lineColumn(6).line, 1);
    EXPECT_EQ(editor.lineColumn(6).column, 0);
    EXPECT_EQ(editor.lineColumn(10).column, 4);
}

TEST(MemoryEditor, alignmentGoesToEveryLineTheSelectionTouches) {
    MemoryEditor editor("a\r\nb\r\nc\r\nd");
    editor.setSelection(4, 6);
    editor.setParagraphAlignment(Alignment::Center);
    EXPECT_EQ(editor.paragraphFormatOfLine(0).alignment, Alignment::Left);
    EXPECT_EQ(editor.paragraphFormatOfLine(1).alignment, Alignment::Center);
    EXPECT_EQ(editor.paragraphFormatOfLine(2).alignment, Alignment::Center);
    EXPECT_EQ(editor.paragraphFormatOfLine(3).alignment, Alignment::Left);
    // Breaking a centred line gives two centred lines.
    editor.setSelection(4, 4);
    editor.insertAtCaret("\r\n");
    EXPECT_EQ(editor.paragraphFormatOfLine(2).alignment, Alignment::Center);
    EXPECT_EQ(editor.paragraphFormatOfLine(4).alignment, Alignment::Left);
}

TEST(MemoryEditor, insertedTextTakesTheFormatBeforeIt) {
    MemoryEditor editor("ab");
    editor.setSelection(0, 1);
    CharFormat bold;
    bold.style.bold = true;
    editor.setCharFormat(FormatTarget::Selection, bold, kFontStyle);
    editor.setSelection(1, 1);
    editor.insertAtCaret("x");
    EXPECT_TRUE(editor.charFormatAt(1).style.bold);
    EXPECT_FALSE(editor.charFormatAt(2).style.bold);
}

TEST(MemoryEditor, longRunOfEditsThroughTheText) {
    std::string text;
    for (int i = 0; i < 1000; ++i) {
        text += gbk("春") + "-";
    }
    MemoryEditor editor(text);
    for (int i = 0; i < 1000; ++i) {
        editor.setSelection(i * 5, i * 5 + 2);
        editor.insertAtCaret(gbk("夏天"));
    }
    std::string expected;
    for (int i = 0; i < 1000; ++i) {
        expected += gbk("夏天") + "-";
    }
    EXPECT_EQ(editor.getPlainText(), expected);
}

} // namespace
} // namespace pelora
