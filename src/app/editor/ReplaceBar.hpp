// The replace bar (`ReplacePanel`): the boxes `RFindText` and `ReplaceText`,
// the four option boxes and the box that keeps 全部替换 to the selection,
// 全部替换, 替换 and 关闭.
#pragma once

#include "app/editor/SearchBar.hpp"

class QCheckBox;

namespace pelora {

class ReplaceBar : public SearchBar {
    Q_OBJECT
public:
    explicit ReplaceBar(QWidget* parent = nullptr);

    std::string replaceText() const;
    void setTextMenu(QMenu* menu) override;

    QComboBox* replaceTextEdit() const { return replaceText_; }
    QPushButton* allReplaceBtn() const { return allReplace_; }
    QPushButton* replaceBtn() const { return replace_; }
    QPushButton* replaceClose() const { return closeButton(); }
    // 全部替换 in the selection only, when ticked; else in the whole text.
    QCheckBox* inSelectionBox() const { return inSelection_; }
    bool inSelection() const;

signals:
    void replaceClicked();
    void allReplaceClicked();

private:
    QComboBox* replaceText_;
    QPushButton* allReplace_;
    QPushButton* replace_;
    QCheckBox* inSelection_;
};

} // namespace pelora
