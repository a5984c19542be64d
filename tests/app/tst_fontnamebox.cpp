// The 格式 bar's font name box fills its list of families only when the
// pupil first uses it, and never loses the name it shows.
#include <QFontDatabase>
#include <QLineEdit>
#include <QtTest>

#include "app/editor/FontNameBox.hpp"

using namespace pelora;

class TestFontNameBox : public QObject {
    Q_OBJECT
private slots:
    void firstUseFillsTheListAndKeepsTheShownName_data();
    void firstUseFillsTheListAndKeepsTheShownName();
    void aListedNameIsChosenFromTheList();
};

void TestFontNameBox::firstUseFillsTheListAndKeepsTheShownName_data() {
    QTest::addColumn<int>("use");
    QTest::newRow("opened") << 0;
    QTest::newRow("focused") << 1;
    QTest::newRow("scrolled") << 2;
}

void TestFontNameBox::firstUseFillsTheListAndKeepsTheShownName() {
    QFETCH(int, use);
    // The editor beside it has the focus, as in the writing window.
    QWidget window;
    auto* editor = new QLineEdit(&window);
    auto* box = new FontNameBox(&window);
    box->move(0, 40);
    editor->setFocus();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A name no system lists, as text.
    box->showName(QStringLiteral("宋体"));
    QCOMPARE(box->count(), 0);
    QCOMPARE(box->currentText(), QStringLiteral("宋体"));
    QSignalSpy chosen(box, &QComboBox::textActivated);
    switch (use) {
    case 0:
        box->showPopup();
        break;
    case 1:
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        break;
    default: {
        QWheelEvent wheel(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), {}, {0, 0}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(box, &wheel);
        break;
    }
    }
    QVERIFY(box->isFilled());
    QVERIFY(box->count() > 0);
    QCOMPARE(box->currentText(), QStringLiteral("宋体"));
    QVERIFY(chosen.isEmpty());
    // Each family that can write its name is drawn in its own face; no
    // private family is offered.
    for (int i = 0; i < box->count(); ++i) {
        const QVariant face = box->itemData(i, Qt::FontRole);
        QVERIFY(!face.isValid() || face.value<QFont>().family() == box->itemText(i));
        QVERIFY(!QFontDatabase::isPrivateFamily(box->itemText(i)));
    }
    // No family is current: Enter in the opened list chooses nothing the
    // pupil did not pick.
    QCOMPARE(box->currentIndex(), -1);
    box->hidePopup();
}

void TestFontNameBox::aListedNameIsChosenFromTheList() {
    FontNameBox box;
    const QString family = QFontDatabase::families().value(0);
    QVERIFY(!family.isEmpty());
    box.showName(family);
    QCOMPARE(box.currentText(), family);
    box.showPopup();
    box.hidePopup();
    box.showName(family);
    QCOMPARE(box.currentIndex(), box.findText(family));
    box.showName(QStringLiteral("宋体"));
    QCOMPARE(box.currentText(), QStringLiteral("宋体"));
}

QTEST_MAIN(TestFontNameBox)
#include "tst_fontnamebox.moc"
