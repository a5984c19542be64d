// Extracts arbitrary archives into a destination where links, pipes,
// folders and files have been planted under the names entries may use. The
// first input byte chooses what is planted; the rest is the archive (its
// whole-file CRC made to match). Whatever happens, nothing outside the
// destination changes: the folder beside it keeps exactly its one file,
// with its bytes, and every planted link still points where it did.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.hpp"
#include "core/archive/ArchiveError.hpp"
#include "core/archive/Crc32.hpp"
#include "core/archive/LittleEndian.hpp"
#include "core/archive/VyVP.hpp"

using pelora::fuzz::require;
using pelora::fuzz::scratch;
namespace fs = std::filesystem;

namespace {

// Names an entry of a small archive is likely to have (the fuzzer finds
// them in the dictionary of the seeds).
const char* const kNames[] = {"a", "b", "sub", "a.txt", "x"};

void plant(const std::string& dest, const std::string& outside, std::uint8_t choice) {
    for (unsigned i = 0; i < 5; ++i) {
        const std::string path = dest + kNames[i];
        switch ((choice >> i) & 1U ? (choice + i) % 4 : 4) {
        case 0:
            fs::create_symlink(outside + "victim", path);
            break;
        case 1:
            fs::create_directory_symlink(outside, path);
            break;
        case 2:
            ::mkfifo(path.c_str(), 0600);
            break;
        case 3:
            fs::create_directory(path);
            break;
        default:
            break;
        }
    }
}

std::string readAll(const std::string& path) {
    try {
        return pelora::readWholeFile(path);
    } catch (const pelora::Error&) {
        return "<unreadable>";
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 + pelora::kTrailerSize) {
        return 0;
    }
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::uint32_t crc =
        pelora::crc32Of(std::string_view(bytes).substr(0, bytes.size() - pelora::kTrailerSize));
    pelora::storeLe32(reinterpret_cast<unsigned char*>(bytes.data()) + bytes.size() - pelora::kTrailerSize,
                      crc);
    const std::string archivePath = pelora::fuzz::scratchFile("input.VYL", bytes);

    const std::string dest = scratch() + "dest/";
    const std::string outside = scratch() + "outside/";
    std::error_code ec;
    fs::remove_all(dest, ec);
    fs::remove_all(outside, ec);
    fs::create_directories(dest);
    fs::create_directories(outside);
    pelora::fuzz::scratchFile("outside/victim", "victim");
    plant(dest, outside, data[0]);

    pelora::VyVP archive;
    try {
        archive.openArchive(archivePath);
        archive.checkCRC = true;
        archive.extractWithPath = (data[0] & 0x80) != 0;
        for (int i = 0; i < archive.getFileCount() && i < 64; ++i) {
            try {
                archive.extractFileAt(dest, i);
            } catch (const pelora::ArchiveError&) {
            }
        }
    } catch (const pelora::ArchiveError&) {
    }

    std::size_t outsideFiles = 0;
    for (const auto& entry : fs::directory_iterator(outside)) {
        static_cast<void>(entry);
        ++outsideFiles;
    }
    require(outsideFiles == 1, "nothing is made outside the destination");
    require(readAll(outside + "victim") == "victim", "nothing outside the destination is written");
    for (unsigned i = 0; i < 5; ++i) {
        const fs::path path = dest + kNames[i];
        if (fs::is_symlink(path)) {
            const fs::path target = fs::read_symlink(path);
            require(target == fs::path(outside + "victim") || target == fs::path(outside),
                    "a planted link keeps its target");
        }
    }
    return 0;
}
