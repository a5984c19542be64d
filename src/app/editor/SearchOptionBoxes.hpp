// The four option boxes of the find bar and of the replace bar: 全字匹配,
// 区分大小写, 向上查找, 从开头找.
#pragma once

#include <QWidget>
#include <string>

#include "core/editor/TextSearch.hpp"

class QCheckBox;

namespace pelora {

class SearchOptionBoxes : public QWidget {
    Q_OBJECT
public:
    // `prefix` starts the boxes' object names: "" gives cwword, mcase,
    // searchup, starttop; "r" gives rcwword and so on.
    explicit SearchOptionBoxes(const QString& prefix, QWidget* parent = nullptr);

    // A box of the bar's own after the four, before the row's stretch.
    void addBox(QCheckBox* box);

    SearchOptions options() const;
    void setOptions(const SearchOptions& options);

    QCheckBox* wholeWord() const { return wholeWord_; }
    QCheckBox* matchCase() const { return matchCase_; }
    QCheckBox* searchUp() const { return searchUp_; }
    QCheckBox* fromStart() const { return fromStart_; }

private:
    QCheckBox* wholeWord_;
    QCheckBox* matchCase_;
    QCheckBox* searchUp_;
    QCheckBox* fromStart_;
};

} // namespace pelora

class QComboBox;
class QMenu;

namespace pelora {

// A text box of the bars: typed into, its drop-down list stays empty.
QComboBox* makeSearchTextBox(QWidget* parent, const char* name, const QString& hint);
// Its right-button menu.
void setSearchTextBoxMenu(QComboBox* box, QMenu* menu);
// Its text as GBK, converted as the editor converts.
std::string searchTextOf(const QComboBox* box);

} // namespace pelora
