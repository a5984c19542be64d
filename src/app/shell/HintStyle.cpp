#include "app/shell/HintStyle.hpp"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QStyleOption>
#include <QToolTip>
#include <QWidget>

namespace pelora {
namespace {

// Qt's hint window is a private label class; it is known by its class name.
bool isHintWindow(const QWidget* widget) {
    return widget != nullptr && widget->inherits("QTipLabel");
}

} // namespace

HintStyle::HintStyle(const QString& baseKey, int moveOnMs) : QProxyStyle(baseKey), moveOnMs_(moveOnMs) {}

int HintStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const {
    switch (hint) {
    case SH_ToolTip_WakeUpDelay:
        return kWakeUpMs;
    case SH_ToolTip_FallAsleepDelay:
        return moveOnMs_;
    case SH_ToolTipLabel_Opacity:
        return 255;
    case SH_ToolTip_Mask:
        return 0;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

int HintStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    if (metric == PM_ToolTipLabelFrameWidth) {
        // The hint window keeps one pixel more than this round its text.
        return kBorderWidth + kPadding - 1;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void HintStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
    if (element != PE_PanelTipLabel) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QRect all = option->rect;
    painter->save();
    painter->fillRect(all, kBorder);
    painter->fillRect(all.adjusted(kBorderWidth, kBorderWidth, -kBorderWidth, -kBorderWidth), kPaper);
    painter->fillRect(QRect(all.left(), all.top(), kBandWidth, all.height()), kBand);
    painter->restore();
}

void HintStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    if (isHintWindow(widget)) {
        widget->setMaximumWidth(kMaxWidth);
        // The band is wider than the border the label keeps on every side.
        widget->setContentsMargins(kBandWidth - kBorderWidth, 0, 0, 0);
        widget->installEventFilter(this);
    }
}

bool HintStyle::eventFilter(QObject* watched, QEvent* event) {
    // Qt sizes the hint window for its text on one line, unless the text is
    // rich, and the maximum width then cuts a long hint off. A hint that
    // does not fit is wrapped at the maximum width instead (Qt sizes and
    // then places the window; a hidden one gets its size when shown).
    if (event->type() == QEvent::Resize) {
        auto* tip = qobject_cast<QLabel*>(watched);
        if (tip != nullptr && !tip->wordWrap() && tip->sizeHint().width() > tip->width()) {
            tip->setWordWrap(true);
            const int width = tip->maximumWidth();
            tip->resize(width, tip->heightForWidth(width));
        }
    }
    return QProxyStyle::eventFilter(watched, event);
}

void HintStyle::installOn(QApplication& app, int moveOnMs) {
    // The base is the style the platform chose, not a proxy installed before.
    QStyle* current = app.style();
    auto* proxy = qobject_cast<QProxyStyle*>(current);
    const QString baseKey =
        proxy != nullptr && proxy->baseStyle() != nullptr ? proxy->baseStyle()->name() : current->name();
    app.setStyle(new HintStyle(baseKey, moveOnMs));
    QPalette hints = QToolTip::palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        hints.setColor(group, QPalette::ToolTipBase, kPaper);
        hints.setColor(group, QPalette::ToolTipText, kInk);
        hints.setColor(group, QPalette::Window, kPaper);
        hints.setColor(group, QPalette::WindowText, kInk);
    }
    QToolTip::setPalette(hints);
}

void setHint(QWidget* widget, const QString& hint) {
    widget->setToolTip(hint);
    widget->setStatusTip(hint);
    widget->setToolTipDuration(HintStyle::kShowMs);
}

} // namespace pelora
