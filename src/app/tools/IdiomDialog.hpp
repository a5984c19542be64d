// The idiom lookup window (成语查询): the idioms, their explanation and
// reading, search by name, initials, full pinyin or narrowing as one types,
// and "确定" to put the idiom into the composition. A view over
// IdiomLookup, which holds the state.
#pragma once

#include <QDialog>

#include "app/shell/WindowContext.hpp"
#include "core/tools/IdiomLookup.hpp"

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;

namespace pelora {

namespace tools {
class RowListModel;
}

class IdiomDialog : public QDialog {
    Q_OBJECT
public:
    // Builds the window, shows it modally centred over the owner and
    // destroys it when it closes.
    static void open(const WindowContext& context);

    IdiomDialog(const WindowContext& context, QWidget* parent);

    const IdiomLookup& lookup() const { return lookup_; }

private:
    void buildControls();
    void modeChosen(int index);
    void nameEdited(const QString& text);
    void find();
    void rowChosen(int row);
    void showIdiom(int record);
    void forgetShownIdiom();
    void refreshRows();

    WindowContext context_;
    IdiomLookup lookup_;
    tools::RowListModel* model_ = nullptr;
    QListView* list_ = nullptr;
    QLineEdit* nameBox_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLabel* reading_ = nullptr;
    QPlainTextEdit* meaning_ = nullptr;
    QComboBox* findMode_ = nullptr;
    QPushButton* findButton_ = nullptr;
    QLabel* tip_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

} // namespace pelora
