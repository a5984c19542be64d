// The find bar and the replace bar on their own: the order Tab walks their
// controls in, where each control sits, what it says, what it signals, and
// the accessors the search commands read the bars through.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "app/editor/FindBar.hpp"
#include "app/editor/ReplaceBar.hpp"
#include "app/editor/SearchOptionBoxes.hpp"
#include "core/text/Gbk.hpp"

using namespace pelora;

namespace {

enum class BarKind { Find, Replace };

// Returns the bar through its SearchBar base, so each test body drives both kinds through the same
// accessors; the caller owns the result.
std::unique_ptr<SearchBar> makeBar(BarKind kind) {
    if (kind == BarKind::Find) {
        return std::make_unique<FindBar>();
    }
    return std::make_unique<ReplaceBar>();
}

// The object name of `w`, or of its nearest named ancestor (the line edit
// inside a combo box answers for the combo box).
QString nameOf(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty()) {
            return w->objectName();
        }
    }
    // A null widget, or one with no named ancestor, yields "<unnamed>", so a comparison fails with
    // a readable entry instead of crashing on a missing focus widget.
    return QStringLiteral("<unnamed>");
}

// Declared ahead because describe and describeGrid/describeRow call each other to print nested
// layouts.
QString describe(QLayoutItem* item);

QString describeMargins(const QLayout* layout) {
    const QMargins m = layout->contentsMargins();
    // For example, margins of 6 left, 2 top, 6 right and 2 bottom print as "m(6,2,6,2)", the form
    // the expected strings in controlsSitInTheirPlaces_data use.
    return QStringLiteral("m(%1,%2,%3,%4)").arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom());
}

// A grid's cells in reading order, then its margins, vertical spacing and
// column stretch factors.
QString describeGrid(QGridLayout* grid) {
    // Keying by (row, column) makes QMap sort the cells row by row and then by column, so the
    // output is in reading order whatever order the items were added to the grid.
    QMap<QPair<int, int>, QString> cells;
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        QString cell = describe(grid->itemAt(i));
        // Only spanning items get a size suffix, such as "[1x2]" for one row by two columns;
        // single cells stay bare so the expected strings stay short.
        if (rows != 1 || columns != 1) {
            cell += QStringLiteral("[%1x%2]").arg(rows).arg(columns);
        }
        // Each cell carries its own position prefix, so the find box prints as "0,1:FindTextEdit".
        cells.insert({row, column}, QStringLiteral("%1,%2:%3").arg(row).arg(column).arg(cell));
    }
    QStringList stretches;
    for (int c = 0; c < grid->columnCount(); ++c) {
        stretches << QString::number(grid->columnStretch(c));
    }
    // The two-argument arg fills %3 and %4 in one pass, so a '%' inside a label's text cannot be
    // taken for a placeholder by a later substitution.
    return QStringLiteral("grid %1 v%2 stretch(%3) {%4}")
        .arg(describeMargins(grid))
        .arg(grid->verticalSpacing())
        .arg(stretches.join(QLatin1Char(',')), QStringList(cells.values()).join(QStringLiteral(" | ")));
}

// A row's items in order, each with its stretch factor when it has one.
QString describeRow(QBoxLayout* row) {
    QStringList items;
    for (int i = 0; i < row->count(); ++i) {
        QString item = describe(row->itemAt(i));
        // A zero stretch is the default and is omitted; a box with stretch 1 prints as
        // "RFindText*1".
        if (row->stretch(i) != 0) {
            item += QStringLiteral("*%1").arg(row->stretch(i));
        }
        items << item;
    }
    return QStringLiteral("row %1 (%2)").arg(describeMargins(row), items.join(QLatin1Char(' ')));
}

