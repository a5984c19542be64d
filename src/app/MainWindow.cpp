#include "app/MainWindow.hpp"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/catalogue/SelectorPanel.hpp"
#include "app/commands/CommandLayout.hpp"
#include "app/commands/CommandTable.hpp"
#include "app/commands/TextCommands.hpp"
#include "app/document/DocumentActions.hpp"
#include "app/document/RecoveryDialog.hpp"
#include "app/document/RecoveryKeeper.hpp"
#include "app/editor/FormatToolBar.hpp"
#include "app/editor/RichEditor.hpp"
#include "app/shell/DialogRunner.hpp"
#include "app/shell/Fonts.hpp"
#include "app/shell/GbkText.hpp"
#include "app/shell/HintStyle.hpp"
#include "app/shell/ListDelegates.hpp"
#include "app/shell/ProgramIcon.hpp"
#include "app/shell/Prompter.hpp"
#include "core/archive/ArchiveError.hpp"
#include "core/base/Files.hpp"
#include "core/settings/AppPaths.hpp"

namespace pelora {
namespace {

const QString kAppTitle = QStringLiteral("佩罗拉");
const QString kToolbarGroup = QStringLiteral("工具条");
const QString kWindowGroup = QStringLiteral("窗口");
// The status panel that shows the document's name.
constexpr int kDocumentPanel = 3;

constexpr int kButtonWidth = 129;
constexpr int kTemplateRowHeight = 18;
constexpr std::array<int, 4> kStatusWidths = {200, 126, 30, 181};

QString toolbarLayoutFile() {
    return QString::fromStdString(configFolder() + kToolbarLayoutFileName);
}

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), settingsFile_(configFolder() + kSettingsFileName) {
    // The title of every message box, and the program's name in the title
    // bar.
    appTitle_ = kAppTitle;
    setWindowTitle(appTitle_);
    setFont(songFont(12));

    buildBars();
    buildPanels();
    buildStatusBar();
    setupEditorCommands();
    textCommands_ = new TextCommands(*commands_, *editor_, this);
    dataFolder_ = pelora::dataFolder(QCoreApplication::applicationDirPath().toStdString());
    documents_ = new DocumentActions(
        DocumentContext{this, editor_, appTitle_, dataFolder_,
                        [this](int panel, const QString& text) { setStatusText(panel, text); }},
        *commands_, this);
    restoreToolbarLayout();

    templatePanel_->reset();
    wizardPanel_->reset();

    openLibrary();
    fillTemplateList();
    disableLibraryControls();

    loadSettings();
    documents_->session().resetUntitledCount();
    startUntitled();

    setWindowIcon(programIcon());
    setMinimumSize(580, 480);
    if (!restoreWindowGeometry()) {
        // First start: a comfortable size, within the screen, centred.
        QSize size(1000, 720);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            size = size.boundedTo(area.size() * 9 / 10).expandedTo(minimumSize());
            resize(size);
            move(area.center() - rect().center());
        } else {
            resize(size);
        }
    }
    // The title's mark of changes follows the document's own state. Qt's
    // QTextDocument::clear() (新建, a write-mode switch) reports a change and
    // then forgets it without a signal, which left the mark on an empty
    // document; the text's change signal comes after that.
    auto markChanges = [this] {
        const bool modified = editor_->document()->isModified();
        if (modified != isWindowModified()) {
            setWindowModified(modified);
        }
    };
    connect(editor_->document(), &QTextDocument::modificationChanged, this, markChanges);
    connect(editor_, &QTextEdit::textChanged, this, markChanges);
    updateTitle();

