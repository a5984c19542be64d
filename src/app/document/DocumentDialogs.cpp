#include "app/document/DocumentDialogs.hpp"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

#include "core/document/DocumentFormat.hpp"

namespace pelora {
namespace {

QStringList fields(std::string_view list) {
    return QString::fromUtf8(list.data(), static_cast<qsizetype>(list.size())).split(QLatin1Char('|'));
}

// The save dialog. A name typed without an extension gets the extension of
// the type selected when the dialog is confirmed, whatever type it opened
// with: 文本文件 and a typed "panda" give panda.txt. Qt's own accept then
// appends it and asks before replacing a file that exists.
class SaveDialog : public QFileDialog {
public:
    explicit SaveDialog(QWidget* owner) : QFileDialog(owner) {
        connect(this, &QFileDialog::filterSelected, this, [this] { takeTypeExtension(); });
    }

    void accept() override {
        takeTypeExtension();
        // While a name is typed, the dialog selects the file it completes
        // to with the extension of that moment (panda.plw for "panda"), and
        // a selected file wins over the typed name. The typed name counts.
        if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            name != nullptr && !name->text().isEmpty()) {
            selectFile(name->text());
        }
        QFileDialog::accept();
    }

private:
    void takeTypeExtension() {
        const auto chosen =
            DocumentDialogs::typeNames(DocumentFormat::kSaveTypes).indexOf(selectedNameFilter());
        if (chosen >= 0) {
            const auto type = static_cast<SaveType>(chosen + 1);
            setDefaultSuffix(QString::fromStdString(DocumentFormat::defaultExtension(type)));
        }
    }
};

// The platform's dialogs, Qt's own file dialog so that the type lists keep
// their exact descriptions: Qt reads patterns only from the description's
// parentheses and splits them at blanks, so the patterns of each type are
// set on the dialog's model whenever a type is chosen.
class PlatformDialogs : public DocumentDialogs {
public:
    std::optional<QString> openFile(QWidget* owner) override {
        QFileDialog dialog(owner);
        prepare(dialog, DocumentFormat::kOpenTypes, 0);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // 编码 under the type list: 自动 unless the pupil picks one.
        auto* encoding = new QComboBox(&dialog);
        encoding->setObjectName(QStringLiteral("OpenEncodingBox"));
        encoding->addItems(encodingNames());
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
            auto* label = new QLabel(QStringLiteral("编码(&E):"), &dialog);
            label->setBuddy(encoding);
            const int row = grid->rowCount();
            grid->addWidget(label, row, 0);
            grid->addWidget(encoding, row, 1);
        }
        setOpenEncoding(0);
        // A typed name need not exist: opening it reports the error.
        dialog.setFileMode(QFileDialog::AnyFile);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        folder_ = dialog.directory().absolutePath();
        setOpenEncoding(encoding->currentIndex());
        return dialog.selectedFiles().first();
    }

    std::optional<SavePick> saveFile(QWidget* owner, const QString& proposedName, int type,
                                     const QString& defaultSuffix) override {
        SaveDialog dialog(owner);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(defaultSuffix);
        prepare(dialog, DocumentFormat::kSaveTypes, type - 1);
        dialog.selectFile(proposedName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        folder_ = dialog.directory().absolutePath();
        const int chosen =
            static_cast<int>(typeNames(DocumentFormat::kSaveTypes).indexOf(dialog.selectedNameFilter()));
        return SavePick{dialog.selectedFiles().first(), chosen < 0 ? type : chosen + 1};
    }

    bool setUpPrinter(QWidget* owner, QPrinter& printer) override {
        QPrintDialog dialog(&printer, owner);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        return dialog.exec() == QDialog::Accepted;
    }

private:
    void prepare(QFileDialog& dialog, std::string_view list, int index) {
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setDirectory(startFolder(documentFolder(), folder_));
        const QStringList names = typeNames(list);
        dialog.setNameFilters(names);
        auto apply = [&dialog, list](int i) {
            if (auto* model = dialog.findChild<QFileSystemModel*>()) {
                model->setNameFilters(typePatterns(list, i));
            }
        };
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [names, apply](const QString& name) {
            apply(static_cast<int>(names.indexOf(name)));
        });
        const int i = index >= 0 && index < names.size() ? index : 0;
        dialog.selectNameFilter(names.value(i));
        apply(i);
    }

    QString folder_;
};

} // namespace

QStringList DocumentDialogs::encodingNames() {
    return {QStringLiteral("自动"), QStringLiteral("GBK"), QStringLiteral("UTF-8"), QStringLiteral("UTF-16"),
            QStringLiteral("Big5")};
}

namespace {

DocumentDialogs*& slot() {
    static PlatformDialogs platform;
    static DocumentDialogs* current = &platform;
    return current;
}

} // namespace

QString DocumentDialogs::startFolder(const QString& documentFolder, const QString& lastUsed) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    for (const QString& folder : {documentFolder, lastUsed, documents}) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
            return folder;
        }
    }
    return QDir::homePath();
}

DocumentDialogs& DocumentDialogs::current() {
    return *slot();
}

DocumentDialogs* DocumentDialogs::install(DocumentDialogs* dialogs) {
    DocumentDialogs* old = slot();
    slot() = dialogs;
    return old;
}

QStringList DocumentDialogs::typeNames(std::string_view list) {
    const QStringList f = fields(list);
    QStringList names;
    for (qsizetype i = 0; i + 1 < f.size(); i += 2) {
        names << f[i];
    }
    return names;
}

QStringList DocumentDialogs::typePatterns(std::string_view list, int index) {
    const QStringList f = fields(list);
    const qsizetype at = 2 * static_cast<qsizetype>(index) + 1;
    if (index < 0 || at >= f.size()) {
        return {QStringLiteral("*")};
    }
    QStringList patterns = f[at].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // "*.*" means every file, with or without an extension.
    for (QString& p : patterns) {
        if (p == QLatin1String("*.*")) {
            p = QStringLiteral("*");
        }
    }
    return patterns;
}

} // namespace pelora
