#include "app/essay/EssayCountPanel.hpp"

#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include "core/editor/EditorModel.hpp"

namespace pelora {
namespace {

// The green of a reached target, readable on the status bar's grey.
const QColor kReachedColour(0x1a, 0x7f, 0x37);

// The count follows the text a moment later: a burst of typing is counted
// once, and a text just opened is painted before the whole of it is
// counted (and its GBK mirror made).
constexpr int kRecountDelayMs = 50;

// A change this large (units removed and added: a text opened, a long
// paste) takes a while to count; the panel says so until it has counted,
// instead of showing the count of the text that was there before.
constexpr int kLargeChange = 100'000;

} // namespace

EssayCountPanel::EssayCountPanel(QTextEdit& widget, EditorModel& editor, QWidget* parent)
    : QLabel(parent), editor_(editor) {
    setObjectName(QStringLiteral("EssayCountPanel"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setToolTip(QStringLiteral("作文的字数：汉字、标点，一串字母或数字算一个"));
    normalColour_ = palette().color(QPalette::WindowText);
    connect(&widget, &QTextEdit::textChanged, this, &EssayCountPanel::queueRecount);
    connect(widget.document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (removed + added >= kLargeChange) {
            showCounting();
        }
    });
    recount();
}

QString EssayCountPanel::panelText(int count, int target) {
    if (target > 0) {
        return QStringLiteral("字数：%1 / %2").arg(count).arg(target);
    }
    return QStringLiteral("字数：%1").arg(count);
}

void EssayCountPanel::setTarget(int target) {
    target_ = target > 0 ? target : 0;
    refresh();
}

void EssayCountPanel::queueRecount() {
    if (!queued_) {
        queued_ = true;
        QTimer::singleShot(kRecountDelayMs, this, [this] {
            if (queued_) {
                recount();
            }
        });
    }
}

void EssayCountPanel::recount() {
    queued_ = false;
    count_ = countEssay(editor_.textView(0, editor_.textLength()));
    refresh();
}

void EssayCountPanel::showCounting() {
    setText(kCountingText.toString());
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, normalColour_);
    setPalette(colours);
}

void EssayCountPanel::refresh() {
    setText(panelText(count_.essayCount(), target_));
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, targetReached() ? kReachedColour : normalColour_);
    setPalette(colours);
}

} // namespace pelora
