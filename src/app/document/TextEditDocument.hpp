// The document side of the editor widget: its modified flag, its lines,
// and whole documents read from and written to files through the core.
#pragma once

#include "core/document/DocumentEditor.hpp"

class QTextEdit;

namespace pelora {

class TextEditDocument : public DocumentEditor {
public:
    explicit TextEditDocument(QTextEdit* edit) : edit_(edit) {}

    bool isModified() const override;
    void setModified(bool modified) override;
    void clearContent() override;
    LineList lineList() const override;
    void loadDocumentFile(const std::string& path) override;
    TextEncoding loadedTextEncoding() const override { return loadedEncoding_; }
    bool loadedRichText() const override { return loadedRich_; }
    bool loadedConverted() const override { return loadedConverted_; }
    int loadedReplacements() const override { return loadedReplaced_; }
    bool loadedEndedEarly() const override { return loadedEndedEarly_; }
    // The encoding the next load reads plain text in (the Open dialog's
    // choice); loads after it go back to finding it.
    void setNextReadEncoding(ReadEncoding encoding) { nextEncoding_ = encoding; }
    bool hasFormatting() const override;
    void saveRichText(const std::string& path) override;
    void setReadOnly(bool readOnly) override;

private:
    // A new, opened or emptied document starts from the editor's default
    // format, not from the format the last one ended in.
    void restoreDefaultFormat();

    QTextEdit* edit_;
    TextEncoding loadedEncoding_ = TextEncoding::Gbk;
    bool loadedRich_ = false;
    bool loadedConverted_ = false;
    int loadedReplaced_ = 0;
    bool loadedEndedEarly_ = false;
    ReadEncoding nextEncoding_ = ReadEncoding::Automatic;
};

} // namespace pelora
