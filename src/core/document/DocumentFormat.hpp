// Which format a document is written in, the dialogs' type lists, and the
// names derived from a document's path.
#pragma once

#include <string>
#include <string_view>

namespace pelora {

// The types of the save dialog, numbered as the dialog lists them. The
// sixth writes plain text in UTF-8; 文本文件 writes GBK.
enum class SaveType {
    PeloraDocument = 1,
    WordDocument = 2,
    RtfFile = 3,
    TextFile = 4,
    AllFiles = 5,
    Utf8TextFile = 6
};
inline constexpr int kSaveTypeCount = 6;

class DocumentFormat {
public:
    // Description and pattern pairs, "|" between every two fields.
    // Open lists every type Save writes, and the office files read through
    // LibreOffice.
    static constexpr std::string_view kOpenTypes =
        "所有支持的文件 (*.plw;*.doc;*.docx;*.odt;*.rtf;*.txt)|*.plw;*.doc;*.docx;*.odt;*.rtf;*.txt|"
        "佩罗拉文档 (*.plw)|*.plw|Word 文档 (*.doc;*.docx)|*.doc;*.docx|Rtf 文件 (*.rtf)|*.rtf|"
        "ODT 文档 (*.odt)|*.odt|文本文件 (*.txt)|*.txt|所有文件 (*.*)|*.*";
    static constexpr std::string_view kSaveTypes =
        "佩罗拉文档(*.plw)|*.plw|Word 文档 (*.doc)|*.doc|Rtf 文件 (*.rtf)|*.rtf|文本文件 (*.txt)|*.txt|"
        "所有文件 (*.*)|*.*|文本文件 UTF-8 (*.txt)|*.txt";

    // The part of the file name from its last "." on, or empty when the
    // file name has none.
    static std::string extensionOf(std::string_view path);
    // Save keeps rich text for exactly ".plw", ".doc" and ".rtf" (".RTF" is
    // plain text); everything else is plain text.
    static bool savesAsRichText(std::string_view path);
    static bool savesAsRichText(SaveType type);
    // "plw", "doc", "rtf", "txt" (both text types), or empty for 所有文件.
    static std::string defaultExtension(SaveType type);
    // A command-line document: ".plw", ".rtf" or ".txt", compared in lower
    // case.
    static bool acceptedOnCommandLine(std::string_view path);
    // The file name without its folder and without everything from its
    // first "." on: /文章/春天.草稿.plw gives 春天, ".plw" gives "".
    static std::string baseNameOf(std::string_view path);
};

} // namespace pelora
