/*
 * Checks DocumentLock, the lock file kept beside an open document, and DiskSnapshot, which notices
 * when another program changes a document. A lock records program, user, host, boot id, pid and
 * time. holder reads the lock back; take creates it unless a live holder exists or force is given;
 * release leaves a lock that has since been replaced. A lock with unreadable contents counts as
 * held, while one whose process is gone, or one written in an earlier boot of this host, is stale
 * and may be taken over. LockingChild forks a process so that a lock can outlive its owner.
 */
#include "core/document/DocumentLock.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestSupport.hpp"

namespace pelora {
namespace {

TEST(DocumentLock, liesBesideTheDocumentNamedAsOfficeSuitesNameTheirs) {
    EXPECT_EQ(DocumentLock::lockPathFor("/home/a/作文1.plw"), "/home/a/.~lock.作文1.plw#");
    EXPECT_EQ(DocumentLock::lockPathFor("作文1.plw"), ".~lock.作文1.plw#");
}

TEST(DocumentLock, namesTheProgramTheUserTheProcessAndTheTime) {
    const LockOwner me = DocumentLock::self();
    EXPECT_EQ(me.program, "Pelora");
    EXPECT_EQ(me.pid, currentProcessId());
    EXPECT_EQ(me.user, currentUserName());
    // Encoding and then decoding must keep every identity field checked below.
    const auto back = DocumentLock::decode(DocumentLock::encode(me));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->user, me.user);
    EXPECT_EQ(back->host, me.host);
    EXPECT_EQ(back->boot, me.boot);
    EXPECT_EQ(back->pid, me.pid);
    EXPECT_EQ(back->time, me.time);
    // A lock that names this live process is not stale.
    EXPECT_FALSE(DocumentLock::isStale(me));
}

struct ForeignLockCase {
    const char* name;
    std::string bytes;
};

class ForeignLock : public ::testing::TestWithParam<ForeignLockCase> {};

// A lock Pelora cannot read may be another program's that has the file
// open: it counts as held.
TEST_P(ForeignLock, countsAsHeld) {
    test::TempDir dir;
    // The lock name for a.txt is written directly, so holder meets contents it cannot parse.
    test::writeFile(dir / ".~lock.a.txt#", GetParam().bytes);
    const auto owner = DocumentLock::holder(dir / "a.txt");
    ASSERT_TRUE(owner);
    // Contents that cannot be read give an owner whose program is ?.
    EXPECT_EQ(owner->program, "?");
    // Without force, take refuses a lock it cannot read.
    EXPECT_FALSE(DocumentLock::take(dir / "a.txt", false).held());
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, ForeignLock,
    ::testing::Values(ForeignLockCase{"officeSuite", ",Pupil,pc,13.12.2026 11:00,file:///x;"},
                      ForeignLockCase{"noPid", "program=Pelora\nuser=a\n"}, ForeignLockCase{"empty", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DocumentLock, isTakenOnceReleasedWhenItGoesAndLeavesAnotherLockAlone) {
    test::TempDir dir;
    const std::string doc = dir / "a.plw";
    {
        DocumentLock lock = DocumentLock::take(doc, false);
        ASSERT_TRUE(lock.held());
        // A second take, even from the same process, fails while the first lock is held.
        EXPECT_FALSE(DocumentLock::take(doc, false).held());
        EXPECT_TRUE(DocumentLock::holder(doc));
    }
    // Leaving the scope releases the lock and deletes its file.
    EXPECT_FALSE(test::exists(dir / ".~lock.a.plw#"));
    // 仍然打开 replaced our lock: releasing ours must not remove theirs.
    DocumentLock mine = DocumentLock::take(doc, false);
    DocumentLock theirs = DocumentLock::take(doc, true);
    ASSERT_TRUE(theirs.held());
    // The file now names another pid and user, so releasing mine must leave it in place.
    test::writeFile(dir / ".~lock.a.plw#", "program=Pelora\npid=1\nuser=other\n");
    mine.release();
    EXPECT_TRUE(test::exists(dir / ".~lock.a.plw#"));
}

TEST(DocumentLock, aFolderThatTakesNoNewFilesGivesNoLock) {
    // The lock file cannot be created under /proc, so take returns an unheld lock without
    // throwing.
    EXPECT_FALSE(DocumentLock::take("/proc/no-such-folder/a.plw", false).held());
}

// A process that holds a lock until it is killed.
class LockingChild {
public:
    explicit LockingChild(const std::string& doc) {
        // The pipe carries one byte back, so the parent waits until the child has tried to take
        // the lock.
        int ready[2];
        if (::pipe(ready) != 0) {
            return;
        }
        pid_ = ::fork();
        // The child takes the lock, reports whether it holds it, then sleeps until killed, so the
        // lock belongs to a live process.
        if (pid_ == 0) {
            ::close(ready[0]);
            DocumentLock lock = DocumentLock::take(doc, false);
            const char held = lock.held() ? 1 : 0;
            // _exit skips the destructors and exit handlers the child inherited from the test
            // process.
            if (::write(ready[1], &held, 1) != 1) {
                ::_exit(1);
            }
            for (;;) {
                ::pause();
            }
        }
        ::close(ready[1]);
        char held = 0;
        // If fork failed or the child died early, the read sees end of file and held_ stays false.
        held_ = ::read(ready[0], &held, 1) == 1 && held == 1;
        ::close(ready[0]);
    }
    // Killing the child in the destructor stops a failed assertion from leaving it running.
    ~LockingChild() { kill(); }
    void kill() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
        }
    }
    bool held() const { return held_; }
    int pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    bool held_ = false;
};

TEST(DocumentLock, anotherProcesssLockIsHeldUntilItDiesThenStale) {
    test::TempDir dir;
    const std::string doc = dir / "作文1.plw";
    LockingChild child(doc);
    ASSERT_TRUE(child.held());
    const auto owner = DocumentLock::holder(doc);
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->pid, child.pid());
    EXPECT_FALSE(DocumentLock::take(doc, false).held());

