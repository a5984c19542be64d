#include "app/document/TextEditDocument.hpp"

#include <QTextDocument>
#include <QTextEdit>
#include <utility>

#include "app/document/RichTextAdapter.hpp"
#include "app/editor/RichEditor.hpp"
#include "app/shell/GbkText.hpp"
#include "core/document/DocumentFile.hpp"

namespace pelora {

bool TextEditDocument::isModified() const {
    return edit_->document()->isModified();
}

void TextEditDocument::setModified(bool modified) {
    if (auto* rich = qobject_cast<RichEditor*>(edit_)) {
        rich->setModified(modified);
    } else {
        edit_->document()->setModified(modified);
    }
}

void TextEditDocument::restoreDefaultFormat() {
    if (auto* rich = qobject_cast<RichEditor*>(edit_)) {
        rich->restoreDefaultFormat();
    } else {
        edit_->setCurrentCharFormat(QTextCharFormat());
    }
}

void TextEditDocument::clearContent() {
    edit_->clear();
    restoreDefaultFormat();
}

LineList TextEditDocument::lineList() const {
    QString text = edit_->toPlainText();
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A last empty line (the text ends with a break, or is empty) is left
    // out.
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    LineList out;
    for (const QString& line : lines) {
        out.add(toGbk(line));
    }
    return out;
}

void TextEditDocument::loadDocumentFile(const std::string& path) {
    // Read first: a file that cannot be read leaves the content as it was.
    const ReadEncoding how = std::exchange(nextEncoding_, ReadEncoding::Automatic);
    LoadedDocument loaded = DocumentFile::load(path, how);
    const TextEncoding encoding = loaded.rich ? TextEncoding::Gbk : loaded.encoding;
    restoreDefaultFormat();
    const bool rich = loaded.rich;
    const bool converted = loaded.converted;
    loadedReplaced_ = loaded.replaced;
    loadedEndedEarly_ = loaded.endedEarly;
    RichTextAdapter::load(*edit_, std::move(loaded));
    loadedEncoding_ = encoding;
    loadedRich_ = rich;
    loadedConverted_ = converted;
}

bool TextEditDocument::hasFormatting() const {
    return RichTextAdapter::hasFormatting(*edit_);
}

void TextEditDocument::saveRichText(const std::string& path) {
    DocumentFile::saveRichText(path, RichTextAdapter::fromEdit(*edit_));
}

void TextEditDocument::setReadOnly(bool readOnly) {
    edit_->setReadOnly(readOnly);
}

} // namespace pelora
