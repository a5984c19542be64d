// Hints: their timing, and the hint window as the pupil sees it (pale
// yellow, a green band on the left, a grey border, black text, at most 368
// pixels wide), painted by the style with no style sheet over the windows.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>
#include <QtTest>

#include "app/shell/Fonts.hpp"
#include "app/shell/HintStyle.hpp"

using namespace pelora;

class TestHintStyle : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void timingFollowsTheWindow_data();
    void timingFollowsTheWindow();
    void theHintWindowIsPaintedInTheHintColours_data();
    void theHintWindowIsPaintedInTheHintColours();
    void controlsAreNotUnderAStyleSheet();
};

namespace {

QWidget* shownHintWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->inherits("QTipLabel") && w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

bool hasDarkPixel(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 96) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

void TestHintStyle::initTestCase() {
    QApplication::setFont(songFont(12));
    QToolTip::setFont(songFont(12));
}

void TestHintStyle::timingFollowsTheWindow_data() {
    QTest::addColumn<int>("moveOnMs");
    QTest::newRow("writing window") << int(HintStyle::kMoveOnMs);
    QTest::newRow("game alone") << 333;
}

void TestHintStyle::timingFollowsTheWindow() {
    QFETCH(int, moveOnMs);
    HintStyle::installOn(*qApp, moveOnMs);
    // Installing again (the game over the writing window's start) keeps one
    // hint style over the platform's own.
    HintStyle::installOn(*qApp, moveOnMs);
    QStyle* style = QApplication::style();
    QCOMPARE(style->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 88);
    QCOMPARE(style->styleHint(QStyle::SH_ToolTip_FallAsleepDelay), moveOnMs);
    auto* hints = qobject_cast<HintStyle*>(style);
    QVERIFY(hints != nullptr);
    QVERIFY(qobject_cast<HintStyle*>(hints->baseStyle()) == nullptr);
}

void TestHintStyle::theHintWindowIsPaintedInTheHintColours_data() {
    // `before`: a hint still up when the pointer moves on to this one.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("hint");
    const QString longHint = QStringLiteral("点击此处自动插入选择的作文模板，").repeated(4);
    QTest::newRow("short") << QString() << QStringLiteral("新建一个空白文档");
    QTest::newRow("long, wraps") << QString() << longHint;
    QTest::newRow("long after a short one") << QStringLiteral("新建") << longHint;
    QTest::newRow("short after a long one") << longHint << QStringLiteral("新建");
    QTest::newRow("markup shown as rich text") << QString() << QStringLiteral("<b>粗体</b>的提示");
}

void TestHintStyle::theHintWindowIsPaintedInTheHintColours() {
    QFETCH(QString, before);
    QFETCH(QString, hint);
    HintStyle::installOn(*qApp);
    QWidget window;
    window.resize(400, 200);
    auto* button = new QPushButton(QStringLiteral("新建"), &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    if (!before.isEmpty()) {
        QToolTip::showText(button->mapToGlobal(QPoint(2, 2)), before, button);
        QTRY_VERIFY(shownHintWindow() != nullptr);
    }
    QToolTip::showText(button->mapToGlobal(QPoint(4, 4)), hint, button);
    QWidget* tip = nullptr;
    QTRY_VERIFY((tip = shownHintWindow()) != nullptr);
    QVERIFY(tip->width() <= HintStyle::kMaxWidth);
    // The whole hint shows: a long one wraps within the window.
    auto* label = qobject_cast<QLabel*>(tip);
    QVERIFY(label != nullptr);
    const int room = label->contentsRect().width() - 2 * label->margin();
    const QFontMetrics metrics(label->font());
    QVERIFY2(label->wordWrap() || metrics.horizontalAdvance(hint) <= room + 1,
             qPrintable(QStringLiteral("%1 of %2 pixels").arg(metrics.horizontalAdvance(hint)).arg(room)));
    if (label->wordWrap()) {
        QVERIFY(label->height() >= label->heightForWidth(label->width()));
    } else {
        QVERIFY(label->width() <= label->sizeHint().width() + 1);
    }
    const QImage image = tip->grab().toImage();
    const int w = image.width();
    const int h = image.height();
    const int middle = h / 2;
    // The band down the left edge, the border round the rest, paper inside.
    QCOMPARE(QColor(image.pixel(0, middle)), HintStyle::kBand);
    QCOMPARE(QColor(image.pixel(HintStyle::kBandWidth - 1, 0)), HintStyle::kBand);
    QCOMPARE(QColor(image.pixel(w / 2, 0)), HintStyle::kBorder);
    QCOMPARE(QColor(image.pixel(w - 1, middle)), HintStyle::kBorder);
    QCOMPARE(QColor(image.pixel(w / 2, h - 1)), HintStyle::kBorder);
    QCOMPARE(QColor(image.pixel(HintStyle::kBandWidth, 1)), HintStyle::kPaper);
    QCOMPARE(QColor(image.pixel(w - 2, middle)), HintStyle::kPaper);
    // Black text, clear of the band.
    const int textLeft = HintStyle::kBandWidth + HintStyle::kPadding;
    QVERIFY(!hasDarkPixel(image, QRect(HintStyle::kBandWidth, 1, textLeft - HintStyle::kBandWidth, h - 2)));
    QVERIFY(hasDarkPixel(image, QRect(textLeft, 1, w - textLeft - 1, h - 2)));
    QToolTip::hideText();
}

void TestHintStyle::controlsAreNotUnderAStyleSheet() {
    // A style sheet would put every control under Qt's style sheet engine,
    // slower to build and show each window.
    HintStyle::installOn(*qApp);
    QCOMPARE(qApp->styleSheet(), QString());
    QPushButton button(QStringLiteral("关闭"));
    button.ensurePolished();
    QCOMPARE(button.style(), QApplication::style());
}

QTEST_MAIN(TestHintStyle)
#include "tst_hintstyle.moc"
