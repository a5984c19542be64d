#include <QApplication>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

#include "app/extras/DreamGameDialog.hpp"
#include "app/shell/TerminationSignals.hpp"
#include "app/shell/Translations.hpp"
#include "app/wiring/WritingProgram.hpp"

namespace {

void printUsage(std::FILE* out) {
    std::fprintf(out,
                 "Usage: pelora [DOCUMENT | %s]\n"
                 "Pelora, a composition writing assistant for Chinese pupils.\n\n"
                 "DOCUMENT  a .plw, .rtf or .txt document to open at start\n"
                 "%s   play the game 美梦成真 on its own, without the writing window\n"
                 "--help    show this text\n"
                 "--version show the version\n",
                 pelora::kDreamGameArgument, pelora::kDreamGameArgument);
}

// Qt's own options, which QApplication takes out of the arguments (with one
// dash or two, the value after them or after "="), and whether each takes a
// value.
constexpr std::pair<std::string_view, bool> kQtOptions[] = {{"platform", true},
                                                            {"platformpluginpath", true},
                                                            {"platformtheme", true},
                                                            {"plugin", true},
                                                            {"qwindowgeometry", true},
                                                            {"qwindowicon", true},
                                                            {"qwindowtitle", true},
                                                            {"qmljsdebugger", true},
                                                            {"reverse", false},
                                                            {"session", true},
                                                            {"style", true},
                                                            {"stylesheet", true},
                                                            {"widgetcount", false},
                                                            {"display", true},
                                                            {"geometry", true},
                                                            {"name", true},
                                                            {"title", true},
                                                            {"visual", true},
                                                            {"nograb", false},
                                                            {"dograb", false},
                                                            {"sync", false}};

// The first argument that is an option neither Pelora nor Qt knows, or
// nullptr.
const char* unknownOption(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.size() < 2 || arg[0] != '-' || arg == pelora::kDreamGameArgument) {
            continue;
        }
        std::string_view name = arg.substr(arg[1] == '-' ? 2 : 1);
        const bool withValue = name.find('=') != std::string_view::npos;
        name = name.substr(0, name.find('='));
        bool known = false;
        for (const auto& [option, takesValue] : kQtOptions) {
            if (name == option) {
                known = true;
                i += takesValue && !withValue ? 1 : 0;
                break;
            }
        }
        if (!known) {
            return argv[i];
        }
    }
    return nullptr;
}

// --help and --version answer without a window (and without a display), and
// so does an unknown option, with the usage and status 2. Returns the exit
// status, or -1 to go on.
int answeredOnTheCommandLine(int argc, char* argv[]) {
    if (argc < 2) {
        return -1;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("pelora %s\n", PELORA_VERSION);
        return 0;
    }
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        printUsage(stdout);
        return 0;
    }
    if (const char* option = unknownOption(argc, argv)) {
        std::fprintf(stderr, "pelora: unknown option %s\n", option);
        printUsage(stderr);
        return 2;
    }
    return -1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (const int status = answeredOnTheCommandLine(argc, argv); status >= 0) {
        return status;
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
