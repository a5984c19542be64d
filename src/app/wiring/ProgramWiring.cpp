#include "app/wiring/ProgramWiring.hpp"

#include <QAction>
#include <QPushButton>
#include <QStatusBar>
#include <functional>

#include "app/MainWindow.hpp"
#include "app/catalogue/SelectorPanel.hpp"
#include "app/commands/CommandTable.hpp"
#include "app/commands/ReadingCommand.hpp"
#include "app/compose/WizardDialog.hpp"
#include "app/document/DocumentActions.hpp"
#include "app/editor/RichEditor.hpp"
#include "app/essay/EssayCountPanel.hpp"
#include "app/essay/EssayTools.hpp"
#include "app/extras/DayTipDialog.hpp"
#include "app/extras/DreamGameDialog.hpp"
#include "app/shell/GbkText.hpp"
#include "app/tools/IdiomDialog.hpp"
#include "app/tools/TextBrowserDialog.hpp"
#include "app/tools/WordLookupDialog.hpp"

namespace pelora {

ProgramWiring::ProgramWiring(MainWindow& window) : QObject(&window), window_(window) {
    connectWritingTools();
    connectExtras();
    connectWizard();
    // 工具 → 注音, over the editor.
    new ReadingCommand(*window_.commands(), *window_.richEditor(), &window_);
    connectEssayTools();
    // Without the library the tools and the tip would open empty.
    for (Command id : {Command::Idioms, Command::Words, Command::TangPoems, Command::SongLyrics,
                       Command::YuanSongs, Command::Sayings, Command::DayTip}) {
        window_.disableForMissingLibrary(window_.commands()->action(id));
    }
}

WindowContext ProgramWiring::context() const {
    return WindowContext{&window_, &window_.library(), window_.richEditor(), window_.appTitle()};
}

// 书写工具: each item opens its window, which inserts at the editor's caret.
void ProgramWiring::connectWritingTools() {
    const CommandTable& commands = *window_.commands();
    auto connectItem = [this, &commands](Command id, std::function<void(const WindowContext&)> open) {
        connect(commands.action(id), &QAction::triggered, this, [this, open] { open(context()); });
        commands.markReady(id);
    };
    connectItem(Command::Idioms, &IdiomDialog::open);
    connectItem(Command::Words, &WordLookupDialog::open);
    const std::pair<Command, BrowserKind> browsers[] = {{Command::TangPoems, BrowserKind::TangPoems},
                                                        {Command::SongLyrics, BrowserKind::SongLyrics},
                                                        {Command::YuanSongs, BrowserKind::YuanSongs},
                                                        {Command::Sayings, BrowserKind::Sayings}};
    for (const auto& [id, kind] : browsers) {
        const BrowserKind k = kind;
        connectItem(id, [k](const WindowContext& c) { TextBrowserDialog::open(c, k); });
    }
}

// 每日一贴 (and at the first show, when the settings ask for it; the
// document named on the command line opens after it) and 美梦成真.
void ProgramWiring::connectExtras() {
    const CommandTable& commands = *window_.commands();
    auto showTip = [this] {
        bool autoLoad = window_.autoLoadDayTip();
        DayTipDialog::open(context(), autoLoad);
        window_.setAutoLoadDayTip(autoLoad);
    };
    connect(commands.action(Command::DayTip), &QAction::triggered, this, showTip);
    connect(&window_, &MainWindow::firstShown, this, [this, showTip] {
        if (window_.autoLoadDayTip() && window_.libraryAvailable()) {
            showTip();
        }
    });
    connect(commands.action(Command::DreamGame), &QAction::triggered, this,
            [this] { DreamGameDialog::open(&window_); });
    commands.markReady(Command::DayTip);
    commands.markReady(Command::DreamGame);
}

// 开始自动写作文, 文章中段, 文章开头与结尾: the wizard for the automatic-mode
// selectors; once an essay is written the two buttons that redo one half
// appear.
void ProgramWiring::connectWizard() {
    connect(&window_, &MainWindow::wizardRequested, this, [this](WizardMode mode) {
        const SelectorPanel* panel = window_.wizardPanel();
        WizardRequest request = WizardRequest::forSelection(mode, toGbk(panel->genre()),
                                                            toGbk(panel->theme()), toGbk(panel->category()));
        request.title = WizardRequest::titleFor(request.theme, request.category);
        if (WizardDialog::open(context(), request, window_.wizardMemory())) {
            window_.middleButton()->show();
            window_.openingClosingButton()->show();
        }
    });
}

// The essay's count (the status bar's fifth panel, 字数统计) and its grid
// paper (稿纸打印预览, 稿纸打印).
void ProgramWiring::connectEssayTools() {
    auto* essay = new EssayTools(
        context(), *window_.richEditor(), window_.settings(),
        [this] { return QString::fromStdString(window_.documents()->session().state().title()); }, this);
    window_.statusBar()->addPermanentWidget(essay->countPanel());
    essay->connectCommands(*window_.commands());
}

} // namespace pelora
