// The find and replace commands: showing and closing the two bars
// (`FindMenuItemClick`, `FindCloseClick`, `ReplaceCloseClick`) and running
// the search engine from them (`FindNextBtnClick`, `FindNextMenuItemClick`,
// `ReplaceBtnClick`, `AllReplaceBtnClick`). A failed search beeps and shows
// "找不到“…”" through the Prompter. A search started in a bar leaves the
// focus there; Esc in a bar returns it to the editor. The two bars are
// made when first needed (shown, or read by F3), inside their panels.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "core/editor/TextSearch.hpp"

class QAction;
class QMenu;
class QWidget;

namespace pelora {

class FindBar;
class ReplaceBar;
class RichEditor;

struct SearchBars {
    QWidget* findPanel = nullptr; // what is shown and hidden
    QAction* findItem = nullptr;  // the two-state 查找 item
    QWidget* replacePanel = nullptr;
    QAction* replaceItem = nullptr; // the two-state 替换 item
};

class SearchCommands : public QObject {
    Q_OBJECT
public:
    // `owner` and `caption` are those of the not-found message box.
    SearchCommands(RichEditor* editor, const SearchBars& bars, QWidget* owner, const QString& caption,
                   QObject* parent = nullptr);

    enum class Bar { Find, Replace };
    // The 查找 or 替换 item was pressed; its down state has already changed.
    void toggleBar(Bar bar);
    void closeFindBar();
    void closeReplaceBar();
    void findFromBar();
    void findNext();
    void replaceOnce();
    void replaceAll();

    const TextSearch& engine() const { return search_; }

    // The bars, made on the first call.
    FindBar* findBar();
    ReplaceBar* replaceBar();
    // The right-button menu of the bars' text boxes.
    void setTextMenu(QMenu* menu);

private:
    class Feedback;
    void runFindBar();
    // Runs a search of a bar and gives the focus back to the control of
    // that bar that had it.
    void keepingFocus(void (SearchCommands::*search)());
    void makeBars();

    RichEditor* editor_;
    SearchBars bars_;
    FindBar* findBar_ = nullptr;
    ReplaceBar* replaceBar_ = nullptr;
    QMenu* textMenu_ = nullptr;
    QWidget* owner_;
    QString caption_;
    TextSearch search_;
    // A message box was shown by the search that runs; the focus goes back
    // to the bar once the window is active again (focusReturn_).
    bool messageShown_ = false;
    QPointer<QObject> focusReturn_;
};

} // namespace pelora
