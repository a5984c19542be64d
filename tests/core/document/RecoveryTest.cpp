/*
 * Tests the crash-recovery store for open documents. A record is encoded as a versioned header of
 * key=value lines, then a blank line, then the raw content to the end of the file. RecoveryFolder
 * names records "<pid>-<n>.rec", writes and removes them, and lists the ones left by ended
 * processes on this host. It also lets one program claim a record by moving it under the program's
 * own new id. RecoverySchedule works out from change, write and save events when the next record
 * write is due.
 */
#include "core/document/Recovery.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestSupport.hpp"
#include "core/base/System.hpp"

namespace pelora {
namespace {

RecoveryRecord sampleRecord() {
    RecoveryRecord r;
    // The current host and boot id make the record count as this machine's and this start's when
    // leftOver filters records.
    r.host = currentHostName();
    r.boot = currentBootId();
    r.savedAt = 1765620000;
    r.filePath = "/home/pupil/作文1.plw";
    r.title = "作文1.plw";
    // The first line is GBK bytes rather than UTF-8, showing that header values keep arbitrary
    // bytes.
    r.firstLine = test::gbk("我的妈妈");
    // The content may hold blank lines and anything else: it runs to the
    // end of the file.
    r.content = "{\\rtf1\n\n\\par x}\r\n\n";
    return r;
}

void writeRecord(const std::string& folder, const std::string& id, const RecoveryRecord& record) {
    // The path is joined by plain concatenation, so folder must end with a separator. This plants
    // a record under any id or host without going through RecoveryFolder::write.
    test::writeFile(folder + id, encodeRecoveryRecord(record));
}

TEST(RecoveryRecord, roundTripKeepsEveryFieldAndTheContentToTheEnd) {
    const RecoveryRecord r = sampleRecord();
    const auto back = decodeRecoveryRecord(encodeRecoveryRecord(r));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->host, r.host);
    EXPECT_EQ(back->boot, r.boot);
    EXPECT_EQ(back->savedAt, r.savedAt);
    EXPECT_EQ(back->filePath, r.filePath);
    EXPECT_EQ(back->title, r.title);
    EXPECT_EQ(back->firstLine, r.firstLine);
    EXPECT_EQ(back->content, r.content);
}

TEST(RecoveryRecord, aLineBreakInAHeaderValueCannotEndTheHeader) {
    RecoveryRecord r = sampleRecord();
    // Each CR or LF in a header value becomes one space, so "a\n\nb" reads back as "a  b". No
    // value can therefore produce the blank line that ends the header.
    r.firstLine = "a\n\nb";
    r.filePath = "/x\r\ny";
    const auto back = decodeRecoveryRecord(encodeRecoveryRecord(r));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->firstLine, "a  b");
    EXPECT_EQ(back->filePath, "/x  y");
    EXPECT_EQ(back->content, r.content);
}

struct DamagedRecordCase {
    const char* name;
    std::string bytes;
};

class DamagedRecoveryRecord : public ::testing::TestWithParam<DamagedRecordCase> {};

TEST_P(DamagedRecoveryRecord, isNoRecord) {
    // Each damaged input gives an empty optional rather than a partial record.
    EXPECT_FALSE(decodeRecoveryRecord(GetParam().bytes));
}

