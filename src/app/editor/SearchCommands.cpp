#include "app/editor/SearchCommands.hpp"

#include <QAction>

#include "app/editor/FindBar.hpp"
#include "app/editor/ReplaceBar.hpp"
#include "app/editor/RichEditor.hpp"
#include "app/shell/Prompter.hpp"

namespace pelora {

class SearchCommands::Feedback : public SearchFeedback {
public:
    Feedback(QWidget* owner, const QString& caption) : owner_(owner), caption_(caption) {}
    void notFound(const std::string& message) override {
        Prompter::current().beep();
        Prompter::current().message(owner_, caption_, QString::fromStdString(message),
                                    Prompter::Icon::Information);
    }

private:
    QWidget* owner_;
    QString caption_;
};

SearchCommands::SearchCommands(RichEditor* editor, const SearchBars& bars, QWidget* owner,
                               const QString& caption, QObject* parent)
    : QObject(parent), editor_(editor), bars_(bars), owner_(owner), caption_(caption) {
    connect(bars_.findBar, &FindBar::findNextClicked, this, &SearchCommands::findNextBtnClick);
    connect(bars_.findBar, &FindBar::closeClicked, this, &SearchCommands::findCloseClick);
    connect(bars_.replaceBar, &ReplaceBar::replaceClicked, this, &SearchCommands::replaceBtnClick);
    connect(bars_.replaceBar, &ReplaceBar::allReplaceClicked, this, &SearchCommands::allReplaceBtnClick);
    connect(bars_.replaceBar, &ReplaceBar::closeClicked, this, &SearchCommands::replaceCloseClick);
}

void SearchCommands::findMenuItemClick(int tag) {
    QAction* item = tag == 1 ? bars_.findItem : bars_.replaceItem;
    if (!item->isChecked()) {
        tag == 1 ? findCloseClick() : replaceCloseClick();
        return;
    }
    if (tag == 1) {
        replaceCloseClick();
        bars_.findPanel->show();
        bars_.findBar->focusText();
    } else {
        findCloseClick();
        bars_.replacePanel->show();
        bars_.replaceBar->focusText();
    }
}

void SearchCommands::findCloseClick() {
    bars_.findItem->setChecked(false);
    bars_.findPanel->hide();
}

void SearchCommands::replaceCloseClick() {
    bars_.replaceItem->setChecked(false);
    bars_.replacePanel->hide();
}

void SearchCommands::runFindBar() {
    const std::string find = bars_.findBar->findText();
    if (find.empty()) {
        return;
    }
    SearchOptions options = bars_.findBar->options();
    Feedback feedback(owner_, caption_);
    search_.findNextOccurrence(*editor_, find, {}, options, feedback);
    bars_.findBar->setOptions(options);
}

void SearchCommands::findNextBtnClick() {
    runFindBar();
}

// F3 uses the find bar's text and boxes, shown or not.
void SearchCommands::findNextMenuItemClick() {
    runFindBar();
}

void SearchCommands::replaceBtnClick() {
    const std::string find = bars_.replaceBar->findText();
    if (find.empty()) {
        return;
    }
    SearchOptions options = bars_.replaceBar->options();
    Feedback feedback(owner_, caption_);
    search_.findNextOccurrence(*editor_, find, bars_.replaceBar->replaceText(), options, feedback);
    bars_.replaceBar->setOptions(options);
}

void SearchCommands::allReplaceBtnClick() {
    const std::string find = bars_.replaceBar->findText();
    if (find.empty()) {
        return;
    }
    SearchOptions options = bars_.replaceBar->options();
    Feedback feedback(owner_, caption_);
    search_.replaceAll(*editor_, find, bars_.replaceBar->replaceText(), options, feedback);
    bars_.replaceBar->setOptions(options);
}

} // namespace pelora
