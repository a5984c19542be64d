#include "core/document/DocumentFile.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "core/base/Files.hpp"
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

} // namespace

LoadedDocument DocumentFile::load(const std::string& path) {
    std::string bytes;
    try {
        bytes = readWholeFile(path);
    } catch (const FileError& e) {
        throw DocumentError(withReason(formatMessage(document_msg::kCannotOpen, path), e.code()));
    }
    LoadedDocument doc;
    if (RtfReader::isRtf(bytes)) {
        doc.rich = true;
        doc.richText = RtfReader::read(bytes);
    } else if (!PlainText::isText(bytes)) {
        throw DocumentError(formatMessage(document_msg::kNotADocument, path));
    } else {
        doc.encoding = PlainText::encodingOf(bytes);
        doc.plainText = PlainText::decodeUtf16(bytes);
    }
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
