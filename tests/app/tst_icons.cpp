// Icons on a scaled screen: every command icon and the colour button's icon
// are painted at the size the screen needs (16 pixels of a bar are 32 at
// QT_SCALE_FACTOR=2), never a smaller picture blown up.
#include <QAction>
#include <QImage>
#include <QMainWindow>
#include <QtTest>

#include "app/commands/CommandTable.hpp"
#include "app/editor/ColorButton.hpp"

using namespace pelora;

namespace {

// Returns true if any pixel is even slightly opaque (alpha above 0). A fully transparent pixmap
// means the icon drew nothing.
bool hasPaint(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).alpha() > 0) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

class TestIcons : public QObject {
    Q_OBJECT
private slots:
    void commandIconsArePaintedAtTheScreensSize_data();
    void commandIconsArePaintedAtTheScreensSize();
    void disabledIconsAreGreyedAtTheirSize();
    void colourButtonShowsItsColourAtTheScreensSize();
};

// side is the size in logical pixels and ratio is the screen's device pixel ratio. The expected
// pixmap side is qRound(side * ratio): 16 × 1.25 = 20, 24 × 2 = 48, 32 × 1.5 = 48.
void TestIcons::commandIconsArePaintedAtTheScreensSize_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("menu, unscaled") << 16 << 1.0;
    QTest::newRow("menu, scaled by 2") << 16 << 2.0;
    QTest::newRow("menu, scaled by 1.25") << 16 << 1.25;
    QTest::newRow("large bar, scaled by 2") << 24 << 2.0;
    QTest::newRow("large bar, scaled by 1.5") << 32 << 1.5;
}

void TestIcons::commandIconsArePaintedAtTheScreensSize() {
    QFETCH(int, side);
    QFETCH(qreal, ratio);
    QMainWindow window;
    CommandTable table(&window);
    const int device = qRound(side * ratio);
    for (const CommandRow& row : commandRows()) {
        // Asks each command's icon for a pixmap at this logical size and ratio.
        const QPixmap pm = table.action(row.id)->icon().pixmap(QSize(side, side), ratio);
        QCOMPARE(pm.size(), QSize(device, device));
        // A devicePixelRatio equal to ratio makes the device-sized pixmap paint at side logical
        // pixels.
        QCOMPARE(pm.devicePixelRatio(), ratio);
        // The command's objectName is the failure message, so a blank icon is named.
        QVERIFY2(hasPaint(pm.toImage()), row.objectName);
    }
}

void TestIcons::disabledIconsAreGreyedAtTheirSize() {
    QMainWindow window;
    CommandTable table(&window);
    // The first command row's icon stands for all of them here.
    const QIcon icon = table.action(commandRows().front().id)->icon();
    const QImage normal = icon.pixmap(QSize(16, 16), 2.0, QIcon::Normal).toImage();
    const QImage disabled = icon.pixmap(QSize(16, 16), 2.0, QIcon::Disabled).toImage();
    // The disabled pixmap is also 32×32 (16 × 2.0), and it must differ from the normal one, so the
    // greying is drawn at full resolution.
    QCOMPARE(disabled.size(), QSize(32, 32));
    QVERIFY(disabled != normal);
}

void TestIcons::colourButtonShowsItsColourAtTheScreensSize() {
    ColorButton button;
    button.setColour(QColor(255, 0, 0));
    const QImage image = button.icon().pixmap(QSize(16, 16), 2.0).toImage();
    // In device pixels, (16, 28) is the logical point (8, 14) at ratio 2. Row 14 lies inside rows
    // 12 to 15, so that pixel must be the colour set above.
    QCOMPARE(image.size(), QSize(32, 32));
    // The bar under the letter fills rows 12 to 15 of 16.
    QCOMPARE(image.pixelColor(16, 28), QColor(255, 0, 0));
}

QTEST_MAIN(TestIcons)
#include "tst_icons.moc"
