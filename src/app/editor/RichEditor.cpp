#include "app/editor/RichEditor.hpp"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/shell/Fonts.hpp"
#include "core/editor/GbkUtf16.hpp"

namespace pelora {
namespace {

const QString kSongName = QStringLiteral("宋体");

QColor toQColor(Rgb c) {
    return QColor(c.red, c.green, c.blue);
}

Rgb toRgb(const QColor& c) {
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
            static_cast<std::uint8_t>(c.blue())};
}

QStringList familiesOf(const std::string& name) {
    const QString n = QString::fromStdString(name);
    return n == kSongName ? songDocumentFamilies() : QStringList{n};
}

Qt::Alignment toQt(Alignment a) {
    switch (a) {
    case Alignment::Right:
        return Qt::AlignRight;
    case Alignment::Center:
        return Qt::AlignHCenter;
    case Alignment::Justify:
        return Qt::AlignJustify;
    case Alignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

Alignment fromQt(Qt::Alignment a) {
    if (a & Qt::AlignHCenter) {
        return Alignment::Center;
    }
    if (a & Qt::AlignRight) {
        return Alignment::Right;
    }
    if (a & Qt::AlignJustify) {
        return Alignment::Justify;
    }
    return Alignment::Left;
}

// Counts the editor's own changes, whose effect on the mirror it applies
// itself; the document's change notices in between are not needed.
class OwnEdit {
public:
    explicit OwnEdit(int& count) : count_(count) { ++count_; }
    ~OwnEdit() { --count_; }
    OwnEdit(const OwnEdit&) = delete;
    OwnEdit& operator=(const OwnEdit&) = delete;

private:
    int& count_;
};

} // namespace

RichEditor::RichEditor(QWidget* parent) : QTextEdit(parent) {
    setObjectName(QStringLiteral("PLRW"));
    setFont(fontOf(initialDefaultFormat()));
    QPalette p = palette();
    p.setColor(QPalette::Text, Qt::black);
    // The selection stays visible while the find and replace bars have the
    // focus.
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        p.setColor(QPalette::Inactive, role, p.color(QPalette::Active, role));
    }
    setPalette(p);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mirror_.assign(u"");
    connect(document(), &QTextDocument::contentsChange, this, &RichEditor::onContentsChange);
    connect(this, &QTextEdit::cursorPositionChanged, this, &RichEditor::selectionStateChanged);
    connect(this, &QTextEdit::selectionChanged, this, &RichEditor::selectionStateChanged);
    connect(this, &QTextEdit::textChanged, this, &RichEditor::selectionStateChanged);
}

// --- Fonts ---------------------------------------------------------------

QFont RichEditor::fontOf(const CharFormat& format) {
    QFont f;
    f.setFamilies(familiesOf(format.fontName));
    f.setPointSize(format.points > 0 ? format.points : 11);
    f.setBold(format.style.bold);
    f.setItalic(format.style.italic);
    f.setUnderline(format.style.underline);
    f.setStrikeOut(format.style.strikeout);
    return f;
}

CharFormat RichEditor::formatOf(const QFont& font, const QColor& colour) {
    CharFormat c;
    const QStringList families = font.families();
    if (families.contains(kSongName)) {
        c.fontName = kSongName.toStdString();
    } else {
        c.fontName = (families.isEmpty() ? font.family() : families.first()).toStdString();
    }
    c.points = font.pointSize() > 0 ? font.pointSize()
                                    : static_cast<int>(std::lround(font.pixelSize() * 72.0 / 96.0));
    c.style = {font.bold(), font.italic(), font.underline(), font.strikeOut()};
    c.colour = toRgb(colour);
    return c;
}

// --- Text and positions ----------------------------------------------------

int RichEditor::documentUnits() const {
    return document()->characterCount() - 1;
}

int RichEditor::textLength() const {
    return mirror().size();
}

std::string RichEditor::getPlainText() const {
    GbkMirror& m = mirror();
    return m.text(0, m.size());
}

std::string RichEditor::textRange(int from, int to) const {
    return from == to ? std::string() : mirror().text(from, to);
}

std::string_view RichEditor::textView(int from, int to) {
    return mirror().view(from, to);
}

char RichEditor::byteAt(int pos) const {
    return mirror().at(pos);
}

LineColumn RichEditor::lineColumn(int pos) const {
    const QTextBlock block = document()->findBlock(unitOfByte(pos));
    return {block.blockNumber(), pos - byteOfUnit(block.position())};
}

LineColumn RichEditor::selectionEndInCharacters() const {
    // From the widget's own cursor: the status bar shows the caret of a
    // text just opened without waiting for the mirror. A character beyond
    // the first plane is one character in two units.
    const QTextCursor c = current();
    const int end = c.selectionEnd();
    const QTextBlock block = document()->findBlock(end);
    const QString before = block.text().left(end - block.position());
    int characters = 0;
    for (const QChar unit : before) {
        characters += unit.isLowSurrogate() ? 0 : 1;
    }
    return {block.blockNumber(), characters};
}

GbkMirror& RichEditor::mirror() const {
    if (mirrorStale_) {
        mirrorStale_ = false;
        const QString raw = document()->toRawText();
        mirror_.assign(std::u16string_view(reinterpret_cast<const char16_t*>(raw.utf16()),
                                           std::min<std::size_t>(raw.size(), std::size_t(documentUnits()))));
    }
    return mirror_;
}

void RichEditor::onContentsChange(int position, int removed, int added) {
    if (removed > 0 || added > 0) {
        ownWriting_ = true;
    }
    // A mirror already dropped is made from the whole document when read.
    if (ownEdits_ > 0 || mirrorStale_) {
        return;
    }
    // A whole text put in (a document opened): read when first needed.
    constexpr int kFollowedUnits = 1 << 16;
    if (added > kFollowedUnits) {
        dropMirror();
        return;
    }
    const int now = documentUnits();
    const int before = mirror_.unitCount();
    // A change of the whole document counts the last paragraph's mark on
    // both sides.
    while (removed > before - position && added > now - position && removed > 0 && added > 0) {
        --removed;
        --added;
    }
    if (position < 0 || removed < 0 || added < 0 || position + removed > before || position + added > now ||
        before - removed + added != now) {
        dropMirror();
        return;
    }
    QTextCursor c(document());
    c.setPosition(position);
    c.setPosition(position + added, QTextCursor::KeepAnchor);
    const QString text = c.selectedText();
    if (text.size() != added) {
        dropMirror();
        return;
    }
    mirror_.replace(position, removed, text.toStdU16String());
}

// --- Selection -------------------------------------------------------------

QTextCursor RichEditor::current() const {
    return groupDepth_ > 0 ? pending_ : textCursor();
}

void RichEditor::setCurrent(const QTextCursor& cursor) {
    if (groupDepth_ > 0) {
        // Shown once the group ends, so a long Replace All neither scrolls
        // nor updates the tool bar at every step.
        pending_ = cursor;
        return;
    }
    setTextCursor(cursor);
    ensureCursorVisible();
}

QTextCursor RichEditor::cursorAt(int anchorByte, int caretByte) const {
    QTextCursor c(document());
    c.setPosition(unitOfByte(anchorByte));
    c.setPosition(unitOfByte(caretByte), QTextCursor::KeepAnchor);
    return c;
}

Selection RichEditor::selection() const {
    const QTextCursor c = current();
    return {byteOfUnit(c.anchor()), byteOfUnit(c.position())};
}

void RichEditor::setSelection(int anchor, int caret) {
    setCurrent(cursorAt(anchor, caret));
}

// --- Edits -------------------------------------------------------------------

void RichEditor::insertAtCaret(std::string_view text) {
    const std::u16string added = gbkToUtf16(text);
    QTextCursor c = current();
    const int unit = c.selectionStart();
    const int removed = c.selectionEnd() - unit;
    {
        OwnEdit own(ownEdits_);
        if (added.empty()) {
            c.removeSelectedText();
        } else {
            c.insertText(QString::fromStdU16String(added));
        }
    }
    if (!mirrorStale_) {
        mirror_.replace(unit, removed, added);
        if (mirror_.unitCount() != documentUnits()) {
            dropMirror();
        }
    }
    setCurrent(c);
    // The widget reported the new caret while the mirror still held the
    // old text; the status panel reads it again now (outside a Replace
    // All, which reports once at its end).
    if (groupDepth_ == 0) {
        emit selectionStateChanged();
    }
}

void RichEditor::replaceRanges(const std::vector<std::pair<int, int>>& ranges, std::string_view text) {
    if (ranges.empty()) {
        return;
    }
    const QString added = QString::fromStdU16String(gbkToUtf16(text));
    // In units of the document, mapped before anything changes (ascending,
    // so each lookup walks on from the last).
    std::vector<std::pair<int, int>> units;
    units.reserve(ranges.size());
    for (const auto& [first, last] : ranges) {
        units.emplace_back(unitOfByte(first), unitOfByte(last));
    }
    const QString before = document()->toRawText();
    QTextCursor c(document());
    // From the last range to the first, a run at a time: the ranges inside
    // the fragment (one block, one format) of the last one not yet done.
    for (std::size_t last = units.size(); last-- > 0;) {
        const QTextBlock block = document()->findBlock(units[last].first);
        int runStart = units[last].first;
        int runEnd = units[last].second;
        QTextCharFormat format;
        bool inOneFragment = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.position() <= units[last].first && units[last].second <= f.position() + f.length()) {
                runStart = f.position();
                runEnd = f.position() + f.length();
                format = f.charFormat();
                inOneFragment = true;
                break;
            }
        }
        std::size_t first = last;
        if (inOneFragment) {
            while (first > 0 && units[first - 1].first >= runStart && units[first - 1].second <= runEnd) {
                --first;
            }
        }
        QString replaced;
        for (std::size_t i = first; i <= last; ++i) {
            replaced += added;
            if (i < last) {
                replaced += QStringView(before).mid(units[i].second, units[i + 1].first - units[i].second);
            }
        }
        const int from = units[first].first;
        const int removed = units[last].second - from;
        c.setPosition(from);
        c.setPosition(from + removed, QTextCursor::KeepAnchor);
        {
            OwnEdit own(ownEdits_);
            if (replaced.isEmpty()) {
                c.removeSelectedText();
            } else if (inOneFragment) {
                c.insertText(replaced, format);
            } else {
                c.insertText(replaced);
            }
        }
        if (!mirrorStale_) {
            mirror_.replace(from, removed, replaced.toStdU16String());
        }
        last = first;
    }
    if (!mirrorStale_ && mirror_.unitCount() != documentUnits()) {
        dropMirror();
    }
    if (groupDepth_ == 0) {
        emit selectionStateChanged();
    }
}

