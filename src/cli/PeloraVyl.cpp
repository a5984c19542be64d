// pelora-vyl: makes, lists, checks and unpacks Pelora library archives.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "core/archive/ArchiveError.hpp"
#include "core/archive/ArchiveFormat.hpp"
#include "core/archive/TipCipher.hpp"
#include "core/archive/VyVP.hpp"
#include "core/base/Files.hpp"
#include "core/base/Process.hpp"
#include "core/base/System.hpp"
#include "core/text/Gbk.hpp"

namespace fs = std::filesystem;
using namespace pelora;

namespace {

// The tool speaks Chinese, as the program does: its users are the teachers
// and library makers who use the program, and every message of the
// archive component it passes on is the program's own Chinese text.
constexpr const char* kUsage =
    "用法：\n"
    "  pelora-vyl --version\n"
    "  pelora-vyl list ARCHIVE\n"
    "  pelora-vyl extract ARCHIVE [ENTRY...] [-C DIR] [--with-paths] [--no-limit]\n"
    "  pelora-vyl add ARCHIVE FILE... [--save-paths] [--level L]\n"
    "  pelora-vyl update ARCHIVE PATH... [--recurse] [--save-paths] [--level L]\n"
    "  pelora-vyl verify ARCHIVE\n"
    "  pelora-vyl pack DIR -o ARCHIVE [--level L]\n"
    "\n"
    "  list      列出每个文件的大小、压缩后大小、存储方式和 CRC；\n"
    "            名称中的控制字符写成 \\n、\\x1b 这样的转义\n"
    "  extract   没有指定 ENTRY 时解压全部文件；名称用 UTF-8；DIR 必须已经存在。\n"
    "            每个文件都核对 CRC，损坏的文件不会写出；不会通过符号链接写入；\n"
    "            解压后的总大小超过库文件的 100 倍（且超过 64 MB）时拒绝解压，\n"
    "            确实信任这个库文件时用 --no-limit 解除限制\n"
    "  add       ARCHIVE 不存在时新建\n"
    "  update    用同名文件替换库中的数据；一个也不匹配时不改动库文件\n"
    "  verify    核对整个文件的 CRC 和每个文件的 CRC\n"
    "  pack      把 UTF-8 源文件夹打包成资料库：文本转换为 GBK、换行为 CR LF，\n"
    "            名称转换为 GBK，每日一贴文件加密\n"
    "\n"
    "  L 为 none、fastest、default 或 maximum。\n"
    "\n"
    "退出状态：0 成功，1 失败，2 命令行有误。\n";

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
    bool noLimit = false;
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
    throw UsageError{"未知的压缩级别“" + s + "”（可用 none、fastest、default 或 maximum）"};
}

Options parse(int argc, char** argv) {
    Options o;
    if (argc < 2) {
        throw UsageError{"没有给出命令"};
    }
    o.command = argv[1];
    std::vector<std::string> accepted;
    if (o.command == "list" || o.command == "verify")
        accepted = {};
    else if (o.command == "extract")
        accepted = {"-C", "--with-paths", "--no-limit"};
    else if (o.command == "add")
        accepted = {"--save-paths", "--level"};
    else if (o.command == "update")
        accepted = {"--recurse", "--save-paths", "--level"};
    else if (o.command == "pack")
        accepted = {"-o", "--level"};
    else
        throw UsageError{"未知的命令“" + o.command + "”"};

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
            throw UsageError{"选项 " + a + " 不能用于 " + o.command};
        }
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                throw UsageError{"选项 " + a + " 需要一个值"};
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
        else if (a == "--no-limit")
            o.noLimit = true;
    }
    return o;
}

// A progress bar on a terminal; nothing when standard error is not one.
void attachProgress(VyVP& archive) {
    if (!isTerminal(2)) {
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
    if (isTerminal(2)) {
        std::fprintf(stderr, "\r\033[K");
    }
}

// A stored name as a line of the listing: control characters escaped as
// ls escapes them for a terminal (\n, \t, \x1b …), so a name can neither
// forge a line nor send commands to the terminal.
std::string shownName(const std::string& gbk) {
    const std::string utf8 = gbkToUtf8Lossy(gbk);
    std::string shown;
    shown.reserve(utf8.size());
    for (const char ch : utf8) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 0x20 && byte != 0x7F) {
            shown += ch;
        } else if (ch == '\n') {
            shown += "\\n";
        } else if (ch == '\t') {
            shown += "\\t";
        } else if (ch == '\r') {
            shown += "\\r";
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", byte);
            shown += code;
        }
    }
    return shown;
}

