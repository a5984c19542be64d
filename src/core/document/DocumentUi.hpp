// What the document layer needs of the windows: the question, notices, the
// file dialogs, printing and the status bar. Texts are UTF-8; paths are the
// file system's bytes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/document/DocumentFormat.hpp"
#include "core/document/DocumentLock.hpp"

namespace pelora {

class DocumentUi {
public:
    enum class Answer { Yes, No, Cancel };
    // The question on opening a file another window has open.
    enum class LockedAnswer { ReadOnly, OpenAnyway, Cancel };

    // What the save dialog starts with; the type and the default extension
    // are remembered from the last Save As.
    struct SaveRequest {
        std::string proposedName;
        SaveType type = SaveType::PeloraDocument;
        std::string defaultExtension;
    };
    struct SaveChoice {
        std::string path;
        SaveType type = SaveType::PeloraDocument;
    };

    virtual ~DocumentUi() = default;

    virtual void beep() = 0;
    // Yes, No and Cancel, with the question icon.
    virtual Answer ask(const std::string& question) = 0;
    // OK, with the warning icon.
    virtual void warn(const std::string& message) = 0;
    // A warning with buttons of these captions, `defaultButton` the one
    // Enter presses and the last one answering Esc; the index of the button
    // pressed.
    virtual int choose(const std::string& message, const std::vector<std::string>& buttons,
                       int defaultButton) = 0;
    // None when the dialog was cancelled.
    virtual std::optional<std::string> chooseOpenPath() = 0;
    virtual std::optional<SaveChoice> chooseSavePath(const SaveRequest& request) = 0;
    // The print dialog and, when confirmed, one print job with this title.
    // False when cancelled.
    virtual bool print(const std::string& jobTitle) = 0;
    // A one-line notice about the document just opened, shown until the
    // next one.
    virtual void notice(const std::string& text) = 0;
    // Panel 2 (the last action) or 3 (the document title).
    virtual void setStatusText(int panel, const std::string& text) = 0;
    virtual void recentListChanged() = 0;
    // "这个文件已经在别的窗口中打开了……" with 只读打开, 仍然打开 and 取消.
    // `owner` names who has it open. Unless answered, read-only.
    virtual LockedAnswer askOpenLocked(const std::string& path, const LockOwner& owner) {
        (void)path;
        (void)owner;
        return LockedAnswer::ReadOnly;
    }
};

} // namespace pelora
