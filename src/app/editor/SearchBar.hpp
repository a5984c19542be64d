// What the find bar and the replace bar share: the find box, the four option
// boxes and 关闭, on a grid whose first row each bar fills with its own text
// boxes and buttons.
#pragma once

#include <QString>
#include <QWidget>
#include <initializer_list>
#include <string>

#include "core/editor/TextSearch.hpp"

class QComboBox;
class QGridLayout;
class QLayout;
class QMenu;
class QPushButton;

namespace pelora {

class SearchOptionBoxes;

class SearchBar : public QWidget {
    Q_OBJECT
public:
    std::string findText() const;
    SearchOptions options() const;
    void setOptions(const SearchOptions& options);
    // Puts the focus into the find box when it can take it.
    void focusText();
    // The right-button menu of the bar's text boxes.
    virtual void setTextMenu(QMenu* menu);

    QComboBox* findTextEdit() const { return findText_; }
    SearchOptionBoxes* optionBoxes() const { return boxes_; }

signals:
    void closeClicked();

protected:
    // The object names of the bar and of its shared controls, and the hint of
    // its 关闭.
    struct Names {
        const char* bar;
        const char* findBox;
        QString optionPrefix;
        const char* closeButton;
        QString closeHint;
    };
    SearchBar(const Names& names, QWidget* parent);

    QPushButton* closeButton() const { return close_; }
    QPushButton* makeButton(const char* name, const QString& caption, const QString& hint);
    // Fills the first row beside 查找内容： with the bar's text boxes and its
    // buttons.
    void setFirstRow(QWidget* texts, QWidget* buttons);
    void setFirstRow(QLayout* texts, QLayout* buttons);
    // Tab walks the find box, `moreTexts`, the option boxes, `buttons`, then
    // 关闭, whatever order the bar made them in.
    void orderTabs(std::initializer_list<QWidget*> moreTexts, std::initializer_list<QWidget*> buttons);

private:
    QGridLayout* grid_;
    QComboBox* findText_;
    SearchOptionBoxes* boxes_;
    QPushButton* close_;
};

} // namespace pelora