void RichEditor::setPlainText(std::string_view text) {
    const std::u16string content = gbkToUtf16(text);
    QTextCursor c(document());
    {
        OwnEdit own(ownEdits_);
        c.beginEditBlock();
        c.select(QTextCursor::Document);
        c.removeSelectedText();
        c.setBlockFormat(QTextBlockFormat());
        c.setBlockCharFormat(QTextCharFormat());
        c.insertText(QString::fromStdU16String(content), QTextCharFormat());
        c.endEditBlock();
    }
    mirror_.assign(content);
    mirrorStale_ = mirror_.unitCount() != documentUnits();
    setCurrent(QTextCursor(document()));
    emit selectionStateChanged();
}

void RichEditor::convertCharacters(std::u16string (*convert)(std::u16string_view)) {
    QString raw = document()->toRawText();
    raw.truncate(documentUnits());
    const std::u16string before = raw.toStdU16String();
    const std::u16string after = convert(before);
    if (after.size() != before.size() || after == before) {
        return;
    }
    // The runs to replace, each inside one fragment so that it keeps that
    // fragment's format; collected first, as replacing changes fragments.
    struct Run {
        int start;
        int end;
        QTextCharFormat format;
    };
    std::vector<Run> runs;
    const int size = static_cast<int>(after.size());
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int end = std::min(f.position() + f.length(), size);
            for (int i = f.position(); i < end;) {
                if (before[static_cast<std::size_t>(i)] == after[static_cast<std::size_t>(i)]) {
                    ++i;
                    continue;
                }
                int j = i;
                while (j < end && before[static_cast<std::size_t>(j)] != after[static_cast<std::size_t>(j)]) {
                    ++j;
                }
                runs.push_back({i, j, f.charFormat()});
                i = j;
            }
        }
    }
    // A run replaced at an end of the selection would move that end (the
    // text keeps its length, so the selection comes back as it was).
    const QTextCursor shown = textCursor();
    const int anchor = shown.anchor();
    const int position = shown.position();
    QTextCursor c(document());
    c.beginEditBlock();
    for (const Run& run : runs) {
        c.setPosition(run.start);
        c.setPosition(run.end, QTextCursor::KeepAnchor);
        c.insertText(QString::fromStdU16String(after.substr(static_cast<std::size_t>(run.start),
                                                            static_cast<std::size_t>(run.end - run.start))),
                     run.format);
    }
    c.endEditBlock();
    QTextCursor kept(document());
    kept.setPosition(anchor);
    kept.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(kept);
}

