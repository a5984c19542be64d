// Feeds arbitrary bytes to the window as its saved bar layout and geometry
// (toolbars.ini in the settings folder), read as the main window reads it:
// through QSettings, then restoreState and restoreGeometry on a window with
// the same four bars. Nothing may crash or hang, and the window must still
// show and lay itself out afterwards.
#include <QApplication>
#include <QMainWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolBar>
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.hpp"

namespace {

QApplication* application = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    application = new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = pelora::fuzz::scratchFile(
        "toolbars.ini", std::string_view(reinterpret_cast<const char*>(data), size));
    QSettings layout(QString::fromStdString(path), QSettings::IniFormat);
    QMainWindow window;
    for (const char* name : {"常用", "格式", "书写方式", "工具"}) {
        auto* bar = window.addToolBar(QString::fromUtf8(name));
        bar->setObjectName(QString::fromUtf8(name));
        bar->addAction(QStringLiteral("x"));
    }
    layout.beginGroup(QString::fromUtf8("工具条"));
    window.restoreState(layout.value(QStringLiteral("State")).toByteArray());
    layout.endGroup();
    layout.beginGroup(QString::fromUtf8("窗口"));
    window.restoreGeometry(layout.value(QStringLiteral("Geometry")).toByteArray());
    layout.endGroup();
    window.show();
    QApplication::processEvents();
    pelora::fuzz::require(window.isVisible(), "the window shows after any saved layout");
    return 0;
}
