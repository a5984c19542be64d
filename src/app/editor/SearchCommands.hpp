// The find and replace commands: showing and closing the two bars
// (`FindMenuItemClick`, `FindCloseClick`, `ReplaceCloseClick`) and running
// the search engine from them (`FindNextBtnClick`, `FindNextMenuItemClick`,
// `ReplaceBtnClick`, `AllReplaceBtnClick`). A failed search beeps and shows
// "找不到“…”" through the Prompter.
#pragma once

#include <QObject>
#include <QString>

#include "core/editor/TextSearch.hpp"

class QAction;
class QWidget;

namespace pelora {

class FindBar;
class ReplaceBar;
class RichEditor;

struct SearchBars {
    FindBar* findBar = nullptr;
    QWidget* findPanel = nullptr; // what is shown and hidden
    QAction* findItem = nullptr;  // the two-state 查找 item, Tag 1
    ReplaceBar* replaceBar = nullptr;
    QWidget* replacePanel = nullptr;
    QAction* replaceItem = nullptr; // the two-state 替换 item, Tag 2
};

class SearchCommands : public QObject {
    Q_OBJECT
public:
    // `owner` and `caption` are those of the not-found message box.
    SearchCommands(RichEditor* editor, const SearchBars& bars, QWidget* owner, const QString& caption,
                   QObject* parent = nullptr);

    // `tag` 1 is 查找, 2 替换; the item's down state has already changed.
    void findMenuItemClick(int tag);
    void findCloseClick();
    void replaceCloseClick();
    void findNextBtnClick();
    void findNextMenuItemClick();
    void replaceBtnClick();
    void allReplaceBtnClick();

    const TextSearch& engine() const { return search_; }

private:
    class Feedback;
    void runFindBar();

    RichEditor* editor_;
    SearchBars bars_;
    QWidget* owner_;
    QString caption_;
    TextSearch search_;
};

} // namespace pelora
