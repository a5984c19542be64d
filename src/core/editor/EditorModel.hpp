// What the rest of the program needs of the editor `PLRW`: its text,
// selection, edits, paragraph and character formats, modified flag and
// focus. The rich-text widget implements it; so does MemoryEditor, which
// the core's tests use.
//
// Text is GBK; paragraphs are separated by CR LF. Every position and length
// counts bytes of that text: a Chinese character counts 2, a line break 2,
// position 0 is before the first byte. A line is a paragraph: the parts of
// a long paragraph that wrap on screen are not lines of their own.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/LineList.hpp"
#include "core/editor/CharFormat.hpp"

namespace pelora {

struct Selection {
    int anchor = 0;
    int caret = 0;

    int start() const { return std::min(anchor, caret); }
    int end() const { return std::max(anchor, caret); }
    int length() const { return end() - start(); }
    bool empty() const { return anchor == caret; }
    bool operator==(const Selection&) const = default;
};

enum class Alignment { Left = 0, Right = 1, Center = 2, Justify = 3 };

struct ParagraphFormat {
    Alignment alignment = Alignment::Left;
    bool bullet = false;
    bool operator==(const ParagraphFormat&) const = default;
};

struct LineColumn {
    int line = 0;   // 0-based paragraph number
    int column = 0; // bytes from the start of that paragraph
};

class EditorModel {
public:
    virtual ~EditorModel() = default;

    // The text.
    virtual int textLength() const = 0;
    virtual std::string getPlainText() const = 0;
    // The bytes [from, to), clamped to the text.
    virtual std::string textRange(int from, int to) const = 0;
    // The bytes [from, to) without a copy; valid until the next change of
    // the text or the next call of textView.
    virtual std::string_view textView(int from, int to) = 0;
    virtual char byteAt(int pos) const = 0;
    // The paragraphs without their line breaks; a last empty paragraph
    // (the text ends with a line break, or is empty) is left out.
    virtual LineList getLineList() const;
    virtual LineColumn lineColumn(int pos) const;
    // Where the selection ends, as the status bar shows it: the line and
    // the characters (not bytes) before it on that line.
    virtual LineColumn selectionEndInCharacters() const;

    // The selection. setSelection clamps both ends to the text and scrolls
    // the caret into view.
    virtual Selection selection() const = 0;
    virtual void setSelection(int anchor, int caret) = 0;
    std::string selectedText() const;

    // Replaces the selection by `text` (an empty text deletes it). The new
    // text takes the format at the caret; afterwards the caret stands
    // right after it with nothing selected.
    virtual void insertAtCaret(std::string_view text) = 0;
    // Replaces each of `ranges` (byte ranges [first, second), ascending and
    // apart) by `text`, each as insertAtCaret would replace it when
    // selected. Where the selection is afterwards is left open: the caller
    // sets it. Editors that can replace many ranges at once do.
    virtual void replaceRanges(const std::vector<std::pair<int, int>>& ranges, std::string_view text);
    // Replaces the whole content by `text` in the default format, left
    // aligned, as one step that undo takes back; the caret goes to the
    // start. Marks the document modified.
    virtual void setPlainText(std::string_view text) = 0;

    // Edits between the two calls are undone as one step. Nested pairs
    // count as one.
    virtual void beginEditGroup() = 0;
    virtual void endEditGroup() = 0;

    // Paragraph formats of the lines the selection touches (with nothing
    // selected, the caret's line); reading gives the first such line's.
    virtual ParagraphFormat paragraphFormat() const = 0;
    virtual void setParagraphAlignment(Alignment alignment) = 0;
    virtual void setParagraphBullet(bool on) = 0;

    // Character formats. Reading the Selection target gives the format of
    // the selected text, or with nothing selected the format at the caret.
    virtual CharFormat charFormat(FormatTarget target) const = 0;
    virtual void setCharFormat(FormatTarget target, const CharFormat& format, unsigned fields) = 0;

    // setModified(false) (the text was read or saved) also ends the
    // pupil's own writing below.
    virtual bool isModified() const = 0;
    virtual void setModified(bool modified) = 0;

    // True when the text is not empty and was typed or changed (an undo
    // included) since the program last filled it (a template, the wizard)
    // or it was read or saved: a fill asks before replacing it.
    virtual bool holdsOwnWriting() const = 0;
    // The text is the program's fill, not the pupil's writing.
    virtual void markFilled() = 0;
    // Gives the keyboard focus to the editor when it can take it.
    virtual void takeFocus() = 0;
};

} // namespace pelora