    child.kill(); // as a crash or kill -9 leaves it
    EXPECT_TRUE(test::exists(dir / ".~lock.作文1.plw#"));
    // The file is still there but its process has ended, so holder reports no owner.
    EXPECT_FALSE(DocumentLock::holder(doc));
    // A stale lock is taken over without force.
    DocumentLock mine = DocumentLock::take(doc, false);
    ASSERT_TRUE(mine.held());
    EXPECT_EQ(DocumentLock::holder(doc)->pid, currentProcessId());
}

TEST(DocumentLock, aLockOfAnEarlierStartOfTheMachineIsStale) {
    LockOwner old = DocumentLock::self();
    old.boot = "an-earlier-start";
    // On the same host, a different boot id makes the lock stale.
    EXPECT_TRUE(DocumentLock::isStale(old));
    LockOwner elsewhere = DocumentLock::self();
    elsewhere.host = "another-machine";
    elsewhere.boot = "an-earlier-start";
    // A lock from another host is not judged stale by its boot id.
    EXPECT_FALSE(DocumentLock::isStale(elsewhere));
}

TEST(DiskSnapshot, seesAnotherProgramsChangeButNotATouch) {
    test::TempDir dir;
    const std::string doc = dir / "a.txt";
    test::writeFile(doc, "abc");
    // The snapshot records the file as it is now, and unchanged compares the disk against that
    // record.
    const DiskSnapshot seen = DiskSnapshot::of(doc);
    EXPECT_TRUE(seen.unchanged(doc));
    // Written again with the same bytes (a new time): unchanged.
    test::writeFile(doc, "abc");
    // The same bytes with a new modification time still count as unchanged, so content decides
    // rather than time.
    EXPECT_TRUE(seen.unchanged(doc));
    // The same size, other bytes: changed, whatever the time says.
    test::writeFile(doc, "abd");
    // A different byte at the same size is caught, so the check does not rest on size and time
    // alone.
    EXPECT_FALSE(seen.unchanged(doc));
    test::writeFile(doc, "abcd");
    EXPECT_FALSE(seen.unchanged(doc));
    // A second process writes it.
    test::writeFile(doc, "abc");
    const DiskSnapshot again = DiskSnapshot::of(doc);
    const pid_t child = ::fork();
    // The child writes, then leaves with _exit so the test framework's state is not torn down a
    // second time.
    if (child == 0) {
        test::writeFile(doc, "written by another program");
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_FALSE(again.unchanged(doc));
}

} // namespace
} // namespace pelora
