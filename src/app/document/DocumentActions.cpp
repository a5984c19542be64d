#include "app/document/DocumentActions.hpp"

#include <exception>
#include <new>

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPrinter>
#include <QStatusBar>
#include <QTextEdit>

#include "app/commands/CommandTable.hpp"
#include "app/document/DocumentDialogs.hpp"
#include "app/document/DocumentPrinter.hpp"
#include "app/document/RecentMenu.hpp"
#include "app/document/RecoveryKeeper.hpp"
#include "app/document/RichTextAdapter.hpp"
#include "app/document/ShellLinks.hpp"
#include "app/shell/HelpWindow.hpp"
#include "app/shell/Prompter.hpp"
#include "core/document/DocumentError.hpp"
#include "core/document/RtfReader.hpp"
#include "core/settings/AppPaths.hpp"

namespace pelora {
namespace {

QString fromPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string toPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

DocumentActions::DocumentActions(const DocumentContext& context, const CommandTable& commands,
                                 QObject* parent)
    : QObject(parent), context_(context), edit_(context.editor), editor_(edit_), session_(editor_, *this) {
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 1) {
        commandLine_ = args.at(1);
    }
    connectCommands(commands);
    rebuildRecentMenu();
}

DocumentActions::~DocumentActions() = default;

void DocumentActions::connectCommands(const CommandTable& commands) {
    const std::pair<Command, void (DocumentActions::*)()> handlers[] = {
        {Command::New, &DocumentActions::newDocument},
        {Command::Open, &DocumentActions::openDocument},
        {Command::Save, &DocumentActions::saveDocument},
        {Command::SaveAs, &DocumentActions::saveDocumentAs},
        {Command::Print, &DocumentActions::printDocument},
        {Command::Help, &DocumentActions::showHelp},
        {Command::Update, &DocumentActions::openUpdatePage},
        {Command::HomePage, &DocumentActions::openHomePage},
        {Command::Contact, &DocumentActions::openContactPage},
    };
    for (const auto& [id, handler] : handlers) {
        connect(commands.action(id), &QAction::triggered, this, handler);
        commands.markReady(id);
    }
    reOpenMenu_ = commands.menu(Command::RecentFiles);
    connect(reOpenMenu_, &QMenu::aboutToShow, this, [this] {
        if (recentMenuQueued_) {
            rebuildRecentMenu();
        }
    });
}

void DocumentActions::guarded(const std::function<void()>& command) {
    auto show = [this](const QString& text) {
        Prompter::current().message(context_.owner, context_.appTitle, text, Prompter::Icon::Critical);
    };
    // Nothing that opening or saving throws may end the program: the
    // pupil's other text is still in the window.
    try {
        command();
    } catch (const Error& e) {
        show(QString::fromUtf8(e.what()));
    } catch (const std::bad_alloc&) {
        show(QStringLiteral("内存不足，不能完成这个操作。请关闭别的程序后再试。"));
    } catch (const std::exception& e) {
        show(QStringLiteral("操作没有完成：%1").arg(QString::fromLocal8Bit(e.what())));
    }
}

void DocumentActions::newDocument() {
    guarded([this] { session_.newDocument(); });
}

void DocumentActions::openDocument() {
    guarded([this] { session_.openDocument(); });
}

void DocumentActions::saveDocument() {
    guarded([this] { session_.saveDocument(); });
}

void DocumentActions::saveDocumentAs() {
    guarded([this] { session_.saveDocumentAs(); });
}

void DocumentActions::printDocument() {
    guarded([this] { session_.print(); });
}

void DocumentActions::reopenRecent(int index) {
    guarded([this, index] { session_.reopen(index); });
}

void DocumentActions::openDropped(const QString& path) {
    guarded([this, &path] { session_.openDroppedDocument(toPath(path)); });
}

void DocumentActions::showHelp() {
    HelpWindow::showFor(ShellLinks::helpDocument(context_.dataFolder), context_.owner);
}

void DocumentActions::openHomePage() {
    ShellLinks::openThroughShell(QLatin1String(ShellLinks::kHomePage));
}

void DocumentActions::openUpdatePage() {
    ShellLinks::openThroughShell(QLatin1String(ShellLinks::kHomePage));
}

void DocumentActions::openContactPage() {
    ShellLinks::openThroughShell(QLatin1String(ShellLinks::kContactAddress));
}

bool DocumentActions::askSaveChanges() {
    bool proceed = false;
    guarded([this, &proceed] { proceed = session_.askSaveChanges() == DocumentSession::Decision::Proceed; });
    return proceed;
}

void DocumentActions::openCommandLineDocument() {
    if (commandLine_.isEmpty()) {
        return;
    }
    guarded([this] { session_.openCommandLineDocument(toPath(commandLine_)); });
}

std::string DocumentActions::recentFile() const {
    return configFolder() + kRecentFileName;
}

std::string DocumentActions::loadRecentList() {
    std::string damagedCopy = session_.recentList().load(recentFile());
    rebuildRecentMenu();
    return damagedCopy;
}

void DocumentActions::saveRecentList() {
    if (session_.recentList().empty() || !ensureConfigFolder()) {
        return;
    }
    guarded([this] { session_.recentList().save(recentFile()); });
}

void DocumentActions::keepRecoveryCopies(const std::string& folder, int intervalMinutes) {
    delete recovery_;
    recovery_ = new RecoveryKeeper(
        edit_, folder, intervalMinutes, [this] { return session_.state().title(); },
        [this] { return session_.state().isUntitled() ? std::string() : session_.currentFileName(); }, this);
}

bool DocumentActions::recover(const RecoveryRecord& record) {
    if (recovery_ == nullptr || !recovery_->adopt(record)) {
        return false;
    }
    // The copy is this window's now; the editor gets its text as a new,
    // untitled document, so that saving asks where.
    if (!session_.state().isUntitled() || editor_.isModified()) {
        session_.startUntitled();
    }
    LoadedDocument loaded;
    loaded.rich = true;
    loaded.richText = RtfReader::read(record.content);
    RichTextAdapter::load(*edit_, std::move(loaded));
    editor_.setModified(true);
    setStatusText(2, "恢复");
    return true;
}

void DocumentActions::closedCleanly() {
    if (recovery_ != nullptr) {
        recovery_->discard();
    }
}

void DocumentActions::rebuildRecentMenu() {
    recentMenuQueued_ = false;
    if (reOpenMenu_ != nullptr) {
        RecentMenu::fill(reOpenMenu_, session_.recentList(), [this](int i) { reopenRecent(i); });
    }
}

// --- DocumentUi --------------------------------------------------------------

void DocumentActions::beep() {
    Prompter::current().beep();
}

DocumentUi::Answer DocumentActions::ask(const std::string& question) {
    switch (Prompter::current().question(context_.owner, context_.appTitle, QString::fromStdString(question),
                                         true)) {
    case Prompter::Answer::Yes:
        return Answer::Yes;
    case Prompter::Answer::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

void DocumentActions::notice(const std::string& text) {
    // A label of the status bar beside the panels, in red, kept until the
    // next document is read.
    auto* window = qobject_cast<QMainWindow*>(context_.owner);
    if (window == nullptr) {
        return;
    }
    auto* label = window->statusBar()->findChild<QLabel*>(QStringLiteral("DocumentNotice"));
    if (label == nullptr) {
        if (text.empty()) {
            return;
        }
        label = new QLabel(window->statusBar());
        label->setObjectName(QStringLiteral("DocumentNotice"));
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, Qt::darkRed);
        label->setPalette(p);
        window->statusBar()->addPermanentWidget(label);
    }
    label->setText(QString::fromStdString(text));
    label->setToolTip(label->text());
    label->setVisible(!text.empty());
}

void DocumentActions::warn(const std::string& message) {
    Prompter::current().message(context_.owner, context_.appTitle, QString::fromStdString(message),
                                Prompter::Icon::Warning);
}

int DocumentActions::choose(const std::string& message, const std::vector<std::string>& buttons,
                            int defaultButton) {
    QStringList captions;
    for (const std::string& b : buttons) {
        captions << QString::fromStdString(b);
    }
    return Prompter::current().choose(context_.owner, context_.appTitle, QString::fromStdString(message),
                                      Prompter::Icon::Warning, captions, defaultButton);
}

QString DocumentActions::documentFolder() const {
    if (session_.state().isUntitled()) {
        return {};
    }
    return QFileInfo(fromPath(session_.currentFileName())).absolutePath();
}

std::optional<std::string> DocumentActions::chooseOpenPath() {
    DocumentDialogs::current().setDocumentFolder(documentFolder());
    DocumentDialogs::current().setOpenEncoding(0);
    const auto path = DocumentDialogs::current().openFile(context_.owner);
    if (!path || path->isEmpty()) {
        return std::nullopt;
    }
    constexpr ReadEncoding kByIndex[] = {ReadEncoding::Automatic, ReadEncoding::Gbk, ReadEncoding::Utf8,
                                         ReadEncoding::Utf16, ReadEncoding::Big5};
    const int index = DocumentDialogs::current().openEncoding();
    editor_.setNextReadEncoding(index > 0 && index < 5 ? kByIndex[index] : ReadEncoding::Automatic);
    return toPath(*path);
}

std::optional<DocumentUi::SaveChoice> DocumentActions::chooseSavePath(const SaveRequest& request) {
    DocumentDialogs::current().setDocumentFolder(documentFolder());
    const auto pick = DocumentDialogs::current().saveFile(context_.owner, fromPath(request.proposedName),
                                                          static_cast<int>(request.type),
                                                          QString::fromStdString(request.defaultExtension));
    if (!pick || pick->path.isEmpty()) {
        return std::nullopt;
    }
    const int type = pick->type >= 1 && pick->type <= kSaveTypeCount ? pick->type : 1;
    return SaveChoice{toPath(pick->path), static_cast<SaveType>(type)};
}

bool DocumentActions::print(const std::string& jobTitle) {
    QPrinter printer(QPrinter::HighResolution);
    // The print dialog names a PDF after the document: 春天.plw prints to
    // 春天.pdf, an untitled document to 未命名.pdf.
    printer.setDocName(QFileInfo(fromPath(jobTitle)).fileName());
    if (!DocumentDialogs::current().setUpPrinter(context_.owner, printer)) {
        return false;
    }
    printer.setDocName(fromPath(jobTitle));
    DocumentPrinter::print(*edit_->document(), printer);
    return true;
}

void DocumentActions::setStatusText(int panel, const std::string& text) {
    if (context_.setStatusText) {
        context_.setStatusText(panel, fromPath(text));
    }
}

DocumentUi::LockedAnswer DocumentActions::askOpenLocked(const std::string& path, const LockOwner& owner) {
    QString who;
    if (owner.program == "?") {
        who = QStringLiteral("（别的程序做了标记，也许正在用它。）");
    } else {
        who =
            QStringLiteral("（%1 在 %2 用佩罗拉打开了它。）")
                .arg(QString::fromStdString(owner.user),
                     QDateTime::fromSecsSinceEpoch(owner.time).toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    }
    const QString text = QStringLiteral("这个文件已经在别的窗口中打开了：\n%1\n%2\n\n"
                                        "只读打开：只能看，不能改。\n"
                                        "仍然打开：两个窗口都能改，后保存的会替换先保存的。")
                             .arg(fromPath(path), who);
    const QStringList buttons = {QStringLiteral("只读打开"), QStringLiteral("仍然打开"),
                                 QStringLiteral("取消")};
    switch (Prompter::current().choose(context_.owner, context_.appTitle, text, Prompter::Icon::Question,
                                       buttons, 0)) {
    case 0:
        return LockedAnswer::ReadOnly;
    case 1:
        return LockedAnswer::OpenAnyway;
    default:
        return LockedAnswer::Cancel;
    }
}

void DocumentActions::recentListChanged() {
    // Written at once, so that a crash does not lose it; a failure is shown
    // when the list is written at close.
    if (!session_.recentList().empty() && ensureConfigFolder()) {
        try {
            session_.recentList().save(recentFile());
        } catch (const Error&) {
            // Tried again at close, where a failure is shown.
        }
    }
    // The list may change from a handler of one of its own entries, which
    // must not be deleted under it: the menu is rebuilt afterwards.
    if (!recentMenuQueued_) {
        recentMenuQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (recentMenuQueued_) {
                    rebuildRecentMenu();
                }
            },
            Qt::QueuedConnection);
    }
}

} // namespace pelora
