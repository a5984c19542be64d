// The open, save and print dialogs of the document commands, behind one
// interface so that window tests can answer them.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>

class QPrinter;
class QWidget;

namespace pelora {

class DocumentDialogs {
public:
    struct SavePick {
        QString path;
        int type = 1; // 1-based, as the save types are numbered
    };

    virtual ~DocumentDialogs() = default;

    // None when cancelled. The dialog's 编码 box (自动, GBK, UTF-8, UTF-16,
    // Big5) sets openEncoding.
    virtual std::optional<QString> openFile(QWidget* owner) = 0;
    // The encoding picked in the last open dialog, as its box lists them
    // (0 自动).
    int openEncoding() const { return openEncoding_; }
    void setOpenEncoding(int index) { openEncoding_ = index; }
    static QStringList encodingNames();
    // Starts with the proposed name and the type `type` selected. A name
    // typed without an extension gets the extension of the type selected
    // when the dialog is confirmed (`defaultSuffix` for the type it starts
    // with); a file that exists is replaced only after the standard
    // question.
    virtual std::optional<SavePick> saveFile(QWidget* owner, const QString& proposedName, int type,
                                             const QString& defaultSuffix) = 0;
    // The print dialog, without page range or selection; false when
    // cancelled.
    virtual bool setUpPrinter(QWidget* owner, QPrinter& printer) = 0;

    // The folder of the current document, where the file dialogs start;
    // empty for an untitled document.
    void setDocumentFolder(const QString& folder) { documentFolder_ = folder; }
    const QString& documentFolder() const { return documentFolder_; }

    // Where a file dialog starts: the current document's folder, else the
    // folder used last, else ~/Documents, else the home folder. Folders
    // that do not exist (any more) are passed over.
    static QString startFolder(const QString& documentFolder, const QString& lastUsed);

    // The dialogs in use; the platform's by default. Tests install their own
    // (the previous one is returned).
    static DocumentDialogs& current();
    static DocumentDialogs* install(DocumentDialogs* dialogs);

    // A type list "description|patterns|..." as the descriptions, and the
    // patterns of one type.
    static QStringList typeNames(std::string_view list);
    static QStringList typePatterns(std::string_view list, int index);

private:
    QString documentFolder_;
    int openEncoding_ = 0;
};

} // namespace pelora
