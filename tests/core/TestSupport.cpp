#include "TestSupport.hpp"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/archive/Crc32.hpp"
#include "core/text/Gbk.hpp"

namespace pelora::test {

void writeFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

namespace {

constexpr uid_t kNobody = 65534;

} // namespace

bool runningAsRoot() {
    return ::geteuid() == 0;
}

void handToOrdinaryUser(const std::string& path, unsigned mode) {
    if (runningAsRoot() && ::chown(path.c_str(), kNobody, kNobody) != 0) {
        throw std::runtime_error("cannot give " + path + " to nobody");
    }
    if (::chmod(path.c_str(), mode) != 0) {
        throw std::runtime_error("cannot set the mode of " + path);
    }
}

std::string runAsOrdinaryUser(const std::function<std::string()>& check) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return "child failed";
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::string result;
        if (runningAsRoot() &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            result = "cannot give up root";
        } else {
            try {
                result = check();
            } catch (const std::exception& e) {
                result = std::string("exception: ") + e.what();
            }
        }
        const ssize_t written = ::write(fds[1], result.data(), result.size());
        ::_exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    ::close(fds[1]);
    std::string result;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) {
        result.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "child failed";
    }
    return result;
}

std::string gbk(const std::string& utf8) {
    return utf8ToGbk(utf8).value();
}

std::string zlibCompress(const std::string& bytes, int level) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
              static_cast<uLong>(bytes.size()), level);
    out.resize(size);
    return out;
}

std::string withTrailer(const std::string& body, ArchiveTrailer trailer) {
    trailer.crc = crc32Of(body);
    const TrailerBytes t = encodeTrailer(trailer);
    return body + std::string(reinterpret_cast<const char*>(t.data()), t.size());
}

std::string buildArchive(const std::vector<RawEntry>& entries, bool packedDirectory) {
    std::string body;
    std::string records;
    for (const RawEntry& r : entries) {
        ArchiveEntry e;
        e.name = r.name;
        e.path = r.path;
        e.size = static_cast<std::int32_t>(r.data.size());
        e.crc = crc32Of(r.data);
        e.offset = static_cast<std::int32_t>(body.size());
        const std::string block = r.stored ? r.data : zlibCompress(r.data);
        e.packedSize = static_cast<std::int32_t>(block.size());
        e.stored = r.stored ? 1 : 0;
        e.level = r.stored ? 0 : 2;
        body += block;
        const EntryRecordBytes rec = encodeEntry(e);
        records.append(reinterpret_cast<const char*>(rec.data()), rec.size());
    }
    ArchiveTrailer t;
    t.count = static_cast<std::int32_t>(entries.size());
    t.marker = 1;
    t.dirOffset = static_cast<std::int32_t>(body.size());
    if (packedDirectory) {
        const std::string packed = zlibCompress(records);
        t.dirPacked = 1;
        t.dirSize = static_cast<std::int32_t>(packed.size());
        body += packed;
    } else {
        body += records;
    }
    return withTrailer(body, t);
}

int endedProcessId() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return static_cast<int>(child);
}

} // namespace pelora::test
