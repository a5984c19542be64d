// The main window's editor commands wired to the classes that carry them
// (EditActions, SearchCommands, FormatToolBar, TemplateChooser) and the
// right-button menus.
#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/MainWindow.hpp"
#include "app/catalogue/SelectorPanel.hpp"
#include "app/catalogue/TemplateChooser.hpp"
#include "app/commands/CommandLayout.hpp"
#include "app/commands/CommandTable.hpp"
#include "app/commands/EditActions.hpp"
#include "app/editor/FindBar.hpp"
#include "app/editor/FormatToolBar.hpp"
#include "app/editor/ReplaceBar.hpp"
#include "app/editor/RichEditor.hpp"
#include "app/editor/SearchCommands.hpp"
#include "app/shell/AboutDialog.hpp"

namespace pelora {

void MainWindow::setupEditorCommands() {
    const CommandTable& c = *commands_;
    formatBar_->attach(editor_);
    connect(formatBar_, &FormatToolBar::caretPositionChanged, this,
            [this](const QString& text) { setStatusText(1, text); });
    formatBar_->synchronise();

    editActions_ = new EditActions(editor_,
                                   {c.action(Command::Undo), c.action(Command::Cut), c.action(Command::Copy),
                                    c.action(Command::Paste), c.action(Command::Delete),
                                    c.action(Command::SelectAll), c.action(Command::Redo)},
                                   this);

    search_ = new SearchCommands(
        editor_, {findPanel_, c.action(Command::Find), replacePanel_, c.action(Command::Replace)}, this,
        appTitle_, this);
    connect(c.action(Command::Find), &QAction::triggered, search_,
            [this] { search_->toggleBar(SearchCommands::Bar::Find); });
    connect(c.action(Command::Replace), &QAction::triggered, search_,
            [this] { search_->toggleBar(SearchCommands::Bar::Replace); });
    connect(c.action(Command::FindNext), &QAction::triggered, search_, &SearchCommands::findNext);
    connect(c.action(Command::Font), &QAction::triggered, formatBar_, &FormatToolBar::showFontDialog);

    templates_ = new TemplateChooser(library_, editor_,
                                     {templatePanel_->genreBox(), templatePanel_->themeBox(),
                                      templatePanel_->categoryBox(), templateList_},
                                     appTitle_, this);
    connect(this, &MainWindow::templateChosen, templates_, &TemplateChooser::chooseTemplate);

    // The editor's right-button menu and the one of the bars' text boxes.
    editorMenu_ = makeContextMenu(this, c, ContextMenu::Editor);
    editor_->setContextMenu(editorMenu_);
    textBoxMenu_ = makeContextMenu(this, c, ContextMenu::TextBox);
    search_->setTextMenu(textBoxMenu_);
}

FindBar* MainWindow::findBar() const {
    return search_->findBar();
}

ReplaceBar* MainWindow::replaceBar() const {
    return search_->replaceBar();
}

QTextEdit* MainWindow::editor() const {
    return editor_;
}

void MainWindow::showAbout() {
    AboutDialog about(appTitle_, this);
    about.exec();
}

} // namespace pelora
