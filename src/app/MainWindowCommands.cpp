// The main window's command table: the menus, tool bars and right-button
// menus, and the editor's commands wired to the classes that carry them
// (EditActions, SearchCommands, FormatToolBar, TemplateChooser).
#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/MainWindow.hpp"
#include "app/commands/CommandTable.hpp"
#include "app/commands/EditActions.hpp"
#include "app/editor/FindBar.hpp"
#include "app/editor/FormatToolBar.hpp"
#include "app/editor/ReplaceBar.hpp"
#include "app/editor/RichEditor.hpp"
#include "app/editor/SearchCommands.hpp"
#include "app/editor/TemplateChooser.hpp"
#include "app/shell/AboutDialog.hpp"

namespace pelora {
namespace {

QMenu* addMenu(QMenuBar* bar, const QString& caption, const char* name) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

} // namespace

void MainWindow::setupFileActions() {
    CommandTable& c = *commands_;
    QMenu* file = addMenu(menuBar(), QStringLiteral("文件(&F)"), "FileMenu");
    file->addAction(c.newMenuItem);
    file->addAction(c.openMenuItem);
    file->addSeparator();
    file->addAction(c.saveMenuItem);
    file->addAction(c.saveAsMenuItem);
    file->addSeparator();
    file->addAction(c.printMenuItem);
    file->addSeparator();
    file->addMenu(c.reOpenMenuItem);
    file->addSeparator();
    file->addAction(c.exitMenuItem);
    connect(c.exitMenuItem, &QAction::triggered, this, &QWidget::close);
}

void MainWindow::setupEditActions() {
    CommandTable& c = *commands_;
    QMenu* edit = addMenu(menuBar(), QStringLiteral("编辑(&E)"), "EditMenu");
    edit->addAction(c.undoMenuItem);
    edit->addSeparator();
    edit->addAction(c.cutMenuItem);
    edit->addAction(c.copyMenuItem);
    edit->addAction(c.pasteMenuItem);
    edit->addAction(c.deleteMenuItem);
    edit->addSeparator();
    edit->addAction(c.selAllMenuItem);
    edit->addMenu(c.dateTimeSubMenuItem);
    edit->addSeparator();
    edit->addAction(c.findMenuItem);
    edit->addAction(c.findNextMenuItem);
    edit->addAction(c.replaceMenuItem);
    edit->addSeparator();
    edit->addAction(c.fontMenuItem);

    // The handlers' objects are made with the editor (setupEditorCommands).
    for (QAction* item : {c.findMenuItem, c.replaceMenuItem}) {
        connect(item, &QAction::triggered, this,
                [this, item] { search_->findMenuItemClick(item->data().toInt()); });
    }
    connect(c.findNextMenuItem, &QAction::triggered, this, [this] { search_->findNextMenuItemClick(); });
    connect(c.fontMenuItem, &QAction::triggered, this, [this] { formatBar_->fontMenuItemClick(); });
}

void MainWindow::setupToolsActions() {
    CommandTable& c = *commands_;
    QMenu* tools = addMenu(menuBar(), QStringLiteral("工具(&T)"), "ToolsMenu");
    tools->addMenu(c.gbBig5MenuItem);
    tools->addMenu(c.writeTools);
    tools->addAction(c.loveHerMenuItem);
    for (QAction* a : {c.tangShi, c.songCi, c.yuanQu, c.mingYan, c.chengYuMenuItem, c.ciHui}) {
        toolsBar_->addAction(a);
    }
}

void MainWindow::setupHelpActions() {
    CommandTable& c = *commands_;
    QMenu* help = addMenu(menuBar(), QStringLiteral("帮助(&H)"), "HelpMenu");
    help->addAction(c.helpMenuItem);
    help->addSeparator();
    help->addAction(c.dayTipMenuItem);
    help->addSeparator();
    help->addAction(c.updateMenuItem);
    help->addAction(c.vyHomePage);
    help->addAction(c.contactMenuItem);
    help->addSeparator();
    help->addAction(c.aboutMenuItem);
    connect(c.aboutMenuItem, &QAction::triggered, this, &MainWindow::aboutMenuItemClick);
}

void MainWindow::setupCommonBar() {
    CommandTable& c = *commands_;
    // Small pictures, so that 常用 and 格式 share their row.
    setIconSize(QSize(16, 16));
    QToolBar* bar = commonBar_;
    bar->addAction(c.newMenuItem);
    bar->addAction(c.openMenuItem);
    bar->addAction(c.saveMenuItem);
    bar->addSeparator();
    bar->addAction(c.printMenuItem);
    bar->addAction(c.gb2Big5Convert);
    if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(c.gb2Big5Convert))) {
        button->setPopupMode(QToolButton::InstantPopup);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    bar->addSeparator();
    bar->addAction(c.findMenuItem);
    bar->addAction(c.replaceMenuItem);
    bar->addSeparator();
    bar->addAction(c.copyMenuItem);
    bar->addAction(c.pasteMenuItem);
    bar->addSeparator();
    bar->addAction(c.undoMenuItem);
    bar->addSeparator();
    bar->addAction(c.vyHomePage);
    bar->addAction(c.cutMenuItem);
    bar->addAction(c.loveHerMenuItem);
}