void RichEditor::beginEditGroup() {
    if (groupDepth_++ > 0) {
        return;
    }
    pending_ = textCursor();
    // The group's changes are laid out when it ends, as a text just opened
    // is: the part in view at once, the rest in the background. Laid out
    // as they are reported, a change over most of a large text (Replace
    // All) would be laid out in full before the window answers. A null
    // page size keeps the document's layout from laying out.
    groupPageSize_ = document()->pageSize();
    document()->setPageSize(QSizeF(0, 0));
    groupCursor_ = QTextCursor(document());
    groupCursor_.beginEditBlock();
}

void RichEditor::endEditGroup() {
    if (groupDepth_ == 0 || --groupDepth_ > 0) {
        return;
    }
    {
        // The document reports the group's changes now, as one; the mirror
        // has them already.
        OwnEdit own(ownEdits_);
        groupCursor_.endEditBlock();
    }
    document()->setPageSize(groupPageSize_);
    groupCursor_ = QTextCursor();
    if (!mirrorStale_ && mirror_.unitCount() != documentUnits()) {
        dropMirror();
    }
    setCurrent(pending_);
}

// --- Paragraph formats -------------------------------------------------------

ParagraphFormat RichEditor::paragraphFormat() const {
    // From the block itself: a cursor placed there would lay the text out
    // up to it (the whole of a large document just loaded).
    const QTextBlock first = document()->findBlock(current().selectionStart());
    return {fromQt(first.blockFormat().alignment()), first.textList() != nullptr};
}

