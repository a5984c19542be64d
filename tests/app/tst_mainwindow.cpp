#include <QtTest>

#include "app/MainWindow.hpp"

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void opensWithAnEditor() {
        pelora::MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.centralWidget() != nullptr);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