    // A file dropped on the window opens; queued, so that the question about
    // unsaved changes does not keep the file manager waiting for the drop.
    setAcceptDrops(true);
    connect(editor_, &RichEditor::fileDropped, documents_, &DocumentActions::openDropped,
            Qt::QueuedConnection);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildBars() {
    // Row 0 is the menu bar; 常用 and 格式 on row 1; 书写方式 and 书写工具 on
    // row 2.
    auto makeBar = [this](const QString& name) {
        auto* bar = new QToolBar(name, this);
        bar->setObjectName(name);
        addToolBar(Qt::TopToolBarArea, bar);
        return bar;
    };
    commonBar_ = makeBar(QStringLiteral("常用"));
    formatBar_ = new FormatToolBar(QStringLiteral("格式"), this);
    addToolBar(Qt::TopToolBarArea, formatBar_);
    addToolBarBreak(Qt::TopToolBarArea);
    writeModeBar_ = makeBar(QStringLiteral("书写方式"));
    toolsBar_ = makeBar(QStringLiteral("书写工具"));

    commands_ = new CommandTable(this);
    placeMenuBar(menuBar(), *commands_);
    // Small pictures, so that 常用 and 格式 share their row.
    setIconSize(QSize(16, 16));
    placeToolBar(commonBar_, *commands_, CommandBar::Common);
    placeToolBar(writeModeBar_, *commands_, CommandBar::WriteMode);
    placeToolBar(toolsBar_, *commands_, CommandBar::WritingTools);
    connect(commands_->action(Command::Exit), &QAction::triggered, this, &QWidget::close);
    connect(commands_->action(Command::About), &QAction::triggered, this, &MainWindow::showAbout);

    // One group: at most one of the two modes is down; a click on the one
    // that is down keeps it down.
    QAction* automatic = commands_->action(Command::AutomaticMode);
    QAction* templates = commands_->action(Command::TemplateMode);
    writeModeGroup_ = new QActionGroup(this);
    writeModeGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    writeModeGroup_->addAction(automatic);
    writeModeGroup_->addAction(templates);
    connect(automatic, &QAction::triggered, this, [this] { switchWriteMode(WriteMode::Automatic); });
    connect(templates, &QAction::triggered, this, [this] { switchWriteMode(WriteMode::Template); });
}

void MainWindow::buildPanels() {
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The find and replace bars, hidden until asked for.
    findPanel_ = new QWidget(central);
    findPanel_->setObjectName(QStringLiteral("FindPanel"));
    findPanel_->setFixedHeight(58);
    findPanel_->hide();
    replacePanel_ = new QWidget(central);
    replacePanel_->setObjectName(QStringLiteral("ReplacePanel"));
    replacePanel_->setFixedHeight(58);
    replacePanel_->hide();
    column->addWidget(findPanel_);
    column->addWidget(replacePanel_);

    auto* work = new QHBoxLayout;
    work->setContentsMargins(0, 0, 0, 0);
    work->setSpacing(0);
    column->addLayout(work, 1);

    templatePanel_ = new SelectorPanel(QStringLiteral("MBPanel"), QString(), central);
    QVBoxLayout* mb = templatePanel_->content();
    mb->addWidget(new QLabel(QStringLiteral("作文模板："), templatePanel_));
    templateList_ = new QListWidget(templatePanel_);
    templateList_->setObjectName(QStringLiteral("ZWMB"));
    templateList_->setUniformItemSizes(true);
    templateList_->setItemDelegate(new FixedRowDelegate(kTemplateRowHeight, templateList_));
    setHint(templateList_, QStringLiteral("点击此处自动插入选择的作文模板"));
    mb->addWidget(templateList_, 1);

    wizardPanel_ = new SelectorPanel(QStringLiteral("ZDPanel"), QStringLiteral("2"), central);
    QVBoxLayout* zd = wizardPanel_->content();
    auto button = [this](const QString& caption, const QString& hint, const char* name) {
        auto* b = new QPushButton(caption, wizardPanel_);
        b->setObjectName(QLatin1String(name));
        b->setFixedSize(kButtonWidth, 25);
        setHint(b, hint);
        return b;
    };
    zd->addSpacing(15);
    startWizardButton_ =
        button(QStringLiteral("开始自动写作文"), QStringLiteral("开始自动写作文"), "StartWriteBtn");
    middleButton_ = button(QStringLiteral("文章中段"), QStringLiteral("选择文章中段内容"), "WriteMBtn");
    openingClosingButton_ =
        button(QStringLiteral("文章开头与结尾"), QStringLiteral("选择文章开头与结尾内容"), "WriteSEBtn");
    for (QPushButton* b : {startWizardButton_, middleButton_, openingClosingButton_}) {
        zd->addWidget(b);
        zd->addSpacing(15);
    }
    middleButton_->hide();
    openingClosingButton_->hide();
    zd->addStretch(1);
    connect(startWizardButton_, &QPushButton::clicked, this,
            [this] { emit wizardRequested(WizardMode::Full); });
    connect(middleButton_, &QPushButton::clicked, this,
            [this] { emit wizardRequested(WizardMode::MiddleOnly); });
    connect(openingClosingButton_, &QPushButton::clicked, this,
            [this] { emit wizardRequested(WizardMode::OpeningAndClosing); });

    // 宋体 at 11 points (15 pixels at 96 dots per inch), both scroll bars.
    editor_ = new RichEditor(central);

    work->addWidget(templatePanel_);
    work->addWidget(wizardPanel_);
    work->addWidget(editor_, 1);
    setCentralWidget(central);

    connect(templatePanel_, &SelectorPanel::chosenByUser, this, &MainWindow::focusEditor);
    connect(templatePanel_, &SelectorPanel::selectionChanged, this, &MainWindow::fillTemplateList);
    connect(wizardPanel_, &SelectorPanel::chosenByUser, this, [this] {
        if (startWizardButton_->isVisible() && startWizardButton_->isEnabled()) {
            startWizardButton_->setFocus();
        }
    });
    connect(wizardPanel_, &SelectorPanel::selectionChanged, this, &MainWindow::forgetWizardChoices);
    connect(templateList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit templateChosen(templateList_->row(item)); });
}