void RichEditor::setParagraphAlignment(Alignment alignment) {
    QTextBlockFormat f;
    f.setAlignment(toQt(alignment));
    QTextCursor c = current();
    OwnEdit own(ownEdits_);
    c.mergeBlockFormat(f);
}

void RichEditor::setParagraphBullet(bool on) {
    QTextCursor c = current();
    OwnEdit own(ownEdits_);
    c.beginEditBlock();
    if (on) {
        if (document()->findBlock(c.selectionStart()).textList() == nullptr || c.hasSelection()) {
            c.createList(QTextListFormat::ListDisc);
        }
    } else {
        const QTextBlock last = document()->findBlock(c.selectionEnd());
        for (QTextBlock b = document()->findBlock(c.selectionStart()); b.isValid(); b = b.next()) {
            if (QTextList* list = b.textList()) {
                list->remove(b);
            }
            if (b == last) {
                break;
            }
        }
    }
    c.endEditBlock();
}

// --- Character formats -------------------------------------------------------

CharFormat RichEditor::charFormat(FormatTarget target) const {
    const QColor defaultColour = palette().color(QPalette::Text);
    if (target == FormatTarget::Default) {
        return formatOf(font(), defaultColour);
    }
    QTextCursor c = current();
    if (c.hasSelection()) {
        // The first selected character's format.
        const int start = c.selectionStart();
        c = QTextCursor(document());
        c.setPosition(start + 1);
    }
    const QTextCharFormat f = c.charFormat();
    const QColor colour =
        f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : defaultColour;
    return formatOf(f.font().resolve(font()), colour);
}

