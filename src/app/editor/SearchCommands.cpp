#include "app/editor/SearchCommands.hpp"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "app/editor/FindBar.hpp"
#include "app/editor/ReplaceBar.hpp"
#include "app/editor/RichEditor.hpp"
#include "app/shell/Prompter.hpp"

namespace pelora {

namespace {

// Gives `target` the focus again when its window is next activated, once.
// After a message box a window manager activates the window only once the
// box has gone, and Qt then hands the focus to whatever it finds; this
// comes after that.
class FocusOnActivation : public QObject {
public:
    explicit FocusOnActivation(QWidget* target) : QObject(target), target_(target) {
        target->window()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, target_, [target = target_] {
                if (target->isVisible() && target->isEnabled()) {
                    target->setFocus(Qt::ActiveWindowFocusReason);
                }
            });
            deleteLater();
        }
        return false;
    }

private:
    QWidget* target_;
};

} // namespace

class SearchCommands::Feedback : public SearchFeedback {
public:
    Feedback(QWidget* owner, const QString& caption, bool& shown)
        : owner_(owner), caption_(caption), shown_(shown) {}
    void notFound(const std::string& message) override {
        shown_ = true;
        Prompter::current().beep();
        Prompter::current().message(owner_, caption_, QString::fromStdString(message),
                                    Prompter::Icon::Information);
    }

private:
    QWidget* owner_;
    QString caption_;
    bool& shown_;
};

SearchCommands::SearchCommands(RichEditor* editor, const SearchBars& bars, QWidget* owner,
                               const QString& caption, QObject* parent)
    : QObject(parent), editor_(editor), bars_(bars), owner_(owner), caption_(caption) {}

void SearchCommands::makeBars() {
    if (findBar_ != nullptr) {
        return;
    }
    auto embed = [](QWidget* panel, QWidget* bar) {
        auto* layout = new QVBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(bar);
    };
    findBar_ = new FindBar(bars_.findPanel);
    embed(bars_.findPanel, findBar_);
    replaceBar_ = new ReplaceBar(bars_.replacePanel);
    embed(bars_.replacePanel, replaceBar_);
    if (textMenu_ != nullptr) {
        findBar_->setTextMenu(textMenu_);
        replaceBar_->setTextMenu(textMenu_);
    }
    connect(findBar_, &FindBar::findNextClicked, this,
            [this] { keepingFocus(&SearchCommands::findFromBar); });
    connect(findBar_, &FindBar::closeClicked, this, &SearchCommands::closeFindBar);
    connect(replaceBar_, &ReplaceBar::replaceClicked, this,
            [this] { keepingFocus(&SearchCommands::replaceOnce); });
    connect(replaceBar_, &ReplaceBar::allReplaceClicked, this,
            [this] { keepingFocus(&SearchCommands::replaceAll); });
    connect(replaceBar_, &ReplaceBar::closeClicked, this, &SearchCommands::closeReplaceBar);
    // Esc in a bar closes it and goes back to the editor.
    const auto closeOnEscape = [this](QWidget* bar, void (SearchCommands::*close)()) {
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), bar, nullptr, nullptr,
                                     Qt::WidgetWithChildrenShortcut);
        connect(escape, &QShortcut::activated, this, [this, close] {
            (this->*close)();
            editor_->takeFocus();
        });
    };
    closeOnEscape(findBar_, &SearchCommands::closeFindBar);
    closeOnEscape(replaceBar_, &SearchCommands::closeReplaceBar);
}

FindBar* SearchCommands::findBar() {
    makeBars();
    return findBar_;
}

ReplaceBar* SearchCommands::replaceBar() {
    makeBars();
    return replaceBar_;
}

void SearchCommands::setTextMenu(QMenu* menu) {
    textMenu_ = menu;
    if (findBar_ != nullptr) {
        findBar_->setTextMenu(menu);
        replaceBar_->setTextMenu(menu);
    }
}

void SearchCommands::keepingFocus(void (SearchCommands::*search)()) {
    // The search gives the editor the focus; a search started in a bar
    // leaves it where it was (the box Enter was pressed in, or the button),
    // the match selected and shown. A second Enter then finds the next
    // match instead of typing a line break over the selected one.
    const QPointer<QWidget> before = QApplication::focusWidget();
    (this->*search)();
    const bool inBar =
        before != nullptr && (findBar()->isAncestorOf(before) || replaceBar()->isAncestorOf(before));
    if (inBar && before->isVisible() && before->isEnabled()) {
        before->setFocus();
        // A message box was shown (nothing found) and the window is not
        // active yet: the window manager gives it back later.
        if (messageShown_ && !before->isActiveWindow()) {
            delete focusReturn_;
            focusReturn_ = new FocusOnActivation(before);
        }
    }
    messageShown_ = false;
}

void SearchCommands::toggleBar(Bar bar) {
    // Made before their panel is shown, so that they show with it.
    makeBars();
    QAction* item = bar == Bar::Find ? bars_.findItem : bars_.replaceItem;
    if (!item->isChecked()) {
        bar == Bar::Find ? closeFindBar() : closeReplaceBar();
        return;
    }
    if (bar == Bar::Find) {
        closeReplaceBar();
        bars_.findPanel->show();
        findBar()->focusText();
    } else {
        closeFindBar();
        bars_.replacePanel->show();
        replaceBar()->focusText();
    }
}

void SearchCommands::closeFindBar() {
    bars_.findItem->setChecked(false);
    bars_.findPanel->hide();
}

void SearchCommands::closeReplaceBar() {
    bars_.replaceItem->setChecked(false);
    bars_.replacePanel->hide();
}

void SearchCommands::runFindBar() {
    const std::string find = findBar()->findText();
    if (find.empty()) {
        return;
    }
    SearchOptions options = findBar()->options();
    Feedback feedback(owner_, caption_, messageShown_);
    search_.findNextOccurrence(*editor_, find, {}, options, feedback);
    findBar()->setOptions(options);
}

void SearchCommands::findFromBar() {
    runFindBar();
}

// F3 uses the find bar's text and boxes, shown or not.
void SearchCommands::findNext() {
    runFindBar();
}

void SearchCommands::replaceOnce() {
    const std::string find = replaceBar()->findText();
    if (find.empty()) {
        return;
    }
    SearchOptions options = replaceBar()->options();
    Feedback feedback(owner_, caption_, messageShown_);
    search_.findNextOccurrence(*editor_, find, replaceBar()->replaceText(), options, feedback);
    replaceBar()->setOptions(options);
}

void SearchCommands::replaceAll() {
    const std::string find = replaceBar()->findText();
    if (find.empty()) {
        return;
    }
    const Selection selection = editor_->selection();
    const bool inSelection = replaceBar()->inSelection();
    const int count =
        replaceEveryMatch(*editor_, find, replaceBar()->replaceText(), inSelection ? selection.start() : 0,
                          inSelection ? selection.end() : editor_->textLength(), replaceBar()->options());
    if (count == 0) {
        Prompter::current().beep();
    }
    Prompter::current().message(owner_, caption_,
                                QString::fromStdString(replaceEveryMatchReport(count, find)),
                                Prompter::Icon::Information);
}

} // namespace pelora
