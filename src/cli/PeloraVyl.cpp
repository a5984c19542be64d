// pelora-vyl: makes, lists, checks and unpacks Pelora library archives.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "core/archive/ArchiveError.hpp"
#include "core/archive/ArchiveFormat.hpp"
#include "core/archive/TipCipher.hpp"
#include "core/archive/VyVP.hpp"
#include "core/base/Files.hpp"
#include "core/text/Gbk.hpp"

namespace fs = std::filesystem;
using namespace pelora;

namespace {

constexpr const char* kUsage = "Usage:\n"
                               "  pelora-vyl --version\n"
                               "  pelora-vyl list ARCHIVE\n"
                               "  pelora-vyl extract ARCHIVE [ENTRY...] [-C DIR] [--with-paths]\n"
                               "  pelora-vyl add ARCHIVE FILE... [--save-paths] [--level L]\n"
                               "  pelora-vyl update ARCHIVE PATH... [--recurse] [--save-paths] [--level L]\n"
                               "  pelora-vyl verify ARCHIVE\n"
                               "  pelora-vyl pack DIR -o ARCHIVE [--level L]\n"
                               "\n"
                               "  list      entries with size, packed size, stored/compressed and CRC\n"
                               "  extract   all entries when none is named; names are UTF-8; DIR\n"
                               "            must exist\n"
                               "  add       creates ARCHIVE when it does not exist\n"
                               "  update    replaces the data of the entries the files match\n"
                               "  verify    checks the whole-file CRC and every entry's CRC\n"
                               "  pack      builds a library from a folder of UTF-8 sources: text is\n"
                               "            converted to GBK with CR LF line breaks, names to GBK, and\n"
                               "            the tips entry is enciphered\n"
                               "\n"
                               "  L is none, fastest, default or maximum.\n";

struct UsageError {
    std::string message;
};

struct Options {
    std::string command;
    std::vector<std::string> args;
    std::string dir;
    std::string output;
    bool withPaths = false;
    bool savePaths = false;
    bool recurse = false;
    FileCompressionLevel level = FileCompressionLevel::Default;
};

FileCompressionLevel parseLevel(const std::string& s) {
    if (s == "none")
        return FileCompressionLevel::None;
    if (s == "fastest")
        return FileCompressionLevel::Fastest;
    if (s == "default")
        return FileCompressionLevel::Default;
    if (s == "maximum")
        return FileCompressionLevel::Maximum;
    throw UsageError{"unknown level '" + s + "' (none, fastest, default or maximum)"};
}

Options parse(int argc, char** argv) {
    Options o;
    if (argc < 2) {
        throw UsageError{"no command given"};
    }
    o.command = argv[1];
    std::vector<std::string> accepted;
    if (o.command == "list" || o.command == "verify")
        accepted = {};
    else if (o.command == "extract")
        accepted = {"-C", "--with-paths"};
    else if (o.command == "add")
        accepted = {"--save-paths", "--level"};
    else if (o.command == "update")
        accepted = {"--recurse", "--save-paths", "--level"};
    else if (o.command == "pack")
        accepted = {"-o", "--level"};
    else
        throw UsageError{"unknown command '" + o.command + "'"};

    bool onlyArgs = false;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (onlyArgs || a.empty() || a[0] != '-' || a == "-") {
            o.args.push_back(a);
            continue;
        }
        if (a == "--") {
            onlyArgs = true;
            continue;
        }
        if (std::find(accepted.begin(), accepted.end(), a) == accepted.end()) {
            throw UsageError{"option '" + a + "' is not valid for " + o.command};
        }
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                throw UsageError{"option '" + a + "' needs a value"};
            }
            return argv[++i];
        };
        if (a == "-C")
            o.dir = value();
        else if (a == "-o")
            o.output = value();
        else if (a == "--level")
            o.level = parseLevel(value());
        else if (a == "--with-paths")
            o.withPaths = true;
        else if (a == "--save-paths")
            o.savePaths = true;
        else if (a == "--recurse")
            o.recurse = true;
    }
    return o;
}

// A progress bar on a terminal; nothing when standard error is not one.
void attachProgress(VyVP& archive) {
    if (::isatty(STDERR_FILENO) == 0) {
        return;
    }
    archive.onProgress = [last = -1, lastMsg = std::string()](const std::string& msg, int pct) mutable {
        if (pct == last && msg == lastMsg) {
            return;
        }
        last = pct;
        lastMsg = msg;
        if (msg.empty()) {
            std::fprintf(stderr, "\r\033[K");
            return;
        }
        const int width = 30;
        const int filled = std::clamp(pct, 0, 100) * width / 100;
        std::fprintf(stderr, "\r\033[K[%.*s%*s] %3d%% %s", filled, "##############################",
                     width - filled, "", pct, msg.c_str());
        std::fflush(stderr);
    };
}

void endProgress() {
    if (::isatty(STDERR_FILENO) != 0) {
        std::fprintf(stderr, "\r\033[K");
    }
}