std::string gbkArg(const std::string& utf8) {
    const auto gbk = utf8ToGbk(utf8);
    if (!gbk) {
        throw Error("“" + utf8 + "”不是 UTF-8 文本，或有 GBK 中没有的字符");
    }
    return *gbk;
}

std::string absolute(const std::string& path) {
    std::error_code ec;
    const fs::path p = fs::absolute(path, ec);
    return ec ? path : p.string();
}

// Opens an archive that must exist as a regular file at least as long as
// its trailer. Failures name the file. The component itself reads a 0-byte
// file as an archive without entries (that is how `add` starts a new one),
// which would let an empty or cut-off file pass as a library; a pipe or a
// device could be read forever.
void openExisting(VyVP& archive, const std::string& name) {
    switch (pathKind(name)) {
    case PathKind::Missing:
        throw Error(name + "：文件不存在");
    case PathKind::Folder:
        throw Error(name + "：这是一个文件夹，不是库文件");
    case PathKind::Other:
        throw Error(name + "：不是普通文件（可能是管道或设备），不能作为库文件读取");
    case PathKind::File:
        break;
    }
    const std::int64_t size = fileSizeOf(name);
    if (size < static_cast<std::int64_t>(kTrailerSize)) {
        throw Error(name + "：" + std::string(archive_msg::kDamaged) + "（只有 " + std::to_string(size) +
                    " 字节，比 " + std::to_string(kTrailerSize) + " 字节的文件尾还短）");
    }
    try {
        archive.openArchive(absolute(name));
    } catch (const ArchiveError& e) {
        throw Error(name + "：" + e.what());
    }
}

// Opens the archive, creating an empty one (which opens as an archive
// without entries) when none exists. True when it was created here.
bool openOrCreate(VyVP& archive, const std::string& name) {
    if (pathKind(name) != PathKind::Missing) {
        openExisting(archive, name);
        return false;
    }
    File f = File::create(name);
    if (!f.valid() || !f.close()) {
        throw Error(name + "：不能创建库文件。" + fileErrorReason(errno));
    }
    archive.openArchive(absolute(name));
    return true;
}

int cmdList(const Options& o) {
    if (o.args.size() != 1)
        throw UsageError{"list 需要一个 ARCHIVE"};
    VyVP archive;
    openExisting(archive, o.args[0]);
    const int n = archive.getFileCount();
    std::printf("%10s %10s %-10s %-8s %s\n", "size", "packed", "method", "crc", "name");
    long long total = 0;
    long long packed = 0;
    for (int i = 0; i < n; ++i) {
        const ArchiveEntry e = archive.getFileEntry(i);
        std::printf("%10d %10d %-10s %08x %s\n", e.size, e.packedSize, e.stored ? "stored" : "compressed",
                    e.crc, shownName(e.key()).c_str());
        total += e.size;
        packed += e.packedSize;
    }
    std::printf("%10lld %10lld 共 %d 个文件\n", total, packed, n);
    return 0;
}

int cmdExtract(const Options& o) {
    if (o.args.empty())
        throw UsageError{"extract 需要一个 ARCHIVE"};
    VyVP archive;
    attachProgress(archive);
    archive.extractWithPath = o.withPaths;
    archive.checkCRC = true;
    // As tar -C: the destination must exist; a mistyped folder is never
    // created, let alone its parents.
    if (!o.dir.empty()) {
        const PathKind kind = pathKind(o.dir);
        if (kind == PathKind::Missing) {
            throw Error(o.dir + "：文件夹不存在");
        }
        if (kind != PathKind::Folder) {
            throw Error(o.dir + "：不是文件夹");
        }
    }
    openExisting(archive, o.args[0]);
    std::string dir = o.dir.empty() ? std::string(".") : o.dir;
    if (dir.back() != '/')
        dir += '/';
    // Entries are taken by their place in the directory, so that two
    // entries of one name are two entries, not the first one twice.
    std::vector<int> indices;
    if (o.args.size() > 1) {
        for (std::size_t i = 1; i < o.args.size(); ++i) {
            const int index = archive.indexOfName(gbkArg(o.args[i]));
            if (index < 0) {
                throw Error(o.args[i] + "：" + std::string(archive_msg::kNoSuchFile));
            }
            indices.push_back(index);
        }
    } else {
        for (int i = 0; i < archive.getFileCount(); ++i)
            indices.push_back(i);
    }
    try {
        archive.checkExtractionSize(indices, o.noLimit ? ExtractionLimit::none() : ExtractionLimit{});
    } catch (const ExtractionTooLarge& e) {
        throw Error(o.args[0] + "：" + e.what() + "（库文件只有 " + std::to_string(archive.archiveSize()) +
                    " 字节）。确实信任这个库文件时，请加 --no-limit");
    }
    // A file written in this run is never written again by a later entry
    // of the same name: the archive would silently keep only the last.
    std::vector<std::string> written;
    int refused = 0;
    for (const int index : indices) {
        const ArchiveEntry entry = archive.getFileEntry(index);
        const std::string where = o.withPaths ? entry.key() : entry.name;
        if (std::find(written.begin(), written.end(), where) != written.end()) {
            endProgress();
            std::fprintf(stderr, "pelora-vyl: %s：与本次已解压的文件同名，没有覆盖\n",
                         shownName(where).c_str());
            ++refused;
            continue;
        }
        written.push_back(where);
        try {
            archive.extractFileAt(dir, index);
        } catch (const ArchiveError& e) {
            throw Error(shownName(entry.key()) + "：" + e.what());
        }
    }
    endProgress();
    return refused == 0 ? 0 : 1;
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
        throw UsageError{"add 需要一个 ARCHIVE 和至少一个 FILE"};
    VyVP archive;
    configureWriter(archive, o);
    // A new archive that could not be filled is removed again, also when
    // the tool is stopped while filling it.
    const bool created = openOrCreate(archive, o.args[0]);
    std::optional<TemporaryOnSignal> watch;
    if (created) {
        watch.emplace(absolute(o.args[0]));
    }
    try {
        archive.addFiles(fileArguments(o));
    } catch (...) {
        if (created) {
            archive.closeArchive();
            removeFile(o.args[0]);
        }
        throw;
    }
    endProgress();
    return 0;
}