// Layouts are tried before widgets. Labels have no object names and so are shown by their quoted
// text, other widgets by nameOf, and an item with neither a layout nor a widget prints as
// "stretch".
QString describe(QLayoutItem* item) {
    if (auto* grid = qobject_cast<QGridLayout*>(item->layout())) {
        return describeGrid(grid);
    }
    if (auto* row = qobject_cast<QBoxLayout*>(item->layout())) {
        return describeRow(row);
    }
    if (auto* label = qobject_cast<QLabel*>(item->widget())) {
        return QLatin1Char('\'') + label->text() + QLatin1Char('\'');
    }
    if (item->widget()) {
        return nameOf(item->widget());
    }
    return QStringLiteral("stretch");
}

// Presses Tab, or Shift+Tab with ShiftModifier, on whatever has focus and records the name of each
// newly focused widget. It stops early once focus leaves the bar, so the last entry names the
// outsider and the list comparison fails on it. For the find bar, steps is 7.
QStringList focusWalk(QWidget* bar, int steps, Qt::KeyboardModifiers modifiers) {
    QStringList names;
    for (int i = 0; i < steps; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        names << nameOf(QApplication::focusWidget());
        if (!bar->isAncestorOf(QApplication::focusWidget())) {
            break;
        }
    }
    return names;
}

// The names of the bar's own signals, inherited ones from QWidget left out.
QList<QByteArray> barSignals(const QObject* bar) {
    QList<QByteArray> names;
    const QMetaObject* meta = bar->metaObject();
    // Methods below QWidget's method count are QObject's and QWidget's own, so starting there
    // keeps only those that come after QWidget in the bar's meta-object chain.
    for (int i = QWidget::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        // Slots and invokable methods are dropped; only signals are returned.
        if (method.methodType() == QMetaMethod::Signal) {
            names << method.name();
        }
    }
    return names;
}

} // namespace

// Registered so BarKind can serve as a QTest data column.
Q_DECLARE_METATYPE(BarKind)

class TestSearchBars : public QObject {
    Q_OBJECT
private slots:
    void tabWalksTheControlsInOrder_data();
    void tabWalksTheControlsInOrder();
    void controlsSitInTheirPlaces_data();
    void controlsSitInTheirPlaces();
    void controlsShowTheirCaptionsAndHints_data();
    void controlsShowTheirCaptionsAndHints();
    void clicksAndEnterSignalOnce_data();
    void clicksAndEnterSignalOnce();
    void textBoxesGetTheMenu_data();
    void textBoxesGetTheMenu();
    void accessorsReadAndSetTheBoxes_data();
    void accessorsReadAndSetTheBoxes();
    void focusTextLeavesAHiddenBarAlone_data();
    void focusTextLeavesAHiddenBarAlone();
};

void TestSearchBars::tabWalksTheControlsInOrder_data() {
    QTest::addColumn<BarKind>("kind");
    QTest::addColumn<QStringList>("order");
    // The expected focus order, starting from the box that focusText selects; the replace bar has
    // three more stops than the find bar.
    QTest::newRow("find bar") << BarKind::Find
                              << QStringList{"FindTextEdit", "cwword",      "mcase",    "searchup",
                                             "starttop",     "FindNextBtn", "FindClose"};
    QTest::newRow("replace bar")
        << BarKind::Replace
        << QStringList{"RFindText", "ReplaceText",        "rcwword",       "rmcase",     "rsearchup",
                       "rstarttop", "ReplaceInSelection", "AllReplaceBtn", "ReplaceBtn", "ReplaceClose"};
}

void TestSearchBars::tabWalksTheControlsInOrder() {
    QFETCH(BarKind, kind);
    QFETCH(QStringList, order);
    const std::unique_ptr<SearchBar> bar = makeBar(kind);
    // Keyboard focus only moves inside an active window, so the bar is shown and the test waits
    // for activation; without this, focusWidget could be null.
    bar->show();
    bar->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(bar.get()));
    bar->focusText();
    // focusText must put focus on the first control in the order.
    QCOMPARE(nameOf(QApplication::focusWidget()), order.first());

    // Tab goes round the whole bar and back to the find box.
    QStringList forward = order.mid(1);
    // The first control is moved to the end. For the find bar, 7 Tabs from FindTextEdit visit
    // cwword through FindClose and wrap back to FindTextEdit.
    forward << order.first();
    QCOMPARE(focusWalk(bar.get(), int(forward.size()), Qt::NoModifier), forward);

    // Shift+Tab goes round the other way.
    QStringList backward = order;
    // The forward walk ends on the first control, so Shift+Tab first reaches the last control
    // (FindClose) and after the full count returns to the start.
    std::reverse(backward.begin(), backward.end());
    QCOMPARE(focusWalk(bar.get(), int(backward.size()), Qt::ShiftModifier), backward);
}

