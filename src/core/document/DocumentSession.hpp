// The document commands of the main window: New, Open, Save, Save As,
// Print, re-opening a recent file, the question whether to save unsaved
// changes, and the document named on the command line.
//
// Failures throw DocumentError with the message to show; the command stops
// at the failing step, so after a failed load the name, the panels, the
// recent list and the modified flag are as they were, and after a failed
// save the old file, panel 2 and the modified flag are too.
//
// Differences from the program's old behaviour, on purpose: answering Yes
// to the question and then cancelling the Save As dialog cancels the whole
// command instead of losing the changes; re-opening a recent file asks the
// question first, as Open does; a plain-text document read as UTF-8 is
// written back as UTF-8 (with its byte-order mark if it had one) instead of
// GBK; and the recent list marks the entry of the current document only.
//
// One window per file: an open document holds a lock file beside it
// (DocumentLock); opening a file another window holds asks first, and may
// open it read-only (Save then asks for another name). Every Save checks
// that the file on disk is still the one read or written last, and asks
// before overwriting another program's change.
#pragma once

#include <optional>
#include <string>

#include "core/base/LineList.hpp"
#include "core/document/DocumentEditor.hpp"
#include "core/document/DocumentLock.hpp"
#include "core/document/DocumentState.hpp"
#include "core/document/DocumentUi.hpp"
#include "core/document/RecentList.hpp"

namespace pelora {

class ReadOnlyDocumentError;

class DocumentSession {
public:
    enum class Decision { Proceed, Abort };

    DocumentSession(DocumentEditor& editor, DocumentUi& ui) : editor_(editor), ui_(ui) {}

    const DocumentState& state() const { return state_; }
    const std::string& currentFileName() const { return state_.currentFileName(); }
    int untitledCount() const { return state_.untitledCount(); }
    RecentList& recentList() { return recent_; }
    const RecentList& recentList() const { return recent_; }
    // The save dialog's remembered type and default extension.
    const DocumentUi::SaveRequest& saveDialogMemory() const { return saveMemory_; }
    // What Save writes plain text in: GBK, or UTF-8 for a document read or
    // saved as UTF-8.
    TextEncoding textEncoding() const { return textEncoding_; }
    // Opened read-only because another window has the file open.
    bool readOnly() const { return readOnly_; }
    const DocumentLock& lock() const { return lock_; }

    void resetUntitledCount() { state_.resetUntitledCount(); }
    // `StartUntitled`: the next "未命名" number in panel 3, "新建" in panel 2.
    // The editor is left alone.
    void startUntitled();

    // `AskSaveChanges`: asks only when the editor holds unsaved changes.
    Decision askSaveChanges();

    void newDocument();
    void openDocument();
    // A file dropped on the window: opened as 打开 opens the one chosen, after
    // the question about unsaved changes.
    void openDroppedDocument(const std::string& path);
    // True when a file was written (Save As may be cancelled).
    bool saveDocument();
    bool saveDocumentAs();
    void print();
    void reopen(int index);
    // The close question: true lets the window close.
    bool closeQuery() { return askSaveChanges() == Decision::Proceed; }
    // A document named on the command line: opened when its extension is
    // accepted and the file exists. Returns whether it was opened.
    bool openCommandLineDocument(const std::string& argument);

private:
    // Loads the file after the lock question; false when it was cancelled.
    bool load(const std::string& path);
    void opened(const std::string& path);
    // The document has no file any more: the lock goes.
    void forgetFile();
    // Before overwriting the current file: true to go on, false to stop;
    // `saveAs` is set when the pupil chose another name instead.
    bool checkDisk(const std::string& path, bool& saveAs);
    void writeFile(const std::string& path, bool richText, TextEncoding encoding);
    bool saveAs(const std::string& proposedPath);
    // Before plain text drops the text's formatting: "保存为文本文件会丢失……"
    // with 保存为文本 (none: go on), 改存为佩罗拉文档 (Save As on the Pelora
    // type, its result) and 取消 (false). Nothing asked without formatting.
    std::optional<bool> askBeforeLosingFormatting(const std::string& path);
    // A file this user may not write is left alone: the message, with 另存为
    // and 取消. True when saved under another name.
    bool offerSaveAs(const ReadOnlyDocumentError& error);
    // The recent list's mark goes to the entry of the current document.
    void markCurrentInRecentList();

    DocumentEditor& editor_;
    DocumentUi& ui_;
    DocumentState state_;
    RecentList recent_;
    DocumentUi::SaveRequest saveMemory_{"", SaveType::PeloraDocument, "plw"};
    TextEncoding textEncoding_ = TextEncoding::Gbk;
    // Save writes the type the document was last opened or saved with
    // (RTF or plain text), whatever its name says.
    bool savedRich_ = true;
    // `FTextFile`: the lines of a plain-text save.
    LineList plainTextLines_;
    DocumentLock lock_;
    DiskSnapshot disk_;
    bool readOnly_ = false;
};

} // namespace pelora