void MainWindow::buildStatusBar() {
    for (std::size_t i = 0; i < statusPanels_.size(); ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        if (i + 1 < statusPanels_.size()) {
            label->setFixedWidth(kStatusWidths[i]);
            statusBar()->addWidget(label);
        } else {
            label->setMinimumWidth(kStatusWidths[i]);
            statusBar()->addWidget(label, 1);
        }
        statusPanels_[i] = label;
    }
}

void MainWindow::setStatusText(int panel, const QString& text) {
    if (panel >= 0 && panel < static_cast<int>(statusPanels_.size())) {
        statusPanels_[static_cast<std::size_t>(panel)]->setText(text);
    }
    if (panel == kDocumentPanel) {
        updateTitle();
    }
}

void MainWindow::updateTitle() {
    // "未命名1 - 佩罗拉", with the modified mark where the desktop shows one.
    // The title ends with the application's display name, the same AppTitle:
    // Qt adds that name to every title that does not end with it, and the
    // program's name would stand twice in the title bar.
    const QString document = QFileInfo(statusText(kDocumentPanel)).fileName();
    setWindowTitle(document.isEmpty() ? appTitle_ : document + QStringLiteral("[*] - ") + appTitle_);
}

QString MainWindow::statusText(int panel) const {
    if (panel >= 0 && panel < static_cast<int>(statusPanels_.size())) {
        return statusPanels_[static_cast<std::size_t>(panel)]->text();
    }
    return {};
}

bool MainWindow::event(QEvent* e) {
    // Panel 0 shows the hint of whatever is under the pointer.
    if (e->type() == QEvent::StatusTip) {
        setStatusText(0, static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return QMainWindow::event(e);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // A bar opened with its ">>" button stays open and keeps its items in
    // the extension row even when the window grows: fold it, so the bar
    // lays its items out again in the room it now has.
    for (QToolBar* bar : findChildren<QToolBar*>()) {
        if (bar->layout() != nullptr) {
            QMetaObject::invokeMethod(bar->layout(), "setExpanded", Qt::QueuedConnection, Q_ARG(bool, false));
        }
    }
}

void MainWindow::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        focusEditor();
        // Back from a window that may have changed a setting.
        saveSettingsIfChanged();
    }
    QMainWindow::changeEvent(e);
}

