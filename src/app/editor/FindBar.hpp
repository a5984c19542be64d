// The find bar (`FindPanel`): the find box `FindTextEdit`, the four option
// boxes, 查找下一处 and 关闭.
#pragma once

#include <QWidget>
#include <string>

#include "core/editor/TextSearch.hpp"

class QComboBox;
class QMenu;
class QPushButton;

namespace pelora {

class SearchOptionBoxes;

class FindBar : public QWidget {
    Q_OBJECT
public:
    explicit FindBar(QWidget* parent = nullptr);

    std::string findText() const;
    SearchOptions options() const;
    void setOptions(const SearchOptions& options);
    // Puts the focus into the find box when it can take it.
    void focusText();
    void setTextMenu(QMenu* menu);

    QComboBox* findTextEdit() const { return findText_; }
    SearchOptionBoxes* optionBoxes() const { return boxes_; }
    QPushButton* findNextBtn() const { return findNext_; }
    QPushButton* findClose() const { return close_; }

signals:
    void findNextClicked();
    void closeClicked();

private:
    QComboBox* findText_;
    SearchOptionBoxes* boxes_;
    QPushButton* findNext_;
    QPushButton* close_;
};

} // namespace pelora
