// What the writing tools' windows share: reading their data entries (a
// reader error is shown and the window opens with what was read), the list
// model over the core's rows, plain-text hints, the search box's Enter and
// the insertion of the chosen text.
#pragma once

#include <functional>

#include <QAbstractListModel>
#include <QString>

#include <string>
#include <string_view>

#include "core/base/LineList.hpp"

class QDialog;
class QLabel;
class QListView;
class QWidget;

namespace pelora {

class ListSource;
struct WindowContext;

namespace tools {

// A UTF-8 text of the core as a QString.
QString qText(std::string_view utf8);

// Reads the entry `name` into `lines`. On a reader error shows its message
// (caption: the application title) and returns false; the extracted file is
// gone either way.
bool loadEntry(const WindowContext& context, std::string_view name, LineList& lines);
// As loadEntry for an entry the window can do without: a missing or
// unreadable entry gives an empty list and no message.
LineList loadOptionalEntry(const WindowContext& context, std::string_view name);

// Sets `widget`'s hint to `text` shown as plain text: Qt would render a hint
// that looks like markup.
void setPlainHint(QWidget* widget, const QString& text);
// A label that shows its text as plain text.
QLabel* plainLabel(const QString& text, QWidget* parent);

// Makes the window's buttons no default buttons, so Enter in a text box
// does what the box's own handler says and never presses "确定".
void keepEnterOffTheButtons(QDialog& dialog);

// Calls `chosen` with the row the pupil chooses in `list`, by a click or
// by the arrow keys; not with the current row the list takes on when it
// gets the focus, which selects nothing.
void onRowChosen(QListView* list, QObject* receiver, std::function<void(int)> chosen);

// Puts `gbk` into the composition at the caret (nothing when it is empty),
// leaves the focus in the editor and closes the window with Accepted.
void insertAndClose(QDialog& dialog, const WindowContext& context, const std::string& gbk);

// Shows the window centred over the context's owner through the dialog
// runner.
int runToolWindow(QDialog& dialog, const WindowContext& context);

// The rows of a core list as a list model; refresh() after the rows change.
class RowListModel : public QAbstractListModel {
    Q_OBJECT
public:
    RowListModel(const ListSource& source, QObject* parent);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    void refresh();

private:
    const ListSource& source_;
};

// A list view for the rows: uniform rows, single selection.
QListView* rowListView(RowListModel* model, const QString& objectName, QWidget* parent);

} // namespace tools
} // namespace pelora
