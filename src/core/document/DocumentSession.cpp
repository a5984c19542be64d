#include "core/document/DocumentSession.hpp"

#include <filesystem>

#include "core/base/ScratchFolder.hpp"
#include "core/document/DocumentError.hpp"
#include "core/document/DocumentFile.hpp"

namespace pelora {
namespace {

const char* const kNewAction = "新建";
const char* const kOpenAction = "打开";
const char* const kSaveAction = "保存";
const char* const kReadOnlyAction = "只读";

// The plain-text encoding a Save As type writes: 文本文件 is GBK, the UTF-8
// type keeps a byte-order mark the document had, 所有文件 and the rich types
// keep the document's own.
TextEncoding encodingFor(SaveType type, TextEncoding current) {
    switch (type) {
    case SaveType::TextFile:
        return TextEncoding::Gbk;
    case SaveType::Utf8TextFile:
        return current == TextEncoding::Utf8WithBom ? current : TextEncoding::Utf8;
    default:
        return current;
    }
}

} // namespace

void DocumentSession::forgetFile() {
    lock_.release();
    disk_ = DiskSnapshot();
    if (readOnly_) {
        readOnly_ = false;
        editor_.setReadOnly(false);
    }
}

bool DocumentSession::load(const std::string& path) {
    DocumentLock lock;
    bool readOnly = false;
    const bool ownLock = lock_.held() && lock_.path() == DocumentLock::lockPathFor(path);
    if (!ownLock) {
        if (const auto owner = DocumentLock::holder(path)) {
            switch (ui_.askOpenLocked(path, *owner)) {
            case DocumentUi::LockedAnswer::Cancel:
                return false;
            case DocumentUi::LockedAnswer::ReadOnly:
                readOnly = true;
                break;
            case DocumentUi::LockedAnswer::OpenAnyway:
                lock = DocumentLock::take(path, true);
                break;
            }
        } else {
            lock = DocumentLock::take(path, false);
        }
    }
    // A file that cannot be read throws: the new lock goes, the old stays.
    editor_.loadDocumentFile(path);
    if (!ownLock) {
        lock_ = std::move(lock);
    }
    disk_ = DiskSnapshot::of(path);
    readOnly_ = readOnly;
    editor_.setReadOnly(readOnly);
    return true;
}

bool DocumentSession::checkDisk(const std::string& path, bool& saveAs) {
    saveAs = false;
    if (disk_.unchanged(path)) {
        return true;
    }
    switch (ui_.ask(formatMessage(document_msg::kChangedOnDisk, path))) {
    case DocumentUi::Answer::Yes:
        return true;
    case DocumentUi::Answer::No:
        saveAs = true;
        return false;
    case DocumentUi::Answer::Cancel:
        break;
    }
    return false;
}

void DocumentSession::startUntitled() {
    forgetFile();
    state_.startUntitled();
    textEncoding_ = TextEncoding::Gbk;
    ui_.setStatusText(3, state_.title());
    ui_.setStatusText(2, kNewAction);
    markCurrentInRecentList();
}

void DocumentSession::markCurrentInRecentList() {
    int current = -1;
    for (int i = 0; i < recent_.count() && !state_.isUntitled(); ++i) {
        if (recent_.at(i) == state_.currentFileName()) {
            current = i;
        }
    }
    if (recent_.checked() != current) {
        recent_.setChecked(current);
        ui_.recentListChanged();
    }
}

DocumentSession::Decision DocumentSession::askSaveChanges() {
    if (!editor_.isModified()) {
        return Decision::Proceed;
    }
    ui_.beep();
    const std::string question =
        formatMessage(document_msg::kSaveQuestion, DocumentFormat::baseNameOf(state_.currentFileName()));
    switch (ui_.ask(question)) {
    case DocumentUi::Answer::Cancel:
        return Decision::Abort;
    case DocumentUi::Answer::No:
        return Decision::Proceed;
    case DocumentUi::Answer::Yes:
        break;
    }
    // A failed save throws and so ends the caller's command too.
    return saveDocument() ? Decision::Proceed : Decision::Abort;
}

void DocumentSession::newDocument() {
    if (askSaveChanges() == Decision::Abort) {
        return;
    }
    startUntitled();
    editor_.clearContent();
    editor_.setModified(false);
    ui_.notice({});
}

void DocumentSession::opened(const std::string& path) {
    // Saves write a temporary ".pelora-XXXXXX" beside the document and
    // rename it; one that a kill interrupted is left there. Those older
    // than a day (no save of now is that slow) go when the folder's
    // document is opened.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    removeStaleTemporaryFiles(folder.empty() ? std::string(".") : folder, ".pelora-", 24 * 3600);
    if (editor_.loadedEndedEarly()) {
        ui_.notice(std::string(document_msg::kEndedEarly));
    } else if (const int replaced = editor_.loadedReplacements(); replaced > 0) {
        ui_.notice(formatMessage(document_msg::kReplacedBytes, std::to_string(replaced)));
    } else {
        ui_.notice({});
    }
    if (editor_.loadedConverted()) {
        // Read from a Word file: a new document, which Save asks a name for.
        startUntitled();
        savedRich_ = true;
        ui_.setStatusText(2, kOpenAction);
        editor_.setModified(true);
        return;
    }
    state_.setFileName(path);
    textEncoding_ = editor_.loadedTextEncoding();
    savedRich_ = editor_.loadedRichText();
    ui_.setStatusText(3, path);
    ui_.setStatusText(2, readOnly_ ? kReadOnlyAction : kOpenAction);
    if (recent_.add(path)) {
        ui_.recentListChanged();
    }
    markCurrentInRecentList();
    editor_.setModified(false);
}

void DocumentSession::openDocument() {
    if (askSaveChanges() == Decision::Abort) {
        return;
    }
    const auto path = ui_.chooseOpenPath();
    if (!path || !load(*path)) {
        return;
    }
    opened(*path);
}

void DocumentSession::openDroppedDocument(const std::string& path) {
    if (askSaveChanges() == Decision::Abort || !load(path)) {
        return;
    }
    opened(path);
}

void DocumentSession::writeFile(const std::string& path, bool richText, TextEncoding encoding) {
    if (richText) {
        editor_.saveRichText(path);
    } else {
        plainTextLines_ = editor_.lineList();
        DocumentFile::savePlainText(path, plainTextLines_, encoding);
    }
}

bool DocumentSession::saveDocument() {
    if (state_.isUntitled() || readOnly_) {
        return saveDocumentAs();
    }
    bool saveAs = false;
    if (!checkDisk(state_.currentFileName(), saveAs)) {
        return saveAs && saveDocumentAs();
    }
    if (!savedRich_) {
        if (const auto asked = askBeforeLosingFormatting(state_.currentFileName())) {
            return *asked;
        }
    }
    try {
        writeFile(state_.currentFileName(), savedRich_, textEncoding_);
    } catch (const ReadOnlyDocumentError& e) {
        return offerSaveAs(e);
    }
    disk_ = DiskSnapshot::of(state_.currentFileName());
    ui_.setStatusText(2, kSaveAction);
    editor_.setModified(false);
    return true;
}

bool DocumentSession::saveDocumentAs() {
    return saveAs(state_.title());
}

std::optional<bool> DocumentSession::askBeforeLosingFormatting(const std::string& path) {
    if (!editor_.hasFormatting()) {
        return std::nullopt;
    }
    const std::vector<std::string> buttons{std::string(document_msg::kSaveAsText),
                                           std::string(document_msg::kSaveAsPelora),
                                           std::string(document_msg::kCancel)};
    switch (ui_.choose(std::string(document_msg::kFormattingLost), buttons, 1)) {
    case 0:
        return std::nullopt;
    case 1:
        saveMemory_.type = SaveType::PeloraDocument;
        saveMemory_.defaultExtension = DocumentFormat::defaultExtension(SaveType::PeloraDocument);
        return saveAs(path);
    default:
        return false;
    }
}

bool DocumentSession::saveAs(const std::string& proposedPath) {
    saveMemory_.proposedName = DocumentFormat::baseNameOf(proposedPath);
    // A UTF-8 document is not offered the GBK text type: the dialog then
    // starts on the UTF-8 one, so that a pupil keeping the type keeps the
    // encoding too.
    DocumentUi::SaveRequest request = saveMemory_;
    if (request.type == SaveType::TextFile && textEncoding_ != TextEncoding::Gbk) {
        request.type = SaveType::Utf8TextFile;
        request.defaultExtension = DocumentFormat::defaultExtension(request.type);
    }
    const auto choice = ui_.chooseSavePath(request);
    if (!choice) {
        return false;
    }
    // Asked before the file is locked: 改存为佩罗拉文档 starts another Save As.
    const bool rich = DocumentFormat::savesAsRichText(choice->type);
    if (!rich) {
        if (const auto asked = askBeforeLosingFormatting(choice->path)) {
            return *asked;
        }
    }
    // Onto the file itself: the same check as Save. Onto a file another
    // window has open: refused.
    const bool sameFile = !state_.isUntitled() && !readOnly_ && choice->path == state_.currentFileName();
    DocumentLock lock;
    if (sameFile) {
        bool saveAs = false;
        if (!checkDisk(choice->path, saveAs)) {
            return saveAs && saveDocumentAs();
        }
    } else {
        if (DocumentLock::holder(choice->path)) {
            ui_.warn(formatMessage(document_msg::kSaveOntoLocked, choice->path));
            return false;
        }
        lock = DocumentLock::take(choice->path, false);
    }
    saveMemory_.type = choice->type;
    saveMemory_.defaultExtension = DocumentFormat::defaultExtension(choice->type);
    const TextEncoding encoding = encodingFor(choice->type, textEncoding_);
    try {
        writeFile(choice->path, rich, encoding);
    } catch (const ReadOnlyDocumentError& e) {
        return offerSaveAs(e);
    }
    if (!sameFile) {
        forgetFile();
        lock_ = std::move(lock);
    }
    disk_ = DiskSnapshot::of(choice->path);
    textEncoding_ = encoding;
    savedRich_ = rich;
    state_.setFileName(choice->path);
    ui_.setStatusText(3, choice->path);
    ui_.setStatusText(2, kSaveAction);
    editor_.setModified(false);
    if (recent_.add(choice->path)) {
        ui_.recentListChanged();
    }
    markCurrentInRecentList();
    return true;
}

bool DocumentSession::offerSaveAs(const ReadOnlyDocumentError& error) {
    const int answer =
        ui_.choose(error.what(), {std::string(document_msg::kSaveAs), std::string(document_msg::kCancel)}, 0);
    return answer == 0 && saveDocumentAs();
}

void DocumentSession::print() {
    ui_.print(state_.currentFileName());
}

void DocumentSession::reopen(int index) {
    if (index < 0 || index >= recent_.count()) {
        return;
    }
    const std::string path = recent_.at(index);
    if (!DocumentFile::exists(path)) {
        ui_.warn(formatMessage(document_msg::kInvalidRecent, path));
        recent_.remove(index);
        recent_.setChecked(-1);
        markCurrentInRecentList();
        ui_.recentListChanged();
        return;
    }
    if (askSaveChanges() == Decision::Abort || !load(path)) {
        return;
    }
    opened(path);
    // Clicking the entry may have changed its mark in the menu.
    ui_.recentListChanged();
}

bool DocumentSession::openCommandLineDocument(const std::string& argument) {
    if (!DocumentFormat::acceptedOnCommandLine(argument) || !DocumentFile::exists(argument)) {
        return false;
    }
    // A relative name would mean another file once the list is read in some
    // other folder.
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(argument, ec);
    const std::string path = ec ? argument : absolute.lexically_normal().string();
    if (!load(path)) {
        return false;
    }
    opened(path);
    return true;
}

} // namespace pelora