// A version number this reader does not take, such as 10, is refused. The saved= line is required
// and must be a number, and a single header line without "=" rejects the whole record.
INSTANTIATE_TEST_SUITE_P(
    Bytes, DamagedRecoveryRecord,
    ::testing::Values(DamagedRecordCase{"empty", ""}, DamagedRecordCase{"otherFile", "{\\rtf1 hello}\n\n"},
                      DamagedRecordCase{"laterVersion", "Pelora recovery 10\nsaved=1\n\nx"},
                      // Cut short while the header was written.
                      DamagedRecordCase{"noEndOfHeader", "Pelora recovery 1\nsaved=1\nfile=/a"},
                      DamagedRecordCase{"noTime", "Pelora recovery 1\nfile=/a\n\nx"},
                      DamagedRecordCase{"timeNotANumber", "Pelora recovery 1\nsaved=soon\n\nx"},
                      DamagedRecordCase{"lineWithoutEquals", "Pelora recovery 1\nsaved=1\ngarbage\n\nx"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecoveryFolder, theProcessIdComesFromTheRecordsName) {
    // The pid is the digits before the dash of a "<pid>-<n>.rec" name. Any other shape, a missing
    // or zero pid, a number too large for a pid, or an extra suffix gives 0.
    EXPECT_EQ(RecoveryFolder::pidOfId("1234-1.rec"), 1234);
    EXPECT_EQ(RecoveryFolder::pidOfId("1234-17.rec"), 1234);
    for (const char* other : {"1234.rec", "1234-1.txt", "-1.rec", "x-1.rec", "1234-.rec", "0-1.rec", ".rec",
                              "99999999999-1.rec", "1234-1.rec.tmp"}) {
        EXPECT_EQ(RecoveryFolder::pidOfId(other), 0) << other;
    }
}

TEST(RecoveryFolder, newIdsAreThisProcesssAndCountUp) {
    test::TempDir dir;
    RecoveryFolder folder(dir.path());
    // Ids are this process's id and a counter that starts at 1 for each RecoveryFolder and rises
    // by one per call.
    const std::string pid = std::to_string(currentProcessId());
    EXPECT_EQ(folder.newId(), pid + "-1.rec");
    EXPECT_EQ(folder.newId(), pid + "-2.rec");
}

TEST(RecoveryFolder, writeMakesTheFolderAndRemoveTakesTheRecordAway) {
    test::TempDir dir;
    // The nested folder does not exist yet, so write has to create it.
    RecoveryFolder folder(dir / "state/pelora/recovery");
    RecoveryRecord r = sampleRecord();
    r.id = folder.newId();
    folder.write(r);
    // folder() ends in a separator, since the id is appended to it directly.
    const auto written = decodeRecoveryRecord(test::readFile(folder.folder() + r.id));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->content, r.content);
    EXPECT_EQ(written->host, currentHostName());
    folder.remove(r.id);
    EXPECT_FALSE(test::exists(folder.folder() + r.id));
    folder.remove(r.id); // gone already: no error
}

// Only what a crash left behind is offered: not this program's own records,
// not those of a program still running, not another machine's, not
// damaged ones.
TEST(RecoveryFolder, listsTheRecordsOfEndedProcessesNewestFirst) {
    test::TempDir dir;
    const std::string f = dir.path();
    // The id of a process that is known to have ended, so its records count as left over.
    const int ended = test::endedProcessId();
    RecoveryRecord older = sampleRecord();
    older.savedAt = 100;
    older.title = "older";
    RecoveryRecord newer = sampleRecord();
    newer.savedAt = 200;
    newer.title = "newer";
    writeRecord(f, std::to_string(ended) + "-1.rec", older);
    writeRecord(f, std::to_string(ended) + "-2.rec", newer);
    // This process's own record and the parent's record (the parent is still running) must both be
    // left out.
    writeRecord(f, std::to_string(currentProcessId()) + "-1.rec", sampleRecord());
    writeRecord(f, std::to_string(::getppid()) + "-1.rec", sampleRecord());
    RecoveryRecord elsewhere = sampleRecord();
    elsewhere.host = "another-machine";
    // The pid has ended, but the host differs, so the record is skipped.
    writeRecord(f, std::to_string(ended) + "-3.rec", elsewhere);
    // A header cut off in mid-line is damaged and is not listed, and notes.txt is ignored because
    // its name is not a record id.
    test::writeFile(f + std::to_string(ended) + "-4.rec", "Pelora recovery 1\nsaved=");
    test::writeFile(f + "notes.txt", "not a record");
    // A running process's id, but from before the machine was started
    // again: its program is gone.
    RecoveryRecord beforeRestart = sampleRecord();
    beforeRestart.boot = "an-earlier-start";
    beforeRestart.title = "beforeRestart";
    beforeRestart.savedAt = 50;
    // The parent's pid is alive, yet the boot id differs, so the record still counts as left over.
    writeRecord(f, std::to_string(::getppid()) + "-2.rec", beforeRestart);

    const std::vector<RecoveryRecord> found = RecoveryFolder(f).leftOver();
    // Three remain, sorted by savedAt from newest: newer (200), older (100) and beforeRestart
    // (50).
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].title, "newer");
    EXPECT_EQ(found[0].id, std::to_string(ended) + "-2.rec");
    // id and pid come from the file name, since the test plants them without setting either field.
    EXPECT_EQ(found[0].pid, ended);
    EXPECT_EQ(found[1].title, "older");
    EXPECT_EQ(found[2].title, "beforeRestart");
}

