// What the document layer needs of the editor: its modified flag, emptying
// it, its lines, and reading and writing whole document files.
#pragma once

#include <string>

#include "core/base/LineList.hpp"
#include "core/document/PlainText.hpp"

namespace pelora {

class DocumentEditor {
public:
    virtual ~DocumentEditor() = default;

    virtual bool isModified() const = 0;
    virtual void setModified(bool modified) = 0;
    virtual void clearContent() = 0;
    // `GetLineList`: the lines in GBK, without their breaks; a final empty
    // line is left out.
    virtual LineList lineList() const = 0;
    // `LoadDocumentFile`: RTF, or plain text when the file is not RTF.
    // Throws DocumentError and then leaves the content as it was.
    virtual void loadDocumentFile(const std::string& path) = 0;
    // The encoding of the plain text the last load read; GBK after a
    // rich-text load.
    virtual TextEncoding loadedTextEncoding() const { return TextEncoding::Gbk; }
    // Whether the last load read rich text (RTF), whatever the file's name.
    virtual bool loadedRichText() const { return false; }
    // Whether the last load went through another program (a Word file):
    // the document then has no file name.
    virtual bool loadedConverted() const { return false; }
    // Damage the last load saw: characters standing for bytes that formed
    // none, and a file cut short.
    virtual int loadedReplacements() const { return 0; }
    virtual bool loadedEndedEarly() const { return false; }
    // Whether the text has formatting that plain text cannot keep: a
    // character format of its own (font, size, colour, bold …) or a bullet.
    virtual bool hasFormatting() const { return false; }
    // `SaveRichText`. Throws DocumentError; the old file stays.
    virtual void saveRichText(const std::string& path) = 0;
    // A document opened read-only (another window has it open) cannot be
    // typed into.
    virtual void setReadOnly(bool readOnly) { (void)readOnly; }
};

} // namespace pelora