void MainWindow::focusEditor() {
    if (editor_->isVisible() && editor_->isEnabled()) {
        editor_->setFocus();
    }
}

void MainWindow::openLibrary() {
    library_.onArchiveOpened = [this](VyVP& archive) { catalogue_.loadFromArchive(archive); };
    try {
        library_.openExistingArchive(dataFolder_ + kLibraryFileName);
    } catch (const Error& e) {
        // The window still opens, with empty template lists; the message
        // waits until it can stand over the window.
        catalogue_.clear();
        libraryProblem_ = QString::fromUtf8(e.what());
    }
}

QString MainWindow::libraryHint() {
    return QStringLiteral("库文件 %1 缺少或已损坏，不能使用这项功能。请重新安装佩罗拉。")
        .arg(QLatin1String(kLibraryFileName));
}

void MainWindow::disableForMissingLibrary(QAction* action) const {
    if (libraryAvailable()) {
        return;
    }
    action->setEnabled(false);
    action->setToolTip(libraryHint());
    action->setStatusTip(libraryHint());
}

void MainWindow::disableLibraryControls() {
    if (libraryAvailable()) {
        return;
    }
    disableForMissingLibrary(commands_->action(Command::TemplateMode));
    for (QPushButton* b : {startWizardButton_, middleButton_, openingClosingButton_}) {
        b->setEnabled(false);
        setHint(b, libraryHint());
    }
    templateList_->setEnabled(false);
    setHint(templateList_, libraryHint());
}

void MainWindow::reportLibraryProblem() {
    if (libraryAvailable()) {
        return;
    }
    const QString where = QString::fromStdString(dataFolder_ + kLibraryFileName);
    Prompter::current().message(
        this, appTitle_,
        libraryProblem_ +
            QStringLiteral("\n\n作文模板、自动写作文、书写工具和每日一贴都不能使用；"
                           "仍然可以写作文，打开和保存文件。\n请重新安装佩罗拉（库文件应在 %1）。")
                .arg(where),
        Prompter::Icon::Warning);
}

void MainWindow::forgetWizardChoices() {
    wizard_.forgetChoices();
}

void MainWindow::fillTemplateList() {
    templateList_->clear();
    const std::string category = toGbk(templatePanel_->category());
    entryCategory_ = catalogue::entryCategory(category);
    for (const std::string& name :
         catalogue_.templateNames(toGbk(templatePanel_->genre()), toGbk(templatePanel_->theme()), category)) {
        templateList_->addItem(fromGbk(name));
    }
}

void MainWindow::loadSettings() {
    settings_ = settingsFile_.load();
    savedSettings_ = settings_;
    if (!settingsFile_.damagedCopy().empty()) {
        damagedCopies_ << QString::fromStdString(settingsFile_.damagedCopy());
    }
    const Settings& s = settings_;
    writeMode_ = static_cast<WriteMode>(s.writeMode);
    autoLoadDayTip_ = s.autoLoadDayTip;
    applyWriteMode();
    if (const std::string copy = documents_->loadRecentList(); !copy.empty()) {
        damagedCopies_ << QString::fromStdString(copy);
    }
}

void MainWindow::reportDamagedFiles() {
    if (damagedCopies_.isEmpty()) {
        return;
    }
    QStringList names;
    for (const QString& copy : damagedCopies_) {
        names << QFileInfo(copy).completeBaseName();
    }
    const QString text =
        damagedCopies_.size() == 1
            ? QStringLiteral("设置文件 %1 已损坏，已改用默认设置；原文件已改名为 %2。")
                  .arg(names.first(), QFileInfo(damagedCopies_.first()).fileName())
            : QStringLiteral("设置文件 %1 已损坏，已改用默认设置；原文件已加上 .damaged 保留。")
                  .arg(names.join(QStringLiteral("、")));
    // Over the panels until the pupil starts to write.
    statusBar()->showMessage(text);
    auto* once = new QObject(this);
    connect(editor_->document(), &QTextDocument::contentsChanged, once, [this, once] {
        statusBar()->clearMessage();
        once->deleteLater();
    });
}

