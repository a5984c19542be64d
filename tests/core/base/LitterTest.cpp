// What a killed process leaves behind, and how the next one clears it.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <utime.h>

#include "TestSupport.hpp"
#include "core/base/Process.hpp"
#include "core/base/ScratchFolder.hpp"
#include "core/base/System.hpp"

namespace pelora {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

TEST(Litter, workFoldersOfEndedProcessesAreRemovedAndOthersKept) {
    TempDir base;
    const std::string ended = "pelora-work-" + std::to_string(test::endedProcessId()) + "-abc123";
    const std::vector<std::string> kept = {
        "pelora-work-" + std::to_string(currentProcessId()) + "-abc123", // this process
        "pelora-work-1-abc123",                                          // a running process
        "pelora-work-x1-abc123",                                         // not our naming
        "pelora-test-abc123",
    };
    for (const std::string& name : kept) {
        fs::create_directory(base / name);
    }
    fs::create_directories(base / ended + "/inner");
    test::writeFile(base / ended + "/inner/entry.txt", "x");
    removeFoldersOfEndedProcesses(base.path(), "pelora-work-");
    EXPECT_FALSE(fs::exists(base / ended));
    for (const std::string& name : kept) {
        EXPECT_TRUE(fs::exists(base / name)) << name;
    }
}

TEST(Litter, onlyOldTemporaryFilesOfOurNamingAreRemoved) {
    TempDir folder;
    const std::string old = folder / ".pelora-abcdef";
    const std::string fresh = folder / ".pelora-ghijkl";
    const std::string other = folder / ".pelora-notours.txt";
    const std::string essay = folder / "作文.plw";
    for (const std::string& path : {old, fresh, other, essay}) {
        test::writeFile(path, "x");
    }
    const std::time_t twoDaysAgo = std::time(nullptr) - 2 * 24 * 3600;
    for (const std::string& path : {old, other, essay}) {
        const struct utimbuf times { twoDaysAgo, twoDaysAgo };
        ASSERT_EQ(::utime(path.c_str(), &times), 0);
    }
    removeStaleTemporaryFiles(folder.path(), ".pelora-", 24 * 3600);
    EXPECT_FALSE(test::exists(old));
    EXPECT_TRUE(test::exists(fresh));
    EXPECT_TRUE(test::exists(other));
    EXPECT_TRUE(test::exists(essay));
}

// A tool stopped by SIGTERM or SIGINT while it writes a new archive leaves
// no temporary file, and still ends as the signal ends it.
TEST(Litter, watchedTemporariesGoWhenTheProcessIsStopped) {
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        TempDir folder;
        const std::string watched = folder / "lib.VYL.abcdef";
        const std::string unwatched = folder / "other";
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            removeTemporariesOnSignals();
            test::writeFile(watched, "partial");
            test::writeFile(unwatched, "kept");
            { const TemporaryOnSignal gone(unwatched); }
            const TemporaryOnSignal watch(watched);
            ::raise(sig);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig);
        EXPECT_FALSE(test::exists(watched));
        EXPECT_TRUE(test::exists(unwatched));
    }
}

} // namespace
} // namespace pelora