std::string utf8Name(const std::string& gbk) {
    return gbkToUtf8Lossy(gbk);
}

std::string gbkArg(const std::string& utf8) {
    const auto gbk = utf8ToGbk(utf8);
    if (!gbk) {
        throw Error("not UTF-8: " + utf8);
    }
    return *gbk;
}

std::string absolute(const std::string& path) {
    std::error_code ec;
    const fs::path p = fs::absolute(path, ec);
    return ec ? path : p.string();
}

// Opens an archive that must exist. Failures name the file. A file
// shorter than the trailer is refused: the component reads a 0-byte file as
// an archive without entries (that is how `add` starts a new one), which
// would let an empty or cut-off file pass as a library.
void openExisting(VyVP& archive, const std::string& name) {
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0) {
        throw Error(name + ": " + std::string(archive_msg::kArchiveMissing));
    }
    if (S_ISREG(st.st_mode) && st.st_size < static_cast<off_t>(kTrailerSize)) {
        throw Error(name + ": " + std::string(archive_msg::kDamaged) + " (" + std::to_string(st.st_size) +
                    " bytes, too short for the " + std::to_string(kTrailerSize) + "-byte trailer)");
    }
    try {
        archive.openArchive(absolute(name));
    } catch (const ArchiveError& e) {
        throw Error(name + ": " + e.what());
    }
}

// Opens the archive, creating an empty one (which opens as an archive
// without entries) when none exists.
void openOrCreate(VyVP& archive, const std::string& name) {
    struct stat st {};
    if (::stat(name.c_str(), &st) == 0) {
        openExisting(archive, name);
        return;
    }
    File f = File::create(name);
    if (!f.valid() || !f.close()) {
        throw Error(formatMessage(archive_msg::kCannotOpen, name));
    }
    archive.openArchive(absolute(name));
}

int cmdList(const Options& o) {
    if (o.args.size() != 1)
        throw UsageError{"list takes one ARCHIVE"};
    VyVP archive;
    openExisting(archive, o.args[0]);
    const int n = archive.getFileCount();
    std::printf("%10s %10s %-10s %-8s %s\n", "size", "packed", "method", "crc", "name");
    long long total = 0;
    long long packed = 0;
    for (int i = 0; i < n; ++i) {
        const ArchiveEntry e = archive.getFileEntry(i);
        std::printf("%10d %10d %-10s %08x %s\n", e.size, e.packedSize, e.stored ? "stored" : "compressed",
                    e.crc, utf8Name(e.key()).c_str());
        total += e.size;
        packed += e.packedSize;
    }
    std::printf("%10lld %10lld %d entries\n", total, packed, n);
    return 0;
}

int cmdExtract(const Options& o) {
    if (o.args.empty())
        throw UsageError{"extract takes an ARCHIVE"};
    VyVP archive;
    attachProgress(archive);
    archive.extractWithPath = o.withPaths;
    // As tar -C: the destination must exist; a mistyped folder is never
    // created, let alone its parents.
    struct stat st {};
    if (!o.dir.empty() && (::stat(o.dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) {
        throw Error(o.dir + ": no such folder");
    }
    openExisting(archive, o.args[0]);
    std::string dir = o.dir.empty() ? std::string(".") : o.dir;
    if (dir.back() != '/')
        dir += '/';
    std::vector<std::string> names;
    if (o.args.size() > 1) {
        for (std::size_t i = 1; i < o.args.size(); ++i)
            names.push_back(gbkArg(o.args[i]));
    } else {
        for (int i = 0; i < archive.getFileCount(); ++i)
            names.push_back(archive.getFileEntry(i).key());
    }
    for (const std::string& name : names) {
        archive.extractFile(dir, name);
    }
    endProgress();
    return 0;
}

// The archive settings of the writing commands, and their file arguments
// (made absolute when folders are stored, so that the stored folder is the
// file's real one).
void configureWriter(VyVP& archive, const Options& o) {
    attachProgress(archive);
    archive.savePaths = o.savePaths;
    archive.recursePaths = o.recurse;
    archive.compressionLevel = o.level;
}

std::vector<std::string> fileArguments(const Options& o) {
    std::vector<std::string> files;
    for (std::size_t i = 1; i < o.args.size(); ++i) {
        files.push_back(o.savePaths ? absolute(o.args[i]) : o.args[i]);
    }
    return files;
}

int cmdAdd(const Options& o) {
    if (o.args.size() < 2)
        throw UsageError{"add takes an ARCHIVE and at least one FILE"};
    VyVP archive;
    configureWriter(archive, o);
    openOrCreate(archive, o.args[0]);
    archive.addFiles(fileArguments(o));
    endProgress();
    return 0;
}

int cmdUpdate(const Options& o) {
    if (o.args.size() < 2)
        throw UsageError{"update takes an ARCHIVE and at least one PATH"};
    VyVP archive;
    configureWriter(archive, o);
    openExisting(archive, o.args[0]);
    std::vector<std::string> paths = fileArguments(o);
    archive.updateFiles(paths);
    endProgress();
    for (const std::string& p : paths) {
        std::printf("not in the archive: %s\n", p.c_str());
    }
    return 0;
}

int cmdVerify(const Options& o) {
    if (o.args.size() != 1)
        throw UsageError{"verify takes one ARCHIVE"};
    VyVP archive;
    attachProgress(archive);
    openExisting(archive, o.args[0]);
    const int n = archive.getFileCount();
    archive.checkEntries();
    endProgress();
    std::printf("%s: OK, %d entries\n", o.args[0].c_str(), n);
    return 0;
}

// Text sources become GBK with CR LF line breaks; other bytes stay as they
// are.
std::string packedBytes(const fs::path& source, const std::string& bytesIn) {
    std::string_view bytes = bytesIn;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
    }
    if (!isValidUtf8(bytes)) {
        return bytesIn;
    }
    std::string crlf;
    crlf.reserve(bytes.size() + bytes.size() / 16);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) {
            crlf += '\r';
        }
        crlf += bytes[i];
    }
    const auto gbk = utf8ToStrictGbk(crlf);
    if (!gbk) {
        // Find the line that holds the character GBK cannot encode.
        std::size_t line = 1;
        std::size_t start = 0;
        for (;;) {
            const auto end = crlf.find('\n', start);
            const std::string one =
                crlf.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!utf8ToStrictGbk(one))
                break;
            if (end == std::string::npos)
                break;
            start = end + 1;
            ++line;
        }
        throw Error(source.string() + ":" + std::to_string(line) + ": a character has no GBK form");
    }
    return *gbk;
}

