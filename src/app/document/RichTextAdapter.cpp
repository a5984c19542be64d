#include "app/document/RichTextAdapter.hpp"

#include "app/editor/DeferredLayout.hpp"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>

#include "app/shell/Fonts.hpp"

namespace pelora {
namespace {

const QString kSongName = QStringLiteral("宋体");

QStringList familiesOf(const std::string& name) {
    const QString n = QString::fromStdString(name);
    if (n == kSongName || n.compare(QLatin1String("SimSun"), Qt::CaseInsensitive) == 0) {
        QStringList families = songDocumentFamilies();
        families.removeAll(n);
        families.prepend(n);
        return families;
    }
    return {n};
}

int pointsOf(const QFont& font) {
    if (font.pointSizeF() > 0) {
        return qMax(1, qRound(font.pointSizeF() - 0.01));
    }
    // A size in pixels, at the 96 dots per inch the sizes are given for.
    return qMax(1, font.pixelSize() * 72 / 96);
}

RichCharFormat formatOf(const QTextCharFormat& f, const QFont& defaultFont) {
    const QFont font = f.font().resolve(defaultFont);
    RichCharFormat out;
    const QStringList families = font.families().isEmpty() ? QStringList{font.family()} : font.families();
    out.fontName = (families.contains(kSongName) ? kSongName : families.first()).toStdString();
    out.points = f.hasProperty(QTextFormat::FontPointSize) ? qMax(1, qRound(f.fontPointSize() - 0.01))
                                                           : pointsOf(font);
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush) {
        const QColor c = f.foreground().color();
        out.color = RichColor{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                              static_cast<std::uint8_t>(c.blue())};
    }
    out.bold = font.weight() >= QFont::DemiBold;
    out.italic = font.italic();
    out.underline = font.underline();
    out.strikeout = font.strikeOut();
    if (f.hasProperty(RichTextAdapter::kCharsetProperty)) {
        out.charset = f.intProperty(RichTextAdapter::kCharsetProperty);
    }
    return out;
}

QTextCharFormat toQt(const RichCharFormat& f) {
    QTextCharFormat q;
    if (!f.fontName.empty()) {
        q.setFontFamilies(familiesOf(f.fontName));
    }
    q.setFontPointSize(f.points);
    if (f.color) {
        q.setForeground(QColor(f.color->red, f.color->green, f.color->blue));
    }
    q.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    q.setFontItalic(f.italic);
    q.setFontUnderline(f.underline);
    q.setFontStrikeOut(f.strikeout);
    if (f.charset >= 0) {
        q.setProperty(RichTextAdapter::kCharsetProperty, f.charset);
    }
    return q;
}

Qt::Alignment toQt(RichAlignment a) {
    switch (a) {
    case RichAlignment::Right:
        return Qt::AlignRight;
    case RichAlignment::Center:
        return Qt::AlignHCenter;
    case RichAlignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

RichAlignment alignmentOf(Qt::Alignment a) {
    if (a & Qt::AlignRight) {
        return RichAlignment::Right;
    }
    if (a & Qt::AlignHCenter) {
        return RichAlignment::Center;
    }
    return RichAlignment::Left;
}

} // namespace

RichDocument RichTextAdapter::fromDocument(const QTextDocument& doc, const QFont& defaultFont) {
    RichDocument model;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        RichParagraph para;
        para.alignment = alignmentOf(block.blockFormat().alignment());
        para.bullet = block.textList() != nullptr;
        auto startNext = [&] {
            model.paragraphs.push_back(para);
            para.runs.clear();
        };
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid()) {
                continue;
            }
            const RichCharFormat format = formatOf(frag.charFormat(), defaultFont);
            // A line separator inside a paragraph (Shift+Enter in some
            // editors) ends a line like a paragraph break; images have no
            // place in the model.
            const QStringList pieces =
                frag.text().remove(QChar::ObjectReplacementCharacter).split(QChar::LineSeparator);
            for (qsizetype i = 0; i < pieces.size(); ++i) {
                if (i > 0) {
                    startNext();
                }
                if (pieces[i].isEmpty()) {
                    continue;
                }
                std::string text = pieces[i].toStdString();
                if (!para.runs.empty() && para.runs.back().format == format) {
                    para.runs.back().text += text;
                } else {
                    para.runs.push_back(RichRun{std::move(text), format});
                }
            }
        }
        model.paragraphs.push_back(std::move(para));
    }
    return model;
}

bool RichTextAdapter::hasFormatting(const QTextEdit& edit) {
    const QFont base = edit.font();
    const RichCharFormat plain = formatOf(QTextCharFormat(), base);
    const QTextDocument& doc = *edit.document();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.textList() != nullptr) {
            return true;
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            RichCharFormat format = formatOf(it.fragment().charFormat(), base);
            if (format.color == RichColor{}) {
                format.color.reset();
            }
            format.charset = plain.charset;
            if (!(format == plain)) {
                return true;
            }
        }
    }
    return false;
}

RichDocument RichTextAdapter::fromEdit(const QTextEdit& edit) {
    return fromDocument(*edit.document(), edit.font());
}

void RichTextAdapter::toDocument(const RichDocument& model, QTextDocument& doc) {
    doc.setUndoRedoEnabled(false);
    doc.clear();
    QTextCursor c(&doc);
    c.beginEditBlock();
    QTextList* list = nullptr;
    bool first = true;
    for (const RichParagraph& p : model.paragraphs) {
        QTextBlockFormat bf;
        bf.setAlignment(toQt(p.alignment));
        const QTextCharFormat blockChars = p.runs.empty() ? QTextCharFormat() : toQt(p.runs.front().format);
        if (first) {
            c.setBlockFormat(bf);
            c.setBlockCharFormat(blockChars);
            first = false;
        } else {
            c.insertBlock(bf, blockChars);
        }
        if (p.bullet) {
            if (list != nullptr) {
                list->add(c.block());
            } else {
                list = c.createList(QTextListFormat::ListDisc);
            }
        } else {
            list = nullptr;
        }
        for (const RichRun& r : p.runs) {
            c.insertText(QString::fromStdString(r.text), toQt(r.format));
        }
    }
    c.endEditBlock();
    doc.setUndoRedoEnabled(true);
}

void RichTextAdapter::load(QTextEdit& edit, LoadedDocument&& loaded) {
    QTextDocument& doc = *edit.document();
    const DeferredLayout background(doc);
    if (loaded.rich) {
        toDocument(loaded.richText, doc);
    } else {
        const QString text = QString::fromUtf16(loaded.plainText.data(), qsizetype(loaded.plainText.size()));
        std::u16string().swap(loaded.plainText);
        doc.setUndoRedoEnabled(false);
        doc.setPlainText(text);
        doc.setUndoRedoEnabled(true);
    }
    // The caret to the start, before anything is laid out.
    edit.setTextCursor(QTextCursor(&doc));
}

} // namespace pelora