void MainWindow::applyWriteMode() {
    // Without the library the template mode is off: the wizard's panel
    // shows, and the stored mode is written back as it was read.
    if (!libraryAvailable() && writeMode_ == WriteMode::Template) {
        wizardPanel_->show();
        templatePanel_->hide();
        commands_->action(Command::AutomaticMode)->setChecked(true);
        return;
    }
    // Any other value leaves both panels and both buttons as they are.
    if (writeMode_ == WriteMode::Automatic) {
        wizardPanel_->show();
        templatePanel_->hide();
        commands_->action(Command::AutomaticMode)->setChecked(true);
    } else if (writeMode_ == WriteMode::Template) {
        wizardPanel_->hide();
        templatePanel_->show();
        commands_->action(Command::TemplateMode)->setChecked(true);
    }
}

void MainWindow::saveSettings() {
    if (!ensureConfigFolder()) {
        return;
    }
    try {
        settings_.writeMode = static_cast<int>(writeMode_);
        settings_.autoLoadDayTip = autoLoadDayTip_;
        settingsFile_.save(settings_);
        savedSettings_ = settings_;
    } catch (const Error& e) {
        Prompter::current().message(this, appTitle_, QString::fromUtf8(e.what()), Prompter::Icon::Warning);
    }
    documents_->saveRecentList();
}

void MainWindow::saveSettingsIfChanged() {
    settings_.writeMode = static_cast<int>(writeMode_);
    settings_.autoLoadDayTip = autoLoadDayTip_;
    if (settings_ == savedSettings_ || closed_ || !ensureConfigFolder()) {
        return;
    }
    try {
        settingsFile_.save(settings_);
        savedSettings_ = settings_;
    } catch (const Error&) {
        // Tried again at close, where a failure is shown.
    }
}

void MainWindow::setAutoLoadDayTip(bool on) {
    autoLoadDayTip_ = on;
    saveSettingsIfChanged();
}

void MainWindow::keepRecoveryCopies(const std::string& folder) {
    documents_->keepRecoveryCopies(folder, settings_.recoveryMinutes);
}

void MainWindow::offerRecovery() {
    RecoveryKeeper* keeper = documents_->recovery();
    if (keeper == nullptr) {
        return;
    }
    std::vector<RecoveryRecord> records = keeper->folder().leftOver();
    if (records.empty()) {
        return;
    }
    RecoveryDialog dialog(std::move(records), this);
    centreOver(&dialog, this);
    const bool accepted = runDialog(dialog) == QDialog::Accepted;
    for (const RecoveryRecord& record : dialog.deleted()) {
        keeper->folder().remove(record.id);
    }
    if (const RecoveryRecord* chosen = dialog.chosen(); accepted && chosen != nullptr) {
        if (!documents_->recover(*chosen)) {
            Prompter::current().message(this, appTitle_,
                                        QStringLiteral("这篇文档已经在另一个佩罗拉窗口中恢复了。"),
                                        Prompter::Icon::Information);
        }
    }
}

bool MainWindow::restoreWindowGeometry() {
    QByteArray geometry;
    {
        QSettings layout(toolbarLayoutFile(), QSettings::IniFormat);
        layout.beginGroup(kWindowGroup);
        geometry = layout.value(QStringLiteral("Geometry")).toByteArray();
        layout.endGroup();
    }
    if (geometry.isEmpty()) {
        return false;
    }
    if (!restoreGeometry(geometry)) {
        keepDamagedToolbarLayout();
        return false;
    }
    return true;
}

