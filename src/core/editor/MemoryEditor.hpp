// An editor without a window: the text in a gap buffer, a selection,
// character formats per byte, paragraph formats per line, an undo stack of
// whole states. The core's tests and benchmarks drive the commands through
// it.
#pragma once

#include <vector>

#include "core/editor/EditorModel.hpp"
#include "core/editor/GapBuffer.hpp"

namespace pelora {

class MemoryEditor : public EditorModel {
public:
    MemoryEditor();
    explicit MemoryEditor(std::string_view text);

    int textLength() const override;
    std::string getPlainText() const override;
    std::string textRange(int from, int to) const override;
    std::string_view textView(int from, int to) override;
    char byteAt(int pos) const override;

    Selection selection() const override { return selection_; }
    void setSelection(int anchor, int caret) override;

    void insertAtCaret(std::string_view text) override;
    void setPlainText(std::string_view text) override;
    void beginEditGroup() override;
    void endEditGroup() override;

    ParagraphFormat paragraphFormat() const override;
    void setParagraphAlignment(Alignment alignment) override;
    void setParagraphBullet(bool on) override;
    // The format of line `line`.
    ParagraphFormat paragraphFormatOfLine(int line) const;

    CharFormat charFormat(FormatTarget target) const override;
    void setCharFormat(FormatTarget target, const CharFormat& format, unsigned fields) override;
    // The format that the byte at `pos` shows.
    CharFormat charFormatAt(int pos) const;

    bool isModified() const override { return modified_; }
    void setModified(bool modified) override;
    bool holdsOwnWriting() const override { return ownWriting_ && textLength() > 0; }
    void markFilled() override { ownWriting_ = false; }
    void takeFocus() override { ++focusRequests_; }
    int focusRequests() const { return focusRequests_; }

    // Takes back the last step (an edit outside a group, a whole group, a
    // setPlainText). False when there is nothing to undo.
    bool undo();
    int undoSteps() const { return static_cast<int>(undo_.size()); }

private:
    struct State {
        std::string text;
        Selection selection;
        std::vector<int> formatOf;
        std::vector<ParagraphFormat> paragraphs;
    };

    int clamp(int pos) const;
    State snapshot() const;
    void recordStep();
    void replaceBytes(int pos, int removed, std::string_view text);
    int lineOf(int pos) const;
    int lineCount() const;
    void setParagraphs(const ParagraphFormat& format, bool alignment);
    int formatIndex(const CharFormat& format);

    GapBuffer<char> text_;
    Selection selection_;
    bool modified_ = false;
    bool ownWriting_ = false;
    int focusRequests_ = 0;
    int groupDepth_ = 0;
    bool groupRecorded_ = false;
    CharFormat defaultFormat_;
    // Own formats: an index into formats_ per byte, -1 for the default
    // format; empty while no text has a format of its own.
    std::vector<CharFormat> formats_;
    std::vector<int> formatOf_;
    // One format per line; empty while every line has the default one.
    std::vector<ParagraphFormat> paragraphs_;
    std::vector<State> undo_;
};

} // namespace pelora
