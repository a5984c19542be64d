// The find bar (`FindPanel`): the find box `FindTextEdit`, the four option
// boxes, 查找下一处 and 关闭.
#pragma once

#include "app/editor/SearchBar.hpp"

namespace pelora {

class FindBar : public SearchBar {
    Q_OBJECT
public:
    explicit FindBar(QWidget* parent = nullptr);

    QPushButton* findNextBtn() const { return findNext_; }
    QPushButton* findClose() const { return closeButton(); }

signals:
    void findNextClicked();

private:
    QPushButton* findNext_;
};

} // namespace pelora
