// The 字体 dialog as a pupil reads it: style names in Chinese, a Chinese
// sample, and 宋体 where the 格式 bar says 宋体, chosen back as 宋体.
#include <QAbstractItemView>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStyledItemDelegate>
#include <QTextEdit>
#include <QtTest>

#include "ExtrasTestSupport.hpp"
#include "app/editor/FontDialog.hpp"
#include "app/editor/FontNameBox.hpp"
#include "app/editor/FormatToolBar.hpp"
#include "app/editor/RichEditor.hpp"
#include "app/shell/Fonts.hpp"

using namespace pelora;

namespace {

// The rows of a list as the pupil sees them.
QStringList shownRows(const QListView* list) {
    QStringList rows;
    // Rows are read through the delegate's displayText, so the test sees the caption the view
    // draws rather than the model's raw data. If the delegate is not a QStyledItemDelegate, the
    // raw string is used instead.
    auto* delegate = qobject_cast<QStyledItemDelegate*>(list->itemDelegate());
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QVariant value = list->model()->index(row, 0).data();
        rows << (delegate != nullptr ? delegate->displayText(value, QLocale()) : value.toString());
    }
    return rows;
}

// True as soon as one ASCII letter a–z or A–Z appears. Han characters, digits and accented letters
// do not count, so "粗体" gives false and "Bold" gives true.
bool hasLatinLetter(const QString& text) {
    for (const QChar c : text) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
            (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))) {
            return true;
        }
    }
    return false;
}

} // namespace

class TestFontDialog : public QObject {
    Q_OBJECT
private slots:
    void styleNamesReadInChinese_data();
    void styleNamesReadInChinese();
    void dialogSpeaksChineseAndTheSongFaceIsChosenBackAsSong();
};

// Each row maps a font style name to the Chinese caption styleCaption should give. Spaced and
// unspaced forms ("Bold Italic", "BoldItalic") must agree, Oblique reads like Italic, and
// Condensed combines with weight and slant, as in 窄粗斜体.
void TestFontDialog::styleNamesReadInChinese_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Regular") << "Regular"
                             << "常规";
    QTest::newRow("Normal") << "Normal"
                            << "常规";
    QTest::newRow("Book") << "Book"
                          << "常规";
    QTest::newRow("Bold") << "Bold"
                          << "粗体";
    QTest::newRow("Italic") << "Italic"
                            << "斜体";
    QTest::newRow("Oblique") << "Oblique"
                             << "斜体";
    QTest::newRow("Bold Italic") << "Bold Italic"
                                 << "粗斜体";
    QTest::newRow("BoldItalic") << "BoldItalic"
                                << "粗斜体";
    QTest::newRow("Bold Oblique") << "Bold Oblique"
                                  << "粗斜体";
    QTest::newRow("SemiBold") << "SemiBold"
                              << "半粗体";
    QTest::newRow("Semi Bold Italic") << "Semi Bold Italic"
                                      << "半粗斜体";
    QTest::newRow("ExtraLight") << "ExtraLight"
                                << "特细体";
    QTest::newRow("Light Italic") << "Light Italic"
                                  << "细斜体";
    QTest::newRow("Medium") << "Medium"
                            << "中等";
    QTest::newRow("Black") << "Black"
                           << "超粗体";
    QTest::newRow("Condensed") << "Condensed"
                               << "窄体";
    QTest::newRow("Condensed Bold Oblique") << "Condensed Bold Oblique"
                                            << "窄粗斜体";
    // A name of other words is left as the font names it.
    QTest::newRow("Retro") << "Retro"
                           << "Retro";
    // An empty style name gives an empty caption.
    QTest::newRow("empty") << ""
                           << "";
}

void TestFontDialog::styleNamesReadInChinese() {
    QFETCH(QString, style);
    QFETCH(QString, caption);
    // styleCaption is static, so no dialog or font is needed to test it.
    QCOMPARE(FontDialog::styleCaption(style), caption);
}

// 格式 → 字体 over the editor's 宋体: every text of the dialog the pupil reads
// is Chinese (the sample, the style list and box, the family box); choosing
// 粗体 gives bold 宋体, which the bar shows as 宋体.
void TestFontDialog::dialogSpeaksChineseAndTheSongFaceIsChosenBackAsSong() {
    // The test cannot run when songStandIn returns an empty name, so it is skipped rather than
    // failed.
    const QString standIn = songStandIn();
    if (standIn.isEmpty()) {
        QSKIP("no face stands in for 宋体 here (fonts-noto-cjk)");
    }
    test::ScriptedRunner runner;
    // install returns the runner it replaces; that runner is put back once the dialog has run.
    DialogRunner* previous = DialogRunner::install(&runner);
    RichEditor editor;
    FormatToolBar bar(QStringLiteral("格式"));
    bar.attach(&editor);
    // Before the dialog opens, the bar already shows the editor's family as 宋体.
    QCOMPARE(bar.fontNameBox()->currentText(), QStringLiteral("宋体"));

    QStringList seen;
    // The runner hands this script the dialog the bar opens. A failed check in here returns from
    // the lambda only: the test is still marked failed, and the checks after showFontDialog still
    // run.
    runner.script = [&](QDialog& d) {
        auto* dialog = qobject_cast<FontDialog*>(&d);
        QVERIFY(dialog != nullptr);
        QVERIFY(dialog->styleList() != nullptr && dialog->sampleBox() != nullptr);
        QCOMPARE(dialog->sampleBox()->text(), QStringLiteral("我爱写作文"));
        QCOMPARE(dialog->familyBox()->text(), QStringLiteral("宋体"));
        QCOMPARE(dialog->styleBox()->text(), QStringLiteral("常规"));
        const QStringList families = shownRows(dialog->familyList());
        QVERIFY(families.contains(QStringLiteral("宋体")));
        // The list offers 宋体 and hides the name of the face songStandIn reports.
        QVERIFY(!families.contains(standIn));
        const QStringList styles = shownRows(dialog->styleList());
        for (const QString& style : styles) {
            QVERIFY2(!hasLatinLetter(style), qPrintable(styles.join(QLatin1Char(','))));
        }
        // indexOf gives -1 when no row reads 粗体, and the check on the next line stops the script
        // there.
        const int bold = styles.indexOf(QStringLiteral("粗体"));
        QVERIFY2(bold >= 0, qPrintable(styles.join(QLatin1Char(','))));
        // Making the 粗体 row current must update the style box before accept; the check below
        // proves that.
        dialog->styleList()->setCurrentIndex(dialog->styleList()->model()->index(bold, 0));
        QCOMPARE(dialog->styleBox()->text(), QStringLiteral("粗体"));
        // The box texts are saved at the moment of accept, so they can be compared after the
        // dialog is gone.
        seen << dialog->familyBox()->text() << dialog->styleBox()->text();
        dialog->accept();
    };
    bar.showFontDialog();
    DialogRunner::install(previous);

    // Exactly one dialog ran, recorded by the name FontDialog.
    QCOMPARE(runner.names, QStringList{QStringLiteral("FontDialog")});
    QCOMPARE(seen, (QStringList{QStringLiteral("宋体"), QStringLiteral("粗体")}));
    // Accepting with 粗体 makes the editor's current format bold and checks the bar's bold item. The
    // name box keeps 宋体 and does not switch to the face's own family name.
    QVERIFY(editor.currentCharFormat().font().bold());
    QVERIFY(bar.boldItem()->isChecked());
    QCOMPARE(bar.fontNameBox()->currentText(), QStringLiteral("宋体"));
}

QTEST_MAIN(TestFontDialog)
#include "tst_fontdialog.moc"