int cmdUpdate(const Options& o) {
    if (o.args.size() < 2)
        throw UsageError{"update 需要一个 ARCHIVE 和至少一个 PATH"};
    VyVP archive;
    configureWriter(archive, o);
    openExisting(archive, o.args[0]);
    std::vector<std::string> paths = fileArguments(o);
    const int updated = archive.updateFiles(paths);
    endProgress();
    for (const std::string& p : paths) {
        std::printf("库中没有这个文件：%s\n", p.c_str());
    }
    if (updated == 0) {
        std::fprintf(stderr, "pelora-vyl: %s：没有一个文件与库中的文件匹配，库文件没有改动\n",
                     o.args[0].c_str());
        return 1;
    }
    return 0;
}

int cmdVerify(const Options& o) {
    if (o.args.size() != 1)
        throw UsageError{"verify 需要一个 ARCHIVE"};
    VyVP archive;
    attachProgress(archive);
    openExisting(archive, o.args[0]);
    const int n = archive.getFileCount();
    archive.checkEntries();
    endProgress();
    std::printf("%s：完好，共 %d 个文件\n", o.args[0].c_str(), n);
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
        throw Error(source.string() + ":" + std::to_string(line) + "：有 GBK 中没有的字符");
    }
    return *gbk;
}

int cmdPack(const Options& o) {
    if (o.args.size() != 1 || o.output.empty())
        throw UsageError{"pack 需要一个 DIR 和 -o ARCHIVE"};
    const fs::path dir = o.args[0];
    if (pathKind(dir.string()) != PathKind::Folder) {
        throw Error(dir.string() + "：不是文件夹");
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
            throw Error(src.string() + "：名称不能写成 255 字节以内的 GBK");
        }
        const std::string folded = asciiLower(*gbkName);
        if (std::find(seen.begin(), seen.end(), folded) != seen.end()) {
            throw Error(src.string() + "：" + std::string(archive_msg::kAlreadyExists));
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

    // The new library is built beside the target and renamed over it; a
    // stop on the way leaves nothing of it.
    const fs::path target = absolute(o.output);
    const std::string building = createFileBeside(target.string());
    if (building.empty()) {
        throw Error(target.string() + "：不能创建库文件。" + fileErrorReason(errno));
    }
    const TemporaryOnSignal watch(building);
    try {
        VyVP archive;
        attachProgress(archive);
        archive.compressionLevel = o.level;
        archive.openArchive(building);
        archive.addMadeEntries(entries);
        archive.closeArchive();
        setFileMode(building, 0644);
        if (!renameFile(building, target.string())) {
            throw Error(target.string() + "：不能写入库文件。" + fileErrorReason(errno));
        }
    } catch (...) {
        removeFile(building);
        throw;
    }
    endProgress();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    removeTemporariesOnSignals();
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("pelora-vyl %s\n", PELORA_VERSION);
        return 0;
    }
    // "--" ends the options: a file may be called --help.
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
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
    } catch (const std::bad_alloc&) {
        endProgress();
        std::fprintf(stderr, "pelora-vyl: 内存不足\n");
        return 1;
    } catch (const std::exception& e) {
        endProgress();
        std::fprintf(stderr, "pelora-vyl: %s\n", e.what());
        return 1;
    }
}
