#include <QApplication>
#include <cstdio>
#include <cstring>

#include "app/extras/DreamGameDialog.hpp"
#include "app/shell/TerminationSignals.hpp"
#include "app/shell/Translations.hpp"
#include "app/wiring/WritingProgram.hpp"

namespace {

// --help and --version answer without a window (and without a display).
bool answeredOnTheCommandLine(int argc, char* argv[]) {
    if (argc < 2) {
        return false;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("pelora %s\n", PELORA_VERSION);
        return true;
    }
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::printf("Usage: pelora [DOCUMENT | %s]\n"
                    "Pelora, a composition writing assistant for Chinese pupils.\n\n"
                    "DOCUMENT  a .plw, .rtf or .txt document to open at start\n"
                    "%s   play the game 美梦成真 on its own, without the writing window\n"
                    "--help    show this text\n"
                    "--version show the version\n",
                    pelora::kDreamGameArgument, pelora::kDreamGameArgument);
        return true;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    if (answeredOnTheCommandLine(argc, argv)) {
        return 0;
    }
    // Taken before Qt removes its own options from the arguments.
    const bool dreamGameAlone = argc >= 2 && std::strcmp(argv[1], pelora::kDreamGameArgument) == 0;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pelora"));
    QApplication::setApplicationVersion(QStringLiteral(PELORA_VERSION));
    pelora::installChineseTranslations(app);
    pelora::quitOnTerminationSignals(app);
    if (dreamGameAlone) {
        // The game is the only window: no file types, main window, library,
        // settings, recent list or tool bar layout.
        return pelora::DreamGameDialog::runAlone();
    }
    pelora::WritingProgram program(app);
    program.window().show();
    return QApplication::exec();
}
