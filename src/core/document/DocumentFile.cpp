#include "core/document/DocumentFile.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "core/base/ExternalProgram.hpp"
#include "core/base/Files.hpp"
#include "core/base/ScratchFolder.hpp"
#include "core/document/DocumentError.hpp"
#include "core/document/PlainText.hpp"
#include "core/document/RtfReader.hpp"
#include "core/document/RtfWriter.hpp"

namespace pelora {
namespace {

// The message, and on a second line why the file system refused, when it
// says so in words a pupil understands.
std::string withReason(std::string message, int code) {
    const std::string reason = fileErrorReason(code);
    if (!reason.empty()) {
        message += "\n" + reason;
    }
    return message;
}

// LibreOffice's converter: the file as RTF in a private folder, with a
// profile of its own there (so that a running office suite is not asked),
// given up after a minute.
std::string convertToRtf(const std::string& path, const std::string& office) {
    constexpr int kTimeLimitSeconds = 60;
    ScratchFolder work("pelora-convert-");
    std::string source = path;
    const auto slash = source.find_last_of('/');
    std::string name = slash == std::string::npos ? source : source.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    const std::string base = dot == std::string::npos ? name : name.substr(0, dot);
    const ProgramResult run =
        runProgram(office,
                   {"-env:UserInstallation=file://" + work.path() + "profile", "--headless", "--norestore",
                    "--convert-to", "rtf", "--outdir", work.path(), source},
                   kTimeLimitSeconds);
    const std::string rtf = work.path() + base + ".rtf";
    if (run.outcome != ProgramOutcome::Finished || run.exitStatus != 0 || !DocumentFile::exists(rtf)) {
        throw DocumentError(formatMessage(document_msg::kConversionFailed, path));
    }
    try {
        return readWholeFile(rtf);
    } catch (const FileError&) {
        throw DocumentError(formatMessage(document_msg::kConversionFailed, path));
    }
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// An RTF file cut short: a group still open at the end (escaped braces
// and the data of \binN aside, which are rare enough to count as text).
bool rtfEndsEarly(std::string_view bytes) {
    int depth = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\\') {
            ++i;
        } else if (bytes[i] == '{') {
            ++depth;
        } else if (bytes[i] == '}') {
            --depth;
        }
    }
    return depth > 0;
}

} // namespace

OfficeFile DocumentFile::officeFileOf(std::string_view bytes) {
    if (bytes.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
        return OfficeFile::Word;
    }
    if (!bytes.starts_with("PK\x03\x04")) {
        return OfficeFile::None;
    }
    if (bytes.find("word/document.xml") != std::string_view::npos) {
        return OfficeFile::Word;
    }
    if (bytes.find("mimetypeapplication/vnd.oasis.opendocument.text") != std::string_view::npos) {
        return OfficeFile::OpenDocument;
    }
    return OfficeFile::None;
}

LoadedDocument DocumentFile::load(const std::string& path, ReadEncoding how, std::int64_t sizeLimit) {
    std::string bytes;
    try {
        bytes = readWholeFile(path, sizeLimit);
    } catch (const FileError& e) {
        if (e.code() == EFBIG) {
            throw DocumentError(
                formatMessage(document_msg::kCannotOpen, path) + "\n" +
                formatMessage(document_msg::kTooLarge, static_cast<long long>(sizeLimit >> 20)));
        }
        throw DocumentError(withReason(formatMessage(document_msg::kCannotOpen, path), e.code()));
    }
    LoadedDocument doc;
    if (const OfficeFile office = officeFileOf(bytes); office != OfficeFile::None) {
        const std::string soffice = findProgram("soffice");
        if (soffice.empty()) {
            throw DocumentError(std::string(office == OfficeFile::Word ? document_msg::kWordNeedsOffice
                                                                       : document_msg::kOdtNeedsOffice));
        }
        bytes = convertToRtf(path, soffice);
        doc.converted = true;
    }
    if (RtfReader::isRtf(bytes)) {
        doc.rich = true;
        doc.richText = RtfReader::read(bytes);
        doc.endedEarly = rtfEndsEarly(bytes);
        const std::string text = doc.richText.text();
        for (auto at = text.find(kReplacement); at != std::string::npos;
             at = text.find(kReplacement, at + 1)) {
            ++doc.replaced;
        }
        return doc;
    }
    // UTF-16 holds NUL bytes and is text all the same.
    const bool utf16 =
        how == ReadEncoding::Utf16 || (how == ReadEncoding::Automatic && PlainText::isUtf16(bytes));
    if (!utf16 && !PlainText::isText(bytes)) {
        throw DocumentError(formatMessage(document_msg::kNotADocument, path));
    }
    DecodedText decoded = PlainText::decodeAs(bytes, how);
    doc.encoding = decoded.encoding;
    doc.plainText = std::move(decoded.text);
    doc.replaced = decoded.replaced;
    return doc;
}

void DocumentFile::saveRichText(const std::string& path, const RichDocument& doc) {
    write(path, RtfWriter::write(doc));
}

void DocumentFile::savePlainText(const std::string& path, const LineList& gbkLines, TextEncoding encoding) {
    write(path, PlainText::encode(gbkLines, encoding));
}

void DocumentFile::write(const std::string& path, const std::string& bytes) {
    std::string target = path;
    std::error_code ec;
    if (std::filesystem::is_symlink(path, ec)) {
        const auto resolved = std::filesystem::canonical(path, ec);
        if (!ec) {
            target = resolved.string();
        }
    }
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        throw DocumentError(withReason(formatMessage(document_msg::kCannotCreate, path), EISDIR));
    }
    try {
        writeFileAtomically(target, bytes);
    } catch (const ReadOnlyFileError&) {
        throw ReadOnlyDocumentError(formatMessage(document_msg::kReadOnly, path));
    } catch (const FileError& e) {
        std::string message = withReason(formatMessage(document_msg::kCannotCreate, path), e.code());
        if (!e.detail().empty()) {
            message += "\n" + e.detail();
        }
        throw DocumentError(message);
    }
}

bool DocumentFile::exists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

} // namespace pelora
