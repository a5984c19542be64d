#include "core/document/DesktopRegistration.hpp"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "core/base/Error.hpp"
#include "core/base/Files.hpp"
#include "core/base/LineList.hpp"

namespace pelora {
namespace {

std::string homeFolder(const char* variable, const char* fallback) {
    if (const char* v = std::getenv(variable); v != nullptr && *v == '/') {
        return v;
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr && *home != '\0' ? home : "/tmp") + fallback;
}

std::string readOrEmpty(const std::string& path) {
    try {
        return readWholeFile(path);
    } catch (const Error&) {
        return {};
    }
}

// Writes `content` unless the file already holds it; true when written.
bool writeIfChanged(const std::string& path, const std::string& content, bool& ok) {
    if (readOrEmpty(path) == content) {
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    try {
        writeFileAtomically(path, content);
        return true;
    } catch (const Error&) {
        ok = false;
        return false;
    }
}

// Exec quoting: inside double quotes, ", `, $ and \ take a backslash; the
// file itself then escapes every backslash once more.
std::string quotedProgram(const std::string& program) {
    std::string quoted = "\"";
    for (char c : program) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            quoted += "\\\\";
        }
        if (c == '%') {
            quoted += '%';
        }
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace

DesktopRegistration::DesktopRegistration(std::string dataHome, std::string configHome,
                                         std::vector<std::string> systemDataFolders)
    : systemData_(std::move(systemDataFolders)),
      configHome_(configHome.empty() ? homeFolder("XDG_CONFIG_HOME", "/.config") : std::move(configHome)) {
    const std::string data =
        dataHome.empty() ? homeFolder("XDG_DATA_HOME", "/.local/share") : std::move(dataHome);
    applications_ = data + "/applications";
    mime_ = data + "/mime";
    icons_ = data + "/icons";
}

std::string DesktopRegistration::desktopEntry(const std::string& program) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Pelora\n"
           "Name[zh_CN]=佩罗拉作文助手\n"
           "GenericName=Composition Writing Assistant\n"
           "GenericName[zh_CN]=作文助手\n"
           "Comment=Write Chinese compositions with templates, a wizard and reference tools\n"
           "Comment[zh_CN]=用模板、向导和书写工具写作文\n"
           "Exec=" +
           quotedProgram(program) +
           " %f\n"
           "Icon=pelora\n"
           "Terminal=false\n"
           "Categories=Office;WordProcessor;\n"
           "MimeType=" +
           std::string(kMimeType) +
           ";application/rtf;text/rtf;text/plain;\n"
           "Keywords=composition;essay;Chinese;作文;\n"
           "StartupNotify=true\n";
}

std::string DesktopRegistration::mimeInfo() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"" +
           std::string(kMimeType) +
           "\">\n"
           "    <comment>Pelora document</comment>\n"
           "    <comment xml:lang=\"zh_CN\">佩罗拉文档</comment>\n"
           "    <sub-class-of type=\"application/rtf\"/>\n"
           "    <generic-icon name=\"x-office-document\"/>\n"
           "    <glob pattern=\"*.plw\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

std::string DesktopRegistration::systemDesktopEntry() const {
    for (const std::string& folder : systemData_) {
        const std::string entry = folder + "/applications/" + kDesktopFileName;
        std::error_code ec;
        if (!folder.empty() && std::filesystem::is_regular_file(entry, ec)) {
            return entry;
        }
    }
    return {};
}

DesktopRegistration::Result DesktopRegistration::withdraw(const std::string& iconSvg) const {
    Result r;
    r.systemWide = true;
    // Ours: the entry names Pelora and opens our type, whatever program path
    // and texts the start that wrote it had; a file of the user's own stays.
    auto removeIf = [](const std::string& path, auto isOurs) {
        const std::string text = readOrEmpty(path);
        std::error_code ec;
        return !text.empty() && isOurs(text) && std::filesystem::remove(path, ec);
    };
    r.desktopEntryChanged = removeIf(applications_ + "/" + kDesktopFileName, [](const std::string& text) {
        return text.rfind("[Desktop Entry]\n", 0) == 0 && text.find("\nName=Pelora\n") != std::string::npos &&
               text.find("\nMimeType=" + std::string(kMimeType) + ";") != std::string::npos;
    });
    r.mimeTypeChanged = removeIf(mime_ + "/packages/" + kMimeFileName, [](const std::string& text) {
        return text.find("<mime-type type=\"" + std::string(kMimeType) + "\">") != std::string::npos;
    });
    const bool entryRemoved = r.desktopEntryChanged;
    r.iconChanged = removeIf(iconFile(), [&](const std::string& text) {
        return entryRemoved || (!iconSvg.empty() && text == iconSvg);
    });
    return r;
}

DesktopRegistration::Result DesktopRegistration::registerProgram(const std::string& program,
                                                                 const std::string& iconSvg) const {
    if (!systemDesktopEntry().empty()) {
        return withdraw(iconSvg);
    }
    Result r;
    if (!iconSvg.empty()) {
        r.iconChanged = writeIfChanged(iconFile(), iconSvg, r.ok);
    }
    r.desktopEntryChanged =
        writeIfChanged(applications_ + "/" + kDesktopFileName, desktopEntry(program), r.ok);
    r.mimeTypeChanged = writeIfChanged(mime_ + "/packages/" + kMimeFileName, mimeInfo(), r.ok);

    // The default for our type, only when the user has none: an entry in
    // [Default Applications] of mimeapps.list.
    const std::string listPath = mimeAppsFile();
    LineList lines = LineList::fromText(readOrEmpty(listPath));
    const std::string key = std::string(kMimeType) + "=";
    bool inDefaults = false;
    int defaultsAt = -1;
    for (int i = 0; i < lines.count(); ++i) {
        const std::string& line = lines[i];
        if (!line.empty() && line[0] == '[') {
            inDefaults = line == "[Default Applications]";
            if (inDefaults) {
                defaultsAt = i;
            }
        } else if (inDefaults && line.rfind(key, 0) == 0) {
            return r;
        }
    }
    std::vector<std::string> out = lines.lines();
    const std::string entry = key + kDesktopFileName;
    if (defaultsAt < 0) {
        if (!out.empty() && !out.back().empty()) {
            out.emplace_back();
        }
        out.emplace_back("[Default Applications]");
        out.push_back(entry);
    } else {
        out.insert(out.begin() + defaultsAt + 1, entry);
    }
    std::string text;
    for (const std::string& l : out) {
        text += l + "\n";
    }
    bool ok = true;
    r.defaultSet = writeIfChanged(listPath, text, ok);
    r.ok = r.ok && ok;
    return r;
}

} // namespace pelora
