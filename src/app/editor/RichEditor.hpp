// The editor `PLRW`: a rich-text edit over the editor interface of the
// core. Positions of the interface count bytes of the GBK text; the widget
// counts UTF-16 units with one unit per paragraph break. A GBK mirror of
// the document, kept up to date edit by edit, maps between the two and
// serves the text to the search without converting the whole document.
//
// Lines are paragraphs; Shift+Enter starts a new paragraph too, so every
// line break of the text is a paragraph break.
#pragma once

#include <QTextCursor>
#include <QTextEdit>

#include "core/editor/EditorModel.hpp"
#include "core/editor/GbkMirror.hpp"

class QMenu;
class QMimeData;

namespace pelora {

class RichEditor : public QTextEdit, public EditorModel {
    Q_OBJECT
public:
    explicit RichEditor(QWidget* parent = nullptr);

    using QTextEdit::setPlainText;

    int textLength() const override;
    std::string getPlainText() const override;
    std::string textRange(int from, int to) const override;
    std::string_view textView(int from, int to) override;
    char byteAt(int pos) const override;
    LineColumn lineColumn(int pos) const override;
    LineColumn selectionEndInCharacters() const override;

    Selection selection() const override;
    void setSelection(int anchor, int caret) override;

    void insertAtCaret(std::string_view text) override;
    // The ranges that lie in one run of text of one format are replaced by
    // one edit of the text from the first to the last.
    void replaceRanges(const std::vector<std::pair<int, int>>& ranges, std::string_view text) override;
    void setPlainText(std::string_view text) override;
    void beginEditGroup() override;
    void endEditGroup() override;

    ParagraphFormat paragraphFormat() const override;
    void setParagraphAlignment(Alignment alignment) override;
    void setParagraphBullet(bool on) override;

    CharFormat charFormat(FormatTarget target) const override;
    void setCharFormat(FormatTarget target, const CharFormat& format, unsigned fields) override;

    bool isModified() const override;
    void setModified(bool modified) override;
    bool holdsOwnWriting() const override;
    void markFilled() override { ownWriting_ = false; }
    void takeFocus() override;

    // Back to the format a new document starts from, as at start (宋体 at
    // 11 points, black, no style): the default format and what is typed
    // next. The content stays.
    void restoreDefaultFormat();

    // Replaces every character by what `convert` makes of the text, in
    // place: a character keeps its position and its format, and the whole
    // change is one undo step. `convert` must keep the length.
    void convertCharacters(std::u16string (*convert)(std::u16string_view));

    // The right-button menu; none gives the widget's own.
    void setContextMenu(QMenu* menu) { contextMenu_ = menu; }

    // The font of a format, and the format of a font (the name 宋体 stands
    // for the Song-style face of the windows).
    static QFont fontOf(const CharFormat& format);
    static CharFormat formatOf(const QFont& font, const QColor& colour);

    // The file a drop carries (the first local file of its addresses), or
    // an empty text when it carries none.
    static QString droppedFile(const QMimeData* data);

signals:
    // The selection or the content changed (`PLRWSelectionChange`).
    void selectionStateChanged();
    // A file was dropped on the editor; it is not inserted. Dropped text
    // still is.
    void fileDropped(const QString& path);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    QTextCursor current() const;
    void setCurrent(const QTextCursor& cursor);
    QTextCursor cursorAt(int anchorByte, int caretByte) const;
    void onContentsChange(int position, int removed, int added);
    // The mirror, made again from the document first when a change left it
    // behind (a whole text loaded, a change it could not follow).
    GbkMirror& mirror() const;
    // Leaves the mirror to be made again when next read: a text just opened
    // is shown without waiting for it.
    void dropMirror() { mirrorStale_ = true; }
    // Positions at the very start need no mirror: the caret of a text just
    // opened.
    int unitOfByte(int byte) const { return byte == 0 ? 0 : mirror().unitOfByte(byte); }
    int byteOfUnit(int unit) const { return unit == 0 ? 0 : mirror().byteOfUnit(unit); }
    int documentUnits() const;

    // mutable: reading a view may move the mirror's gap, and reading makes
    // a dropped mirror again.
    mutable GbkMirror mirror_;
    mutable bool mirrorStale_ = false;
    int ownEdits_ = 0;
    // Changed since the last fill, read or save (holdsOwnWriting).
    bool ownWriting_ = false;
    int groupDepth_ = 0;
    QTextCursor groupCursor_;
    QTextCursor pending_;
    QSizeF groupPageSize_;
    QMenu* contextMenu_ = nullptr;
};

} // namespace pelora
