// The editor's QTextDocument to and from the neutral rich-text model, so
// that documents are read and written by the core's RTF reader and writer.
//
// Text without a format of its own shows the editor widget's font and text
// colour; the model gets that font spelled out, and no colour (the
// automatic one). 宋体 stands for the Song-style face the windows use: a
// font list holding it is written as 宋体, and 宋体 or SimSun read back get
// the Song-style faces as fallbacks.
#pragma once

#include <QFont>
#include <QTextFormat>

#include "core/document/DocumentFile.hpp"
#include "core/document/RichText.hpp"

class QTextDocument;
class QTextEdit;

namespace pelora {

class RichTextAdapter {
public:
    // RTF's \fcharset of a run, kept through a load and a save.
    static constexpr int kCharsetProperty = QTextFormat::UserProperty + 134;

    static RichDocument fromDocument(const QTextDocument& doc, const QFont& defaultFont);
    static RichDocument fromEdit(const QTextEdit& edit);
    // Whether any text has a character format other than the editor's
    // (black counts as the automatic colour), or a paragraph a bullet.
    // Alignment is not counted.
    static bool hasFormatting(const QTextEdit& edit);
    // Replaces the content; the undo history starts afresh.
    static void toDocument(const RichDocument& model, QTextDocument& doc);
    // Rich text with its formats, plain text in the default format.
    // Takes the loaded text over (a large text is not held twice).
    static void load(QTextEdit& edit, LoadedDocument&& loaded);
};

} // namespace pelora