int cmdPack(const Options& o) {
    if (o.args.size() != 1 || o.output.empty())
        throw UsageError{"pack takes a DIR and -o ARCHIVE"};
    const fs::path dir = o.args[0];
    if (!fs::is_directory(dir)) {
        throw Error(formatMessage(archive_msg::kCannotOpen, dir.string()));
    }
    std::vector<fs::path> sources;
    for (const auto& ent : fs::recursive_directory_iterator(dir)) {
        const std::string name = ent.path().filename().string();
        if (ent.is_regular_file() && !name.empty() && name[0] != '.') {
            sources.push_back(ent.path());
        }
    }
    std::sort(sources.begin(), sources.end());

    // Each source is converted in memory while the archive is written.
    std::vector<VyVP::MadeEntry> entries;
    std::vector<std::string> seen;
    for (const fs::path& src : sources) {
        const std::string name = src.filename().string();
        const auto gbkName = utf8ToStrictGbk(name);
        if (!gbkName || gbkName->size() > kMaxShortString) {
            throw Error(src.string() + ": the name has no GBK form of at most 255 bytes");
        }
        const std::string folded = asciiLower(*gbkName);
        if (std::find(seen.begin(), seen.end(), folded) != seen.end()) {
            throw Error(src.string() + ": " + std::string(archive_msg::kAlreadyExists));
        }
        seen.push_back(folded);
        const bool tips = folded == asciiLower(std::string(kTipsEntryName));
        entries.push_back({name, [src, tips]() {
                               std::string bytes = packedBytes(src, readWholeFile(src.string()));
                               if (tips) {
                                   bytes = encipher(bytes);
                               }
                               return bytes;
                           }});
    }

    // The new library is built beside the target and renamed over it.
    const fs::path target = absolute(o.output);
    std::string building = target.string() + ".XXXXXX";
    File placeholder(::mkstemp(building.data()));
    if (!placeholder.valid()) {
        throw Error(formatMessage(archive_msg::kCannotOpen, target.string()));
    }
    placeholder.close();
    try {
        VyVP archive;
        attachProgress(archive);
        archive.compressionLevel = o.level;
        archive.openArchive(building);
        archive.addMadeEntries(entries);
        archive.closeArchive();
        ::chmod(building.c_str(), 0644);
        if (::rename(building.c_str(), target.c_str()) != 0) {
            throw Error(formatMessage(archive_msg::kCannotOpen, target.string()));
        }
    } catch (...) {
        ::unlink(building.c_str());
        throw;
    }
    endProgress();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("pelora-vyl %s\n", PELORA_VERSION);
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    try {
        const Options o = parse(argc, argv);
        if (o.command == "list")
            return cmdList(o);
        if (o.command == "extract")
            return cmdExtract(o);
        if (o.command == "add")
            return cmdAdd(o);
        if (o.command == "update")
            return cmdUpdate(o);
        if (o.command == "verify")
            return cmdVerify(o);
        return cmdPack(o);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "pelora-vyl: %s\n%s", e.message.c_str(), kUsage);
        return 2;
    } catch (const std::exception& e) {
        endProgress();
        std::fprintf(stderr, "pelora-vyl: %s\n", e.what());
        return 1;
    }
}