void TestSearchBars::controlsSitInTheirPlaces_data() {
    QTest::addColumn<BarKind>("kind");
    QTest::addColumn<QString>("layout");
    QTest::newRow("find bar") << BarKind::Find
                              << QStringLiteral("grid m(6,2,6,2) v2 stretch(0,1,0) {"
                                                "0,0:'查找内容：' | 0,1:FindTextEdit | 0,2:FindNextBtn | "
                                                "1,0:'搜索选项：' | 1,1:SearchOptionBoxes | 1,2:FindClose}");
    QTest::newRow("replace bar")
        << BarKind::Replace
        << QStringLiteral("grid m(6,2,6,2) v2 stretch(0,1,0) {"
                          "0,0:'查找内容：' | 0,1:row m(0,0,0,0) (RFindText*1 '替换为：' ReplaceText*1) | "
                          "0,2:row m(0,0,0,0) (AllReplaceBtn ReplaceBtn) | "
                          "1,0:'搜索选项：' | 1,1:SearchOptionBoxes | 1,2:ReplaceClose}");
}

void TestSearchBars::controlsSitInTheirPlaces() {
    QFETCH(BarKind, kind);
    QFETCH(QString, layout);
    const std::unique_ptr<SearchBar> bar = makeBar(kind);
    // The bar is never shown; its layout is inspected as it was built.
    auto* grid = qobject_cast<QGridLayout*>(bar->layout());
    QVERIFY(grid);
    // The option boxes have no name of their own; name them by their class.
    bar->findChild<SearchOptionBoxes*>()->setObjectName(QStringLiteral("SearchOptionBoxes"));
    // The whole layout is compared as one string, so any moved, added or restretched item changes
    // it.
    QCOMPARE(describeGrid(grid), layout);
}

void TestSearchBars::controlsShowTheirCaptionsAndHints_data() {
    QTest::addColumn<BarKind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::newRow("FindBar") << BarKind::Find << "FindBar"
                             << ""
                             << "";
    QTest::newRow("FindTextEdit") << BarKind::Find << "FindTextEdit"
                                  << ""
                                  << "查找内容";
    QTest::newRow("FindNextBtn") << BarKind::Find << "FindNextBtn"
                                 << "查找下一处(&N)"
                                 << "查找下一处";
    QTest::newRow("FindClose") << BarKind::Find << "FindClose"
                               << "关闭(&C)"
                               << "关闭查找工具条";
    QTest::newRow("ReplaceBar") << BarKind::Replace << "ReplaceBar"
                                << ""
                                << "";
    QTest::newRow("RFindText") << BarKind::Replace << "RFindText"
                               << ""
                               << "查找内容";
    QTest::newRow("ReplaceText") << BarKind::Replace << "ReplaceText"
                                 << ""
                                 << "替换内容";
    QTest::newRow("ReplaceInSelection") << BarKind::Replace << "ReplaceInSelection"
                                        << "只在选定文字中(&E)"
                                        << "全部替换只替换选定的文字";
    QTest::newRow("AllReplaceBtn") << BarKind::Replace << "AllReplaceBtn"
                                   << "全部替换"
                                   << "全部替换";
    QTest::newRow("ReplaceBtn") << BarKind::Replace << "ReplaceBtn"
                                << "替换(&R)"
                                << "替换";
    QTest::newRow("ReplaceClose") << BarKind::Replace << "ReplaceClose"
                                  << "关闭(&C)"
                                  << "关闭替换工具条";
}