TEST(RecoveryFolder, aRecordIsClaimedByOneProgramOnly) {
    test::TempDir dir;
    writeRecord(dir.path(), std::to_string(test::endedProcessId()) + "-1.rec", sampleRecord());
    RecoveryFolder folder(dir.path());
    const std::vector<RecoveryRecord> found = folder.leftOver();
    ASSERT_EQ(found.size(), 1u);
    const std::string mine = folder.newId();
    // The first claim succeeds. The second fails because no file remains under the record's old
    // id.
    EXPECT_TRUE(folder.claim(found[0], mine));
    EXPECT_FALSE(folder.claim(found[0], folder.newId()));
    // The claimed record now sits under this live process's id, so leftOver skips it.
    EXPECT_TRUE(folder.leftOver().empty());
    EXPECT_TRUE(test::exists(dir / mine));
}

// The crash itself: a program writes its record and is killed without a
// chance to clean up; the next program finds the text.
TEST(RecoveryFolder, theRecordOfAKilledProgramIsRecovered) {
    test::TempDir dir;
    int ready[2];
    // The pipe lets the parent wait until the child's record is on disk before killing it.
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        RecoveryFolder folder(dir.path());
        RecoveryRecord r = sampleRecord();
        r.id = folder.newId();
        // A failure in the child ends it with _exit, so no test code runs in the forked copy. The
        // parent's read then gets no byte and the test fails.
        try {
            folder.write(r);
        } catch (...) {
            ::_exit(1);
        }
        const char done = 1;
        if (::write(ready[1], &done, 1) != 1) {
            ::_exit(1);
        }
        // Waiting forever means only the signal ends the child, with no destructor or exit handler
        // run.
        for (;;) {
            ::pause();
        }
    }
    ::close(ready[1]);
    char done = 0;
    // The parent's write end is closed first, so a child that ends early gives end-of-file here
    // instead of a hang.
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ::close(ready[0]);
    // While it runs, its record is its own.
    EXPECT_TRUE(RecoveryFolder(dir.path()).leftOver().empty());
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Confirms the child was ended by the signal, not by a normal exit.
    ASSERT_TRUE(WIFSIGNALED(status));

    const std::vector<RecoveryRecord> found = RecoveryFolder(dir.path()).leftOver();
    ASSERT_EQ(found.size(), 1u);
    // The record is found under the killed child's pid, with the content and header bytes it
    // wrote.
    EXPECT_EQ(found[0].pid, child);
    EXPECT_EQ(found[0].content, sampleRecord().content);
    EXPECT_EQ(found[0].firstLine, sampleRecord().firstLine);
}

struct ScheduleCase {
    const char* name;
    // "c T" a change at T, "w T" a write at T, "s" saved.
    std::vector<std::pair<char, std::int64_t>> events;
    std::optional<std::int64_t> due;
};

class RecoveryScheduling : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(RecoveryScheduling, writesAShortWhileAfterTheLastChangeAtMostOncePerInterval) {
    // The arguments are the interval of 60000 and the settle delay of 2000, in the same units as
    // the event times below.
    RecoverySchedule schedule(60000, 2000);
    for (const auto& [kind, at] : GetParam().events) {
        if (kind == 'c') {
            schedule.changed(at);
        } else if (kind == 'w') {
            schedule.written(at);
        } else {
            // Any other kind ('s') marks the document saved; its time is not used.
            schedule.clean();
        }
    }
    EXPECT_EQ(schedule.dueAt(), GetParam().due);
}

// The due time is the last change plus 2000, but no later than the first unwritten change plus
// 60000 and no earlier than the last write plus 60000. For example, c1000,c59500,c60900 gives
// min(62900, 61000) = 61000, and c1000,w3000,c5000 gives max(7000, 63000) = 63000. A write with no
// later change, or a save, leaves nothing due.
INSTANTIATE_TEST_SUITE_P(
    Events, RecoveryScheduling,
    ::testing::Values(
        ScheduleCase{"nothingChanged", {}, std::nullopt},
        ScheduleCase{"firstChangeSettles", {{'c', 1000}}, 3000},
        ScheduleCase{"typingOnMovesItOn", {{'c', 1000}, {'c', 2500}, {'c', 4000}}, 6000},
        // Typing that never pauses is still kept, once a minute.
        ScheduleCase{"steadyTypingOncePerInterval", {{'c', 1000}, {'c', 59500}, {'c', 60900}}, 61000},
        ScheduleCase{"notTwiceWithinTheInterval", {{'c', 1000}, {'w', 3000}, {'c', 5000}}, 63000},
        ScheduleCase{"afterTheIntervalSettlesAgain", {{'c', 1000}, {'w', 3000}, {'c', 90000}}, 92000},
        ScheduleCase{"writtenAndUnchanged", {{'c', 1000}, {'w', 3000}}, std::nullopt},
        ScheduleCase{"savedMeansNothingToKeep", {{'c', 1000}, {'s', 0}}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pelora
