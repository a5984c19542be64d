#include "app/tools/ToolWindow.hpp"

#include <QDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTextDocument>

#include "app/shell/DialogRunner.hpp"
#include "app/shell/GbkText.hpp"
#include "app/shell/ListDelegates.hpp"
#include "app/shell/Prompter.hpp"
#include "app/shell/WindowContext.hpp"
#include "core/archive/ArchiveError.hpp"
#include "core/archive/EntryLoader.hpp"
#include "core/tools/ChosenText.hpp"
#include "core/tools/TextMatcher.hpp"

namespace pelora::tools {

QString qText(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

bool loadEntry(const WindowContext& context, std::string_view name, LineList& lines) {
    try {
        if (context.archive == nullptr) {
            throw ArchiveError(std::string(archive_msg::kNotOpen));
        }
        lines = loadArchiveEntry(*context.archive, std::string(name));
        return true;
    } catch (const Error& e) {
        Prompter::current().message(context.owner, context.appTitle, QString::fromUtf8(e.what()),
                                    Prompter::Icon::Warning);
        return false;
    }
}

LineList loadOptionalEntry(const WindowContext& context, std::string_view name) {
    if (context.archive == nullptr) {
        return {};
    }
    try {
        return loadArchiveEntryIfPresent(*context.archive, std::string(name));
    } catch (const Error&) {
        return {};
    }
}

void setPlainHint(QWidget* widget, const QString& hint) {
    QString text = hint;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (Qt::mightBeRichText(text)) {
        widget->setToolTip(QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() +
                           QStringLiteral("</p>"));
    } else {
        widget->setToolTip(text);
    }
}

QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void keepEnterOffTheButtons(QDialog& dialog) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

void onRowChosen(QListView* list, QObject* receiver, std::function<void(int)> chosen) {
    QObject::connect(list, &QListView::clicked, receiver,
                     [chosen](const QModelIndex& index) { chosen(index.row()); });
    QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, receiver,
                     [chosen](const QItemSelection& selected) {
                         if (!selected.indexes().isEmpty()) {
                             chosen(selected.indexes().first().row());
                         }
                     });
}

void insertAndClose(QDialog& dialog, const WindowContext& context, const std::string& gbk) {
    if (context.editor != nullptr) {
        insertChosenText(*context.editor, gbk);
    }
    dialog.accept();
}

int runToolWindow(QDialog& dialog, const WindowContext& context) {
    centreOver(&dialog, context.owner);
    return runDialog(dialog);
}

RowListModel::RowListModel(const ListSource& source, QObject* parent)
    : QAbstractListModel(parent), source_(source) {}

int RowListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : source_.rowCount();
}

QVariant RowListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= source_.rowCount()) {
        return {};
    }
    return fromGbk(source_.rowText(index.row()));
}

void RowListModel::refresh() {
    beginResetModel();
    endResetModel();
}

QListView* rowListView(RowListModel* model, const QString& objectName, QWidget* parent) {
    auto* view = new QListView(parent);
    view->setObjectName(objectName);
    view->setUniformItemSizes(true);
    view->setItemDelegate(new ListHintDelegate(view));
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setModel(model);
    return view;
}

} // namespace pelora::tools
