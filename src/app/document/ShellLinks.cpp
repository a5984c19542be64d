#include "app/document/ShellLinks.hpp"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "app/shell/ProgramIcon.hpp"
#include "core/document/DesktopRegistration.hpp"

namespace pelora {

void ShellLinks::openThroughShell(const QString& target) {
    const QUrl url = target.contains(QLatin1String("://")) || target.startsWith(QLatin1String("mailto:"))
                         ? QUrl(target)
                         : QUrl::fromLocalFile(target);
    QDesktopServices::openUrl(url);
}

QString ShellLinks::helpDocument(const std::string& dataFolder) {
    return QFile::decodeName(QByteArray::fromStdString(dataFolder + kHelpFileName));
}

std::vector<std::string> ShellLinks::systemDataFolders() {
    // $XDG_DATA_DIRS, after the user's own $XDG_DATA_HOME.
    const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    std::vector<std::string> folders;
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        if (folder != home) {
            folders.push_back(QFile::encodeName(folder).toStdString());
        }
    }
    return folders;
}

void ShellLinks::registerFileTypes(const QString& program) {
    const DesktopRegistration desktop({}, {}, systemDataFolders());
    const auto result =
        desktop.registerProgram(QFile::encodeName(program).toStdString(), programIconSvg().toStdString());
    // The desktop's databases over the user's folders, refreshed quietly:
    // what the tools print means nothing to a pupil.
    auto run = [](const char* tool, QStringList arguments) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(tool));
        if (path.isEmpty()) {
            return;
        }
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(path, arguments);
        process.waitForFinished();
    };
    auto folder = [](const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); };
    if (result.desktopEntryChanged) {
        run("update-desktop-database", {folder(desktop.applicationsFolder())});
    }
    if (result.mimeTypeChanged) {
        run("update-mime-database", {folder(desktop.mimeFolder())});
    }
    // A user's icon folder has no theme index, and most have no cache: an
    // icon is found without one. A cache another program made is brought up
    // to date.
    const QString hicolor = folder(desktop.iconsFolder() + "/hicolor");
    if (result.iconChanged && QFileInfo::exists(hicolor + QStringLiteral("/icon-theme.cache"))) {
        run("gtk-update-icon-cache",
            {QStringLiteral("--quiet"), QStringLiteral("--ignore-theme-index"), hicolor});
    }
}

} // namespace pelora