void MainWindow::setupEditorCommands() {
    CommandTable& c = *commands_;
    formatBar_->attach(plrw_);
    connect(formatBar_, &FormatToolBar::caretPositionChanged, this,
            [this](const QString& text) { setStatusText(1, text); });
    formatBar_->synchronise();

    editActions_ = new EditActions(
        plrw_,
        {c.undoMenuItem, c.cutMenuItem, c.copyMenuItem, c.pasteMenuItem, c.deleteMenuItem, c.selAllMenuItem},
        this);

    auto embed = [](QWidget* panel, QWidget* bar) {
        auto* layout = new QVBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(bar);
    };
    findBar_ = new FindBar(findPanel_);
    embed(findPanel_, findBar_);
    replaceBar_ = new ReplaceBar(replacePanel_);
    embed(replacePanel_, replaceBar_);
    search_ = new SearchCommands(
        plrw_, {findBar_, findPanel_, c.findMenuItem, replaceBar_, replacePanel_, c.replaceMenuItem}, this,
        appTitle_, this);

    templates_ = new TemplateChooser(loveZW_, plrw_, {zwtc_, zwzt_, zwfl_, zwmb_}, appTitle_, this);
    connect(this, &MainWindow::templateChosen, templates_, &TemplateChooser::zwmbClick);

    // The editor's right-button menu and the one of the bars' text boxes.
    plrwPopMenu_ = new QMenu(this);
    plrwPopMenu_->setObjectName(QStringLiteral("PLRWPopMenu"));
    plrwPopMenu_->addAction(c.undoMenuItem);
    plrwPopMenu_->addSeparator();
    plrwPopMenu_->addAction(c.cutMenuItem);
    plrwPopMenu_->addAction(c.copyMenuItem);
    plrwPopMenu_->addAction(c.pasteMenuItem);
    plrwPopMenu_->addSeparator();
    plrwPopMenu_->addAction(c.deleteMenuItem);
    plrwPopMenu_->addAction(c.selAllMenuItem);
    plrwPopMenu_->addSeparator();
    plrwPopMenu_->addAction(c.findMenuItem);
    plrwPopMenu_->addAction(c.findNextMenuItem);
    plrwPopMenu_->addAction(c.replaceMenuItem);
    plrwPopMenu_->addSeparator();
    plrwPopMenu_->addAction(c.loveHerMenuItem);
    plrwPopMenu_->addSeparator();
    plrwPopMenu_->addMenu(c.gbBig5MenuItem);
    plrwPopMenu_->addMenu(c.writeTools);
    plrw_->setContextMenu(plrwPopMenu_);

    editorPopupMenu_ = new QMenu(this);
    editorPopupMenu_->setObjectName(QStringLiteral("EditorPopupMenu"));
    editorPopupMenu_->addAction(c.undoMenuItem);
    editorPopupMenu_->addSeparator();
    editorPopupMenu_->addAction(c.cutMenuItem);
    editorPopupMenu_->addAction(c.copyMenuItem);
    editorPopupMenu_->addAction(c.pasteMenuItem);
    editorPopupMenu_->addAction(c.deleteMenuItem);
    editorPopupMenu_->addSeparator();
    editorPopupMenu_->addAction(c.selAllMenuItem);
    findBar_->setTextMenu(editorPopupMenu_);
    replaceBar_->setTextMenu(editorPopupMenu_);
}

QTextEdit* MainWindow::editor() const {
    return plrw_;
}

void MainWindow::aboutMenuItemClick() {
    AboutDialog about(appTitle_, this);
    about.exec();
}

} // namespace pelora
