// Reading and writing document files.
//
// Writing never destroys the previous file: the bytes go to a temporary
// file in the same folder, which then replaces the old one (through a
// symbolic link, the file it points to is replaced).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/LineList.hpp"
#include "core/document/PlainText.hpp"
#include "core/document/RichText.hpp"

namespace pelora {

// What a document file held: rich text, or plain text (UTF-16 as the editor
// holds it, "\n" between lines) that takes the editor's default format, with
// the encoding it was read in.
struct LoadedDocument {
    bool rich = false;
    RichDocument richText;
    std::u16string plainText;
    TextEncoding encoding = TextEncoding::Gbk;
    // Read through another program (a Word or OpenDocument file): the
    // document is new, the file only its source.
    bool converted = false;
    // Damage seen while reading: characters that stand for bytes that
    // formed none (U+FFFD), and an RTF file cut short.
    int replaced = 0;
    bool endedEarly = false;
};

// Files of office suites that only an office suite reads.
enum class OfficeFile { None, Word, OpenDocument };

class DocumentFile {
public:
    // RTF when the file begins with "{\rtf", else plain text. Throws
    // DocumentError "无法打开文件“%s”", or the not-a-document message
    // for bytes that are no text (PlainText::isText), so that Save can
    // never write a program or a picture back as a few characters. A Word
    // or OpenDocument file is converted to RTF by LibreOffice when it is
    // installed (in a private folder, without a shell, with a time limit),
    // else refused with a message that says how to open it.
    // `how` is the encoding picked for plain text (RTF names its own).
    // A file larger than `sizeLimit` is refused before it is read: a pupil's
    // essay is a few KB, and a file of gigabytes (or a link to a device
    // that never ends) would take the program's memory.
    static LoadedDocument load(const std::string& path, ReadEncoding how = ReadEncoding::Automatic,
                               std::int64_t sizeLimit = kLargestDocument);
    static constexpr std::int64_t kLargestDocument = std::int64_t{200} << 20;
    // Throw DocumentError "无法创建文件“%s”"; the old file stays.
    static void saveRichText(const std::string& path, const RichDocument& doc);
    static void savePlainText(const std::string& path, const LineList& gbkLines,
                              TextEncoding encoding = TextEncoding::Gbk);
    static void write(const std::string& path, const std::string& bytes);
    // True for an existing file that is not a folder.
    static bool exists(const std::string& path);
    // A Word file (.doc, .docx) or an OpenDocument text, by its bytes.
    static OfficeFile officeFileOf(std::string_view bytes);
};

} // namespace pelora