void TestSearchBars::controlsShowTheirCaptionsAndHints() {
    QFETCH(BarKind, kind);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    const std::unique_ptr<SearchBar> bar = makeBar(kind);
    // findChild searches only descendants, so a row naming the bar itself is matched against the
    // bar's own object name first.
    QWidget* control = bar->objectName() == name ? bar.get() : bar->findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    // Buttons and check boxes must show the caption, where '&' marks the mnemonic. Combo boxes
    // ignore the caption column and must instead be editable, keep typed text out of their list,
    // and be at least 140 wide.
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QCOMPARE(button->text(), caption);
    } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
        QCOMPARE(check->text(), caption);
    } else if (auto* box = qobject_cast<QComboBox*>(control)) {
        QVERIFY(box->isEditable());
        QCOMPARE(box->insertPolicy(), QComboBox::NoInsert);
        QCOMPARE(box->minimumWidth(), 140);
    }
    // The tooltip and the status tip must both equal the hint.
    QCOMPARE(control->toolTip(), hint);
    QCOMPARE(control->statusTip(), hint);
}

void TestSearchBars::clicksAndEnterSignalOnce_data() {
    QTest::addColumn<BarKind>("kind");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QByteArray>("signal");
    QTest::newRow("find next") << BarKind::Find << "FindNextBtn" << QByteArray("findNextClicked");
    QTest::newRow("Enter in the find box")
        << BarKind::Find << "FindTextEdit" << QByteArray("findNextClicked");
    QTest::newRow("close find") << BarKind::Find << "FindClose" << QByteArray("closeClicked");
    QTest::newRow("replace") << BarKind::Replace << "ReplaceBtn" << QByteArray("replaceClicked");
    QTest::newRow("replace all") << BarKind::Replace << "AllReplaceBtn" << QByteArray("allReplaceClicked");
    // Enter in either replace-bar box must fire replaceClicked, not allReplaceClicked.
    QTest::newRow("Enter in RFindText") << BarKind::Replace << "RFindText" << QByteArray("replaceClicked");
    QTest::newRow("Enter in ReplaceText")
        << BarKind::Replace << "ReplaceText" << QByteArray("replaceClicked");
    QTest::newRow("close replace") << BarKind::Replace << "ReplaceClose" << QByteArray("closeClicked");
}

void TestSearchBars::clicksAndEnterSignalOnce() {
    QFETCH(BarKind, kind);
    QFETCH(QString, control);
    QFETCH(QByteArray, signal);
    const std::unique_ptr<SearchBar> bar = makeBar(kind);
    // There is one spy per signal of the bar, so the test can check that only the expected signal
    // fired.
    std::map<QByteArray, std::unique_ptr<QSignalSpy>> spies;
    for (const QByteArray& name : barSignals(bar.get())) {
        spies[name] = std::make_unique<QSignalSpy>(bar.get(), QByteArray("2" + name + "()").constData());
    }
    // This catches a data row naming a signal the bar does not have.
    QVERIFY(spies.count(signal));
    QWidget* target = bar->findChild<QWidget*>(control);
    QVERIFY(target);
    // Buttons are clicked directly; the combo boxes receive a Return key press instead.
    if (auto* button = qobject_cast<QPushButton*>(target)) {
        button->click();
    } else {
        // The combo box holds the focus and hands the key to its line edit.
        QTest::keyClick(target, Qt::Key_Return);
    }
    for (const auto& [name, spy] : spies) {
        QVERIFY2(spy->isValid(), name.constData());
        // Every other spy must stay at zero, and the expected one at exactly one, so a second
        // emission from the same key press fails.
        QCOMPARE(spy->count(), name == signal ? 1 : 0);
    }
}

void TestSearchBars::textBoxesGetTheMenu_data() {
    QTest::addColumn<BarKind>("kind");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("find bar") << BarKind::Find << QStringList{"FindTextEdit"};
    QTest::newRow("replace bar") << BarKind::Replace << QStringList{"RFindText", "ReplaceText"};
}

