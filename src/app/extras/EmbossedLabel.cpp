#include "app/extras/EmbossedLabel.hpp"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace pelora {
namespace {

// The shadow lies one pixel right of and below the text.
constexpr int kShadowOffset = 1;

int ceilToInt(qreal value) {
    return static_cast<int>(std::ceil(value));
}

} // namespace

EmbossedLabel::EmbossedLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    document_.setDocumentMargin(0);
    document_.setUndoRedoEnabled(false);
}

EmbossedLabel::EmbossedLabel(const QString& text, QWidget* parent) : EmbossedLabel(parent) {
    setText(text);
}

void EmbossedLabel::setShadowColor(const QColor& color) {
    shadow_ = color;
    update();
}

void EmbossedLabel::setLineHeight(int pixels) {
    lineHeight_ = std::max(0, pixels);
    updateGeometry();
    update();
}

QTextDocument& EmbossedLabel::layoutFor(int width) const {
    // The font first: text laid out in any other font would be laid out
    // twice, and the other font looked up for nothing.
    if (document_.defaultFont() != font()) {
        document_.setDefaultFont(font());
    }
    if (laidOut_ != text() || laidOutLineHeight_ != lineHeight_) {
        laidOut_ = text();
        laidOutLineHeight_ = lineHeight_;
        document_.setPlainText(laidOut_);
        if (lineHeight_ > 0) {
            QTextCursor all(&document_);
            all.select(QTextCursor::Document);
            QTextBlockFormat spacing;
            spacing.setLineHeight(lineHeight_, QTextBlockFormat::FixedHeight);
            all.mergeBlockFormat(spacing);
        }
    }
    QTextOption option = document_.defaultTextOption();
    // A long word without spaces (a typed name) wraps too, rather than
    // being cut off.
    const auto wrap = wordWrap() ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap;
    const Qt::Alignment across = alignment() & Qt::AlignHorizontal_Mask;
    if (option.wrapMode() != wrap || option.alignment() != across) {
        option.setWrapMode(wrap);
        option.setAlignment(across);
        document_.setDefaultTextOption(option);
    }
    const qreal textWidth = width >= 0 ? width : -1;
    if (document_.textWidth() != textWidth) {
        document_.setTextWidth(textWidth);
    }
    return document_;
}

int EmbossedLabel::heightForWidth(int width) const {
    const QMargins m = contentsMargins();
    const int inner = std::max(0, width - m.left() - m.right() - kShadowOffset);
    return ceilToInt(layoutFor(inner).size().height()) + kShadowOffset + m.top() + m.bottom();
}

QSize EmbossedLabel::sizeHint() const {
    const QMargins m = contentsMargins();
    QTextDocument& d = layoutFor(-1);
    return {ceilToInt(d.idealWidth()) + kShadowOffset + m.left() + m.right(),
            ceilToInt(d.size().height()) + kShadowOffset + m.top() + m.bottom()};
}

QSize EmbossedLabel::minimumSizeHint() const {
    if (!wordWrap()) {
        return sizeHint();
    }
    // Wrapped text can narrow down to a few characters; its height then
    // follows the width (heightForWidth). The least height is that of the
    // unwrapped lines, as for QLabel: the height wrapped at the narrow width
    // would make a scroll area keep pages of empty paper below the text.
    return {fontMetrics().averageCharWidth() * 8, sizeHint().height()};
}

void EmbossedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.setClipRect(area);
    QTextDocument& doc = layoutFor(area.width() - kShadowOffset);

    QAbstractTextDocumentLayout::PaintContext back;
    back.palette = palette();
    back.palette.setColor(QPalette::Text, shadow_);
    painter.save();
    painter.translate(area.topLeft() + QPoint(kShadowOffset, kShadowOffset));
    doc.documentLayout()->draw(&painter, back);
    painter.restore();

    QAbstractTextDocumentLayout::PaintContext front;
    front.palette = palette();
    front.palette.setColor(
        QPalette::Text,
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    if (hasSelectedText()) {
        QAbstractTextDocumentLayout::Selection selection;
        selection.cursor = QTextCursor(&doc);
        selection.cursor.setPosition(selectionStart());
        selection.cursor.setPosition(selectionStart() + static_cast<int>(selectedText().size()),
                                     QTextCursor::KeepAnchor);
        selection.format.setBackground(palette().highlight());
        selection.format.setForeground(palette().highlightedText());
        front.selections.append(selection);
    }
    painter.translate(area.topLeft());
    doc.documentLayout()->draw(&painter, front);
}

} // namespace pelora
