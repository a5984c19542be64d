#include "app/document/DocumentActions.hpp"

#include <QAction>
#include <QCoreApplication>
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
#include "app/document/ShellLinks.hpp"
#include "app/shell/HelpWindow.hpp"
#include "app/shell/Prompter.hpp"
#include "core/document/DocumentError.hpp"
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
    try {
        command();
    } catch (const Error& e) {
        Prompter::current().message(context_.owner, context_.appTitle, QString::fromUtf8(e.what()),
                                    Prompter::Icon::Critical);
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

void DocumentActions::loadRecentList() {
    session_.recentList().load(recentFile());
    rebuildRecentMenu();
}

void DocumentActions::saveRecentList() {
    if (session_.recentList().empty() || !ensureConfigFolder()) {
        return;
    }
    guarded([this] { session_.recentList().save(recentFile()); });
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

void DocumentActions::recentListChanged() {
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