void MainWindow::restoreToolbarLayout() {
    QByteArray state;
    bool damaged = false;
    {
        QSettings layout(toolbarLayoutFile(), QSettings::IniFormat);
        layout.beginGroup(kToolbarGroup);
        state = layout.value(QStringLiteral("State")).toByteArray();
        layout.endGroup();
        // The file is written whole at close: one that holds neither key,
        // or that Qt cannot parse, is damaged.
        damaged = layout.status() != QSettings::NoError ||
                  (QFileInfo(toolbarLayoutFile()).size() > 0 && state.isEmpty() &&
                   !layout.contains(kWindowGroup + QStringLiteral("/Geometry")));
    }
    if (damaged || (!state.isEmpty() && !restoreState(state))) {
        keepDamagedToolbarLayout();
    }
}

void MainWindow::keepDamagedToolbarLayout() {
    const std::string copy = keepDamagedCopy(toolbarLayoutFile().toStdString());
    if (!copy.empty() && !damagedCopies_.contains(QString::fromStdString(copy))) {
        damagedCopies_ << QString::fromStdString(copy);
    }
}

void MainWindow::saveToolbarLayout() {
    if (!ensureConfigFolder()) {
        return;
    }
    // QSettings writes through a temporary file and a rename.
    QSettings layout(toolbarLayoutFile(), QSettings::IniFormat);
    layout.beginGroup(kToolbarGroup);
    layout.setValue(QStringLiteral("State"), saveState());
    layout.endGroup();
    layout.beginGroup(kWindowGroup);
    layout.setValue(QStringLiteral("Geometry"), saveGeometry());
    layout.endGroup();
    layout.sync();
}

void MainWindow::startUntitled() {
    documents_->session().startUntitled();
}

int MainWindow::untitledCount() const {
    return documents_->session().untitledCount();
}

bool MainWindow::askSaveChanges() {
    return documents_->askSaveChanges();
}

void MainWindow::switchWriteMode(WriteMode mode) {
    QAction* automatic = commands_->action(Command::AutomaticMode);
    QAction* templates = commands_->action(Command::TemplateMode);
    if (!askSaveChanges()) {
        // The click already moved the down state: show the visible panel's
        // mode again.
        automatic->setChecked(wizardPanel_->isVisibleTo(this));
        templates->setChecked(templatePanel_->isVisibleTo(this));
        if (!wizardPanel_->isVisibleTo(this) && !templatePanel_->isVisibleTo(this)) {
            automatic->setChecked(false);
            templates->setChecked(false);
        }
        return;
    }
    writeMode_ = mode;
    if (mode == WriteMode::Automatic) {
        wizardPanel_->show();
        templatePanel_->hide();
    } else {
        wizardPanel_->hide();
        templatePanel_->show();
        middleButton_->hide();
        openingClosingButton_->hide();
    }
    editor_->clear();
    editor_->restoreDefaultFormat();
    startUntitled();
    saveSettingsIfChanged();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!firstShowDone_) {
        firstShowDone_ = true;
        QApplication::setApplicationDisplayName(appTitle_);
        // The show event comes before the window is on the screen: the
        // library's message, the recovery window and the daily tip wait
        // until it is, so that they open over the main window instead of
        // alone on an empty screen.
        QMetaObject::invokeMethod(
            this,
            [this] {
                reportLibraryProblem();
                offerRecovery();
                emit firstShown();
                // After the daily tip: the document named on the command line.
                documents_->openCommandLineDocument();
                reportDamagedFiles();
            },
            Qt::QueuedConnection);
    }
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!RichEditor::droppedFile(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString file = RichEditor::droppedFile(event->mimeData());
    if (!file.isEmpty()) {
        event->acceptProposedAction();
        QMetaObject::invokeMethod(
            documents_, [this, file] { documents_->openDropped(file); }, Qt::QueuedConnection);
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!closed_ && !askSaveChanges()) {
        event->ignore();
        return;
    }
    if (!closed_) {
        closed_ = true;
        documents_->closedCleanly();
        saveSettings();
        saveToolbarLayout();
    }
    event->accept();
}

} // namespace pelora