void RichEditor::setCharFormat(FormatTarget target, const CharFormat& format, unsigned fields) {
    OwnEdit own(ownEdits_);
    if (target == FormatTarget::Default) {
        // Text without a format of its own follows the widget's font and
        // text colour.
        QFont f = font();
        if (fields & kFontName) {
            f.setFamilies(familiesOf(format.fontName));
        }
        if (fields & kFontSize) {
            f.setPointSize(format.points);
        }
        if (fields & kFontStyle) {
            f.setBold(format.style.bold);
            f.setItalic(format.style.italic);
            f.setUnderline(format.style.underline);
            f.setStrikeOut(format.style.strikeout);
        }
        setFont(f);
        if (fields & kFontColour) {
            QPalette p = palette();
            p.setColor(QPalette::Active, QPalette::Text, toQColor(format.colour));
            p.setColor(QPalette::Inactive, QPalette::Text, toQColor(format.colour));
            setPalette(p);
        }
        return;
    }
    QTextCursor c = current();
    if (!c.hasSelection()) {
        return;
    }
    QTextCharFormat m;
    if (fields & kFontName) {
        m.setFontFamilies(familiesOf(format.fontName));
    }
    if (fields & kFontSize) {
        m.setFontPointSize(format.points);
    }
    if (fields & kFontColour) {
        m.setForeground(toQColor(format.colour));
    }
    if (fields & kFontStyle) {
        m.setFontWeight(format.style.bold ? QFont::Bold : QFont::Normal);
        m.setFontItalic(format.style.italic);
        m.setFontUnderline(format.style.underline);
        m.setFontStrikeOut(format.style.strikeout);
    }
    c.mergeCharFormat(m);
}

// --- State and events --------------------------------------------------------

bool RichEditor::isModified() const {
    return document()->isModified();
}

void RichEditor::setModified(bool modified) {
    document()->setModified(modified);
    if (!modified) {
        ownWriting_ = false;
    }
}

bool RichEditor::holdsOwnWriting() const {
    return ownWriting_ && !document()->isEmpty();
}

void RichEditor::restoreDefaultFormat() {
    setFont(fontOf(initialDefaultFormat()));
    QPalette p = palette();
    p.setColor(QPalette::Text, Qt::black);
    setPalette(p);
    setCurrentCharFormat(QTextCharFormat());
    // The 格式 bar shows the new format now, not when the pupil types.
    emit selectionStateChanged();
}

void RichEditor::takeFocus() {
    if (isVisible() && isEnabled()) {
        setFocus();
    }
}

bool RichEditor::event(QEvent* e) {
    // Del belongs to the 删除 command, which deletes the selection only.
    if (e->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            e->ignore();
            return true;
        }
    }
    return QTextEdit::event(e);
}

void RichEditor::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & Qt::ShiftModifier)) {
        QKeyEvent plain(e->type(), e->key(), e->modifiers() & ~Qt::ShiftModifier, e->text(),
                        e->isAutoRepeat(), static_cast<ushort>(e->count()));
        QTextEdit::keyPressEvent(&plain);
        e->setAccepted(plain.isAccepted());
        return;
    }
    QTextEdit::keyPressEvent(e);
}

void RichEditor::contextMenuEvent(QContextMenuEvent* e) {
    if (contextMenu_ == nullptr) {
        QTextEdit::contextMenuEvent(e);
        return;
    }
    contextMenu_->exec(e->globalPos());
}

// --- Drops -------------------------------------------------------------------

QString RichEditor::droppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) {
        return {};
    }
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile()) {
            return url.toLocalFile();
        }
    }
    return {};
}

// A file from the file manager is opened, as every editor does, instead of
// writing its file:// address into the essay; text and web addresses are
// inserted as the widget inserts them.
void RichEditor::dragEnterEvent(QDragEnterEvent* e) {
    if (droppedFile(e->mimeData()).isEmpty()) {
        QTextEdit::dragEnterEvent(e);
        return;
    }
    e->acceptProposedAction();
}

void RichEditor::dragMoveEvent(QDragMoveEvent* e) {
    if (droppedFile(e->mimeData()).isEmpty()) {
        QTextEdit::dragMoveEvent(e);
        return;
    }
    e->acceptProposedAction();
}

void RichEditor::dropEvent(QDropEvent* e) {
    const QString file = droppedFile(e->mimeData());
    if (file.isEmpty()) {
        QTextEdit::dropEvent(e);
        return;
    }
    e->acceptProposedAction();
    emit fileDropped(file);
}

} // namespace pelora