void TestSearchBars::textBoxesGetTheMenu() {
    QFETCH(BarKind, kind);
    QFETCH(QStringList, boxes);
    const std::unique_ptr<SearchBar> bar = makeBar(kind);
    QMenu menu;
    for (QComboBox* box : bar->findChildren<QComboBox*>()) {
        // Before a menu is set, no text box uses a custom context menu.
        QVERIFY(box->lineEdit()->contextMenuPolicy() != Qt::CustomContextMenu);
    }
    bar->setTextMenu(&menu);
    for (QComboBox* box : bar->findChildren<QComboBox*>()) {
        // After setTextMenu, exactly the listed boxes switch to a custom context menu, and any
        // other combo box in the bar stays as it was.
        QCOMPARE(box->lineEdit()->contextMenuPolicy() == Qt::CustomContextMenu,
                 boxes.contains(box->objectName()));
    }
}

void TestSearchBars::accessorsReadAndSetTheBoxes_data() {
    QTest::addColumn<BarKind>("kind");
    QTest::addColumn<QString>("prefix");
    // The replace bar's option check boxes are named with an "r" prefix (rcwword and so on), while
    // the find bar's have none.
    QTest::newRow("find bar") << BarKind::Find << "";
    QTest::newRow("replace bar") << BarKind::Replace << "r";
}

void TestSearchBars::accessorsReadAndSetTheBoxes() {
    QFETCH(BarKind, kind);
    QFETCH(QString, prefix);
    const std::unique_ptr<SearchBar> bar = makeBar(kind);
    const auto ticked = [&](const char* name) {
        return bar->findChild<QCheckBox*>(prefix + QLatin1String(name))->isChecked();
    };
    bar->findTextEdit()->setEditText(QStringLiteral("春a"));
    // findText returns the box's text converted by utf8ToGbk rather than the QString. Mixing a CJK
    // character with ASCII checks both kinds of bytes.
    QCOMPARE(bar->findText(), *utf8ToGbk("春a"));
    // The first two sets are opposite in every field, so every box must change between them; a
    // default-constructed SearchOptions follows.
    for (const SearchOptions& options : {SearchOptions{true, false, true, false},
                                         SearchOptions{false, true, false, true}, SearchOptions{}}) {
        bar->setOptions(options);
        QCOMPARE(ticked("cwword"), options.wholeWord);
        QCOMPARE(ticked("mcase"), options.matchCase);
        QCOMPARE(ticked("searchup"), options.searchUp);
        QCOMPARE(ticked("starttop"), options.fromStart);
        // Reading the options back from the boxes must give exactly what was set.
        QVERIFY(bar->options() == options);
    }
    // optionBoxes must return the bar's SearchOptionBoxes child.
    QCOMPARE(bar->optionBoxes(), bar->findChild<SearchOptionBoxes*>());
}

void TestSearchBars::focusTextLeavesAHiddenBarAlone_data() {
    QTest::addColumn<BarKind>("kind");
    QTest::newRow("find bar") << BarKind::Find;
    QTest::newRow("replace bar") << BarKind::Replace;
}

void TestSearchBars::focusTextLeavesAHiddenBarAlone() {
    QFETCH(BarKind, kind);
    QWidget window;
    auto* other = new QLineEdit(&window);
    // Ownership moves to the window, which deletes the bar when it is destroyed; the unique_ptr is
    // released so the bar is not deleted twice.
    SearchBar* bar = makeBar(kind).release();
    bar->setParent(&window);
    bar->hide();
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    // A hidden bar's focusText must not take the focus away from the other line edit.
    bar->focusText();
    QCOMPARE(QApplication::focusWidget(), other);
    bar->show();
    bar->focusText();
    // Once the bar is shown, the same call moves focus to its find box.
    QCOMPARE(QApplication::focusWidget(), bar->findTextEdit());
}

QTEST_MAIN(TestSearchBars)
#include "tst_searchbars.moc"
