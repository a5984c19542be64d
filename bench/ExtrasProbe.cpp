// A fresh process for bench_extras: "dream" runs the game alone as
// `pelora --dream` does (the Chinese translations of Qt's own texts, then
// DreamGameDialog::runAlone), "bare" shows a bare
// QDialog of the game's size, "label" the same dialog with one line of
// Chinese in 宋体 (the first use of the Chinese font, which the bare dialog
// never pays). Each writes one byte to its standard output when its window
// is shown and painted, then closes it and ends.
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QWindow>
#include <cstring>

#include "app/extras/DreamGameDialog.hpp"
#include "app/shell/DialogRunner.hpp"
#include "app/shell/Fonts.hpp"
#include "app/shell/Translations.hpp"

namespace {

class SignalWhenShown : public pelora::DialogRunner {
public:
    int run(QDialog& dialog) override {
        dialog.show();
        while (dialog.windowHandle() == nullptr || !dialog.windowHandle()->isExposed()) {
            QCoreApplication::processEvents();
        }
        // The first paint.
        QCoreApplication::processEvents();
        const char shown = '1';
        if (::write(STDOUT_FILENO, &shown, 1) != 1) {
            return 1;
        }
        dialog.close();
        return 0;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    const bool dream = argc >= 2 && std::strcmp(argv[1], "dream") == 0;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pelora"));
    SignalWhenShown runner;
    pelora::DialogRunner::install(&runner);
    if (dream) {
        pelora::installChineseTranslations(app);
        return pelora::DreamGameDialog::runAlone();
    }
    QDialog bare;
    bare.setFixedSize(418, 274);
    if (argc >= 2 && std::strcmp(argv[1], "label") == 0) {
        bare.setFont(pelora::songFont(12));
        auto* line = new QLabel(QStringLiteral("欢迎来到“美梦成真”！"), &bare);
        line->move(20, 20);
    }
    pelora::centreOver(&bare, nullptr);
    return runner.run(bare);
}
