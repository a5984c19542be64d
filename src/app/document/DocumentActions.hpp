// The document commands of the main window (新建, 打开, 保存, 另存为, 打印,
// 最近使用的文件, the close question) and the Help menu's links, over the
// core's DocumentSession. This class answers the session's questions with
// message boxes, the file dialogs and the status bar.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "app/document/TextEditDocument.hpp"
#include "core/document/DocumentSession.hpp"
#include "core/document/DocumentUi.hpp"

class QMenu;
class QTextEdit;

namespace pelora {

class CommandTable;
class RecoveryKeeper;
struct RecoveryRecord;

// What the document commands need of the window they serve.
struct DocumentContext {
    QWidget* owner = nullptr;    // owner of dialogs and message boxes
    QTextEdit* editor = nullptr; // the editor `PLRW`
    QString appTitle;            // caption of the message boxes
    std::string dataFolder;      // where the help document lies
    std::function<void(int panel, const QString& text)> setStatusText;
};

class DocumentActions : public QObject, private DocumentUi {
    Q_OBJECT
public:
    // Connects the File menu's document items, the recent-files menu and the
    // Help menu's links of `commands`.
    DocumentActions(const DocumentContext& context, const CommandTable& commands, QObject* parent);
    ~DocumentActions() override;

    DocumentSession& session() { return session_; }

    // Handlers. Errors are shown in a message box and end the command.
    void newDocument();
    void openDocument();
    void saveDocument();
    void saveDocumentAs();
    void printDocument();
    void reopenRecent(int index);
    // A file dropped on the window.
    void openDropped(const QString& path);
    void showHelp();
    void openHomePage();
    void openUpdatePage();
    void openContactPage();

    // The close question and the write-mode switch's question: true to go
    // on. A failed save shows its error and gives false.
    bool askSaveChanges();
    // The first command-line argument, when it names an accepted document.
    void openCommandLineDocument();
    void setCommandLineDocument(const QString& path) { commandLine_ = path; }

    // At start-up and at close (saved only when the list is not empty).
    // Loading returns where a damaged list file was moved aside, else "".
    std::string loadRecentList();
    void saveRecentList();

    QMenu* reOpenMenu() const { return reOpenMenu_; }

    // Keeps a recovery copy of the document in `folder` while it holds
    // unsaved changes (every `intervalMinutes`; 0 keeps none).
    void keepRecoveryCopies(const std::string& folder, int intervalMinutes);
    RecoveryKeeper* recovery() const { return recovery_; }
    // A document a crash left behind, put into the editor as a new unsaved
    // document (never over its file). False when another program took it
    // first.
    bool recover(const RecoveryRecord& record);
    // The window closes cleanly: the recovery copy goes.
    void closedCleanly();

private:
    // DocumentUi.
    void beep() override;
    Answer ask(const std::string& question) override;
    void warn(const std::string& message) override;
    int choose(const std::string& message, const std::vector<std::string>& buttons,
               int defaultButton) override;
    std::optional<std::string> chooseOpenPath() override;
    std::optional<SaveChoice> chooseSavePath(const SaveRequest& request) override;
    bool print(const std::string& jobTitle) override;
    void notice(const std::string& text) override;
    void setStatusText(int panel, const std::string& text) override;
    void recentListChanged() override;
    LockedAnswer askOpenLocked(const std::string& path, const LockOwner& owner) override;

    void guarded(const std::function<void()>& command);
    // Where the file dialogs start: the current document's folder, or
    // empty while it is untitled.
    QString documentFolder() const;
    void rebuildRecentMenu();
    void connectCommands(const CommandTable& commands);
    std::string recentFile() const;

    DocumentContext context_;
    QTextEdit* edit_; // the editor `PLRW`
    TextEditDocument editor_;
    DocumentSession session_;
    QMenu* reOpenMenu_ = nullptr;
    RecoveryKeeper* recovery_ = nullptr;
    bool recentMenuQueued_ = false;
    QString commandLine_;
};

} // namespace pelora
