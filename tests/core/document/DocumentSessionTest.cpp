/*
 * Drives DocumentSession, the layer behind New, Open, Save, Save As, Reopen, Print and
 * command-line opening, through two in-memory fakes. FakeEditor keeps the text as UTF-8 lines and
 * reads and writes files with DocumentFile. FakeUi answers each question and dialog from queues
 * filled before the command, and records everything shown. Each fixture starts on the first
 * untitled document; status panel 3 shows the document name and panel 2 the last action. The tests
 * check what reaches the disk, the modified flag, the panels, the recent list and the messages,
 * covering unsaved-change questions, format and encoding choices, locks shared between two
 * sessions, and failures that must leave everything as it was.
 */
#include "core/document/DocumentSession.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>

#include "TestSupport.hpp"
#include "core/base/System.hpp"
#include "core/document/DocumentError.hpp"
#include "core/document/DocumentFile.hpp"
#include "core/document/DocumentLock.hpp"
#include "core/document/RtfReader.hpp"
#include "core/text/Gbk.hpp"

namespace pelora {
namespace {

// An editor holding UTF-8 lines; rich text is written as one run per line.
class FakeEditor : public DocumentEditor {
public:
    bool isModified() const override { return modified; }
    void setModified(bool m) override { modified = m; }
    void setReadOnly(bool r) override { readOnly = r; }
    void clearContent() override { lines.clear(); }
    // LineList holds GBK bytes, so each UTF-8 line is converted on the way out.
    LineList lineList() const override {
        LineList out;
        for (const std::string& l : lines) {
            out.add(*utf8ToGbk(l));
        }
        return out;
    }
    // Loads through DocumentFile and copies its report flags, so the session can read
    // replacements, an early end, conversion and encoding as it would from a real editor.
    void loadDocumentFile(const std::string& path) override {
        const LoadedDocument doc = DocumentFile::load(path);
        loadedRich = doc.rich;
        replaced = doc.replaced;
        endedEarly = doc.endedEarly;
        converted = doc.converted;
        encoding = doc.encoding;
        lines.clear();
        // A rich document keeps one line per paragraph's text and drops its formatting; plain text
        // is converted from UTF-16 to UTF-8 and then split into lines.
        if (doc.rich) {
            for (const RichParagraph& p : doc.richText.paragraphs) {
                lines.push_back(p.text());
            }
        } else {
            lines = LineList::fromText(utf16ToUtf8(doc.plainText)).lines();
        }
    }
    TextEncoding loadedTextEncoding() const override { return encoding; }
    bool loadedRichText() const override { return loadedRich; }
    // Tests set formatted to make the session ask before it writes plain text.
    bool hasFormatting() const override { return formatted; }
    int loadedReplacements() const override { return replaced; }
    bool loadedEndedEarly() const override { return endedEarly; }
    bool loadedConverted() const override { return converted; }
    // Each line becomes one paragraph holding one run in the default format, so the saved RTF
    // contains the line's text.
    void saveRichText(const std::string& path) override {
        RichDocument doc;
        for (const std::string& l : lines) {
            RichParagraph p;
            p.runs.push_back(RichRun{l, RichCharFormat{}});
            doc.paragraphs.push_back(p);
        }
        DocumentFile::saveRichText(path, doc);
    }

    std::vector<std::string> lines;
    bool modified = false;
    bool loadedRich = false;
    bool readOnly = false;
    bool formatted = false;
    int replaced = 0;
    bool endedEarly = false;
    bool converted = false;
    // GBK is the encoding reported before any file is loaded.
    TextEncoding encoding = TextEncoding::Gbk;
};

// Answers the questions and dialogs from queues and records the rest.
class FakeUi : public DocumentUi {
public:
    void beep() override { ++beeps; }
    // Pops the next prepared answer; each test queues exactly one answer for every question it
    // expects.
    Answer ask(const std::string& q) override {
        questions.push_back(q);
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    void warn(const std::string& m) override { warnings.push_back(m); }
    // Records "message|buttons|default"; answers from the queue, the last
    // button when it is empty.
    int choose(const std::string& m, const std::vector<std::string>& buttons, int defaultButton) override {
        // For example, message m with buttons A and B and default 1 is recorded as m|A,B|1.
        std::string record = m + "|";
        for (const std::string& b : buttons) {
            record += b + (&b == &buttons.back() ? "|" : ",");
        }
        choices.push_back(record + std::to_string(defaultButton));
        // With no queued answer the last button is returned; in the dialogs these tests see, that
        // is 取消.
        if (choiceAnswers.empty()) {
            return static_cast<int>(buttons.size()) - 1;
        }
        const int a = choiceAnswers.front();
        choiceAnswers.pop_front();
        return a;
    }
    // A nullopt in openPaths acts as a cancelled open dialog.
    std::optional<std::string> chooseOpenPath() override {
        ++openDialogs;
        auto p = openPaths.front();
        openPaths.pop_front();
        return p;
    }
    // Each request is kept so that tests can check its proposed name, default extension and type.
    std::optional<SaveChoice> chooseSavePath(const SaveRequest& r) override {
        saveRequests.push_back(r);
        auto c = saveChoices.front();
        saveChoices.pop_front();
        return c;
    }
    bool print(const std::string& title) override {
        printed.push_back(title);
        return true;
    }
    void notice(const std::string& text) override { notices.push_back(text); }
    // Panels are keyed by index; panel 2 holds the last action and panel 3 the document name.
    void setStatusText(int panel, const std::string& text) override { panels[panel] = text; }
    void recentListChanged() override { ++recentChanges; }
    // Records which path was asked about and the owner shown, then answers from the queue.
    LockedAnswer askOpenLocked(const std::string& path, const LockOwner& owner) override {
        lockQuestions.push_back(path);
        lockOwners.push_back(owner);
        LockedAnswer a = lockedAnswers.front();
        lockedAnswers.pop_front();
        return a;
    }

    int beeps = 0;
    int openDialogs = 0;
    int recentChanges = 0;
    std::deque<Answer> answers;
    std::deque<LockedAnswer> lockedAnswers;
    std::vector<std::string> lockQuestions;
    std::vector<LockOwner> lockOwners;
    std::deque<std::optional<std::string>> openPaths;
    std::deque<std::optional<SaveChoice>> saveChoices;
    std::vector<std::string> questions;
    std::vector<std::string> warnings;
    std::vector<std::string> choices;
    std::vector<std::string> notices;
    std::deque<int> choiceAnswers;
    std::vector<SaveRequest> saveRequests;
    std::vector<std::string> printed;
    std::map<int, std::string> panels;
};

class Session : public ::testing::Test {
protected:
    // The counter is reset first, so each test's first document is 未命名1 whatever earlier tests
    // did.
    Session() : session(editor, ui) {
        session.resetUntitledCount();
        session.startUntitled();
    }
    // Replaces the text and marks it modified, as typing would.
    void edit(std::vector<std::string> lines) {
        editor.lines = std::move(lines);
        editor.modified = true;
    }
    // Save choices are paths inside the temp dir, paired with the type picked in the dialog.
    DocumentUi::SaveChoice choice(const std::string& name, SaveType type) { return {dir / name, type}; }

    test::TempDir dir;
    FakeEditor editor;
    FakeUi ui;
    DocumentSession session;
};

TEST_F(Session, startsAsTheFirstUntitledDocument) {
    // The panel carries the counter, while currentFileName has no number.
    EXPECT_EQ(ui.panels[3], "未命名1");
    EXPECT_EQ(ui.panels[2], "新建");
    EXPECT_EQ(session.currentFileName(), "未命名");
}

TEST_F(Session, newWithoutChangesAsksNothingAndCountsOn) {
    // Nothing was changed, so New asks nothing, does not beep, and moves on to number 2.
    session.newDocument();
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(ui.beeps, 0);
    EXPECT_EQ(ui.panels[3], "未命名2");
}

TEST_F(Session, questionNamesTheDocumentWithoutNumberOrExtension) {
    edit({"a"});
    ui.answers = {DocumentUi::Answer::Cancel};
    session.newDocument();
    ASSERT_EQ(ui.questions.size(), 1u);
    // The question names the base name without the counter: 未命名, not 未命名1.
    EXPECT_EQ(ui.questions[0], "是否保存对“未命名”的修改？");
    // One beep goes with the question.
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(editor.lines, std::vector<std::string>{"a"});
    // Cancel leaves the text, the modified flag and the untitled number as they were.
    EXPECT_EQ(ui.panels[3], "未命名1");

    test::writeFile(dir / "春天.草稿.plw", "x");
    ui.openPaths = {dir / "春天.草稿.plw"};
    // The earlier edit is still unsaved, so Open asks first; No discards it.
    ui.answers = {DocumentUi::Answer::No};
    session.openDocument();
    edit({"b"});
    ui.answers = {DocumentUi::Answer::Cancel};
    session.newDocument();
    // Only the text before the first dot is used, so the question names 春天, not 春天.草稿.
    EXPECT_EQ(ui.questions.back(), "是否保存对“春天”的修改？");
}

TEST_F(Session, noDiscardsTheChanges) {
    edit({"a"});
    ui.answers = {DocumentUi::Answer::No};
    session.newDocument();
    // No clears the editor, resets the flag and moves on to the next untitled number.
    EXPECT_TRUE(editor.lines.empty());
    EXPECT_FALSE(editor.modified);
    EXPECT_EQ(ui.panels[3], "未命名2");
}

TEST_F(Session, yesThenCancelledSaveAsCancelsTheWholeCommand) {
    edit({"a"});
    ui.answers = {DocumentUi::Answer::Yes};
    // A nullopt save choice cancels the Save As dialog, and that cancels New as a whole.
    ui.saveChoices = {std::nullopt};
    session.newDocument();
    EXPECT_EQ(editor.lines, std::vector<std::string>{"a"});
    EXPECT_TRUE(editor.modified);
    EXPECT_EQ(ui.panels[3], "未命名1");
    ui.answers = {DocumentUi::Answer::Yes};
    ui.saveChoices = {std::nullopt};
    // closeQuery returns false when the window should stay open.
    EXPECT_FALSE(session.closeQuery());
}

TEST_F(Session, yesSavesThenGoesOn) {
    edit({"a"});
    ui.answers = {DocumentUi::Answer::Yes};
    ui.saveChoices = {choice("a.plw", SaveType::PeloraDocument)};
    // The save succeeds first, then the open dialog is cancelled.
    ui.openPaths = {std::nullopt};
    session.openDocument();
    EXPECT_EQ(ui.openDialogs, 1);
    // The Pelora type is written as RTF.
    EXPECT_TRUE(RtfReader::isRtf(test::readFile(dir / "a.plw")));
    EXPECT_FALSE(editor.modified);
    // A cancelled open dialog changes nothing more.
    EXPECT_EQ(session.currentFileName(), dir / "a.plw");
    EXPECT_EQ(ui.panels[2], "保存");
}

TEST_F(Session, failedSaveInsideTheQuestionStopsTheCommand) {
    edit({"a"});
    ui.answers = {DocumentUi::Answer::Yes};
    // The folder does not exist, so the save throws out of New, and New does not go on.
    ui.saveChoices = {DocumentUi::SaveChoice{dir / "missing-folder/a.plw", SaveType::PeloraDocument}};
    EXPECT_THROW(session.newDocument(), DocumentError);
    EXPECT_EQ(editor.lines, std::vector<std::string>{"a"});
    EXPECT_TRUE(editor.modified);
    EXPECT_EQ(ui.panels[3], "未命名1");
}

// Save keeps the type the document was opened with, whatever its name.
struct FormatCase {
    const char* name;
    const char* fileName;
    const char* bytes;
    bool rich;
};

class SaveByName : public Session, public ::testing::WithParamInterface<FormatCase> {};

// Open detects the format from the bytes, and Save writes that same format back whatever the
// extension is.
TEST_P(SaveByName, keepsTheTypeTheDocumentWasOpenedWith) {
    const std::string path = dir / GetParam().fileName;
    test::writeFile(path, GetParam().bytes);
    ui.openPaths = {path};
    session.openDocument();
    edit({"abc"});
    EXPECT_TRUE(session.saveDocument());
    const std::string bytes = test::readFile(path);
    EXPECT_EQ(RtfReader::isRtf(bytes), GetParam().rich);
    if (!GetParam().rich) {
        // Plain text is written with CRLF line ends.
        EXPECT_EQ(bytes, "abc\r\n");
    }
    EXPECT_EQ(ui.panels[2], "保存");
    EXPECT_EQ(ui.panels[3], path);
    EXPECT_FALSE(editor.modified);
}

// a.RTF holds plain bytes, so it is saved as plain text despite its extension.
INSTANTIATE_TEST_SUITE_P(Names, SaveByName,
                         ::testing::Values(FormatCase{"rtfNamedRtf", "a.rtf", "{\\rtf1 old}", true},
                                           FormatCase{"rtfNamedDoc", "a.doc", "{\\rtf1 old}", true},
                                           FormatCase{"rtfNamedTxt", "a.txt", "{\\rtf1 old}", true},
                                           FormatCase{"rtfWithoutExtension", "a", "{\\rtf1 old}", true},
                                           FormatCase{"textNamedPlw", "a.plw", "old", false},
                                           FormatCase{"textNamedRtf", "a.RTF", "old", false},
                                           FormatCase{"textNamedTxt", "a.txt", "old", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Session, saveAsTypeDecidesTheFormatWhateverTheName) {
    edit({"abc"});
    // Word type under a .txt name: the chosen type decides, so the file is written as RTF.
    ui.saveChoices = {choice("x.txt", SaveType::WordDocument)};
    EXPECT_TRUE(session.saveDocumentAs());
    EXPECT_TRUE(RtfReader::isRtf(test::readFile(dir / "x.txt")));
    // Save keeps the type it was saved with, not the name's.
    editor.modified = true;
    editor.lines = {"def"};
    EXPECT_TRUE(session.saveDocument());
    const std::string bytes = test::readFile(dir / "x.txt");
    EXPECT_TRUE(RtfReader::isRtf(bytes));
    EXPECT_NE(bytes.find("def"), std::string::npos);
    // And a plain-text type under a rich name stays plain text.
    ui.saveChoices = {choice("y.plw", SaveType::TextFile)};
    EXPECT_TRUE(session.saveDocumentAs());
    editor.modified = true;
    EXPECT_TRUE(session.saveDocument());
    EXPECT_EQ(test::readFile(dir / "y.plw"), "def\r\n");
}

// Plain text over formatting: the question, and what each answer does. The
// steps: s is Save of an opened text file, a is Save As with the 文本文件
// type to x.txt, p is Save As with the Pelora type to x.plw.
struct FormattingCase {
    const char* name;
    const char* step;
    bool formatted;
    int answer; // 0 保存为文本, 1 改存为佩罗拉文档, 2 取消
    // Number of formatting-loss questions expected: 0 when the text has no formatting or the
    // chosen type keeps it.
    int questions;
    bool saved;
    const char* written; // the file with new bytes, "text" or "rtf" in it
};

class FormattingLoss : public Session, public ::testing::WithParamInterface<FormattingCase> {};

TEST_P(FormattingLoss, isAskedBeforePlainTextIsWritten) {
    const FormattingCase& c = GetParam();
    test::writeFile(dir / "opened.txt", "old\r\n");
    // Only step s opens a file first; the other steps save the untitled document.
    if (c.step[0] == 's') {
        ui.openPaths = {dir / "opened.txt"};
        session.openDocument();
    }
    edit({"abc"});
    editor.formatted = c.formatted;
    // The answer to the formatting question, used only if that question is asked.
    ui.choiceAnswers = {c.answer};
    // Save As asks for x.txt first (a), or for x.plw only (p, and after
    // 改存为佩罗拉文档).
    if (c.step[0] == 'a') {
        ui.saveChoices = {choice("x.txt", SaveType::TextFile)};
    }
    // x.plw is queued in every case: it answers the dialog after 改存为佩罗拉文档 and is the only choice
    // for step p.
    ui.saveChoices.push_back(choice("x.plw", SaveType::PeloraDocument));
    const bool saved = c.step[0] == 's' ? session.saveDocument() : session.saveDocumentAs();
    EXPECT_EQ(saved, c.saved);
    EXPECT_EQ(static_cast<int>(ui.choices.size()), c.questions);
    for (const std::string& q : ui.choices) {
        // Default button 1, 改存为佩罗拉文档, is what Enter picks.
        EXPECT_EQ(q, "保存为文本文件会丢失粗体、颜色等格式。|保存为文本,改存为佩罗拉文档,取消|1");
    }
    std::string written = "none";
    for (const char* name : {"opened.txt", "x.txt", "x.plw"}) {
        // A file counts as written only if it exists and its bytes differ from the untouched
        // opened.txt content.
        if (test::exists(dir / name) && test::readFile(dir / name) != "old\r\n") {
            written = std::string(name) + (RtfReader::isRtf(test::readFile(dir / name)) ? " rtf" : " text");
        }
    }
    EXPECT_EQ(written, c.written);
    EXPECT_EQ(editor.modified, !c.saved);
    // For Save As, the proposed name comes from x.txt, the name just chosen, even though nothing
    // was written to it.
    if (c.answer == 1 && c.questions == 1) {
        // Save As again, on the Pelora type, with the name proposed.
        ASSERT_FALSE(ui.saveRequests.empty());
        EXPECT_EQ(ui.saveRequests.back().type, SaveType::PeloraDocument);
        EXPECT_EQ(ui.saveRequests.back().proposedName, c.step[0] == 's' ? "opened" : "x");
    }
}

// saveAsWithoutFormatting queues answer 2, 取消, yet still saves, which shows the question was never
// asked.
INSTANTIATE_TEST_SUITE_P(
    Answers, FormattingLoss,
    ::testing::Values(FormattingCase{"saveAsTextKeepsText", "a", true, 0, 1, true, "x.txt text"},
                      FormattingCase{"saveAsPeloraInstead", "a", true, 1, 1, true, "x.plw rtf"},
                      FormattingCase{"saveAsCancelled", "a", true, 2, 1, false, "none"},
                      FormattingCase{"saveAsWithoutFormatting", "a", false, 2, 0, true, "x.txt text"},
                      FormattingCase{"saveAsPeloraType", "p", true, 2, 0, true, "x.plw rtf"},
                      FormattingCase{"saveOfATextFile", "s", true, 0, 1, true, "opened.txt text"},
                      FormattingCase{"saveOfATextFileCancelled", "s", true, 2, 1, false, "none"},
                      FormattingCase{"saveOfATextFileAsPelora", "s", true, 1, 1, true, "x.plw rtf"}),
    [](const auto& info) { return std::string(info.param.name); });

// A notice after reading a damaged file, none after a sound one.
struct DamageCase {
    const char* name;
    std::string bytes;
    const char* notice;
};

class DamageNotice : public Session, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamageNotice, saysWhatWasNotRead) {
    // Each open sets the notice once, with an empty text for a sound file.
    test::writeFile(dir / "a.plw", GetParam().bytes);
    ui.openPaths = {dir / "a.plw"};
    session.openDocument();
    EXPECT_EQ(ui.notices, std::vector<std::string>{GetParam().notice});
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamageNotice,
    ::testing::Values(
        DamageCase{"sound", "{\\rtf1 {\\b abc}\\par}", ""},
        DamageCase{"cutShort", "{\\rtf1 {\\b ab", "文件不完整，只读出了前面的部分。保存前请先检查。"},
        DamageCase{"escapedBracesAreText", "{\\rtf1 a\\{b}", ""},
        DamageCase{"strayBytes", std::string("a\x81\r\n\xFF\r\n"),
                   "文件里有 2 处读不出的字节，显示为“�”。可以在“打开”中换一种编码再读。保存前请先检查。"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Session, newDocumentTakesTheNoticeAway) {
    test::writeFile(dir / "a.plw", "{\\rtf1 {\\b ab");
    ui.openPaths = {dir / "a.plw"};
    session.openDocument();
    session.newDocument();
    // New sends an empty notice, which clears the earlier one.
    EXPECT_EQ(ui.notices, (std::vector<std::string>{"文件不完整，只读出了前面的部分。保存前请先检查。", ""}));
}

// Word and OpenDocument files: refused with how to open them when
// LibreOffice is missing; read through its converter (here a stand-in on
// PATH) into a new document otherwise.
struct OfficeCase {
    const char* name;
    std::string bytes;
    const char* converter; // the stand-in's script, empty for none
    // An empty outcome selects the conversion-failure message built in the test body.
    const char* outcome;
};

class OfficeFiles : public Session, public ::testing::WithParamInterface<OfficeCase> {};

TEST_P(OfficeFiles, areReadThroughLibreOfficeOrExplained) {
    const OfficeCase& c = GetParam();
    // A private bin folder becomes the whole PATH, so only a soffice written here can be found.
    const std::string bin = dir / "bin";
    std::filesystem::create_directory(bin);
    if (c.converter[0] != '\0') {
        test::writeFile(bin + "/soffice", c.converter);
        ::chmod((bin + "/soffice").c_str(), 0755);
    }
    // PATH is restored before any check, so a failed expectation cannot leave later tests without
    // their usual programs.
    const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    ::setenv("PATH", bin.c_str(), 1);
    const std::string source = dir / "作文.docx";
    test::writeFile(source, c.bytes);
    ui.openPaths = {source};
    std::string outcome;
    try {
        session.openDocument();
        // The outcome joins panel 3, the modified flag and the first line into one string for
        // comparison.
        outcome = ui.panels[3] + "|" + (editor.modified ? "modified" : "saved") + "|" +
                  (editor.lines.empty() ? "" : editor.lines.front());
    } catch (const DocumentError& e) {
        outcome = e.what();
    }
    ::setenv("PATH", oldPath.c_str(), 1);
    EXPECT_EQ(outcome, c.outcome[0] != '\0'
                           ? std::string(c.outcome)
                           : "LibreOffice 没能把“" + source +
                                 "”转换成 RTF 格式。可以在 Word/WPS 中另存为 RTF 格式后再打开。");
    // The source file stays byte for byte the same in every case.
    EXPECT_EQ(test::readFile(source), c.bytes);
}

// A shell script that takes the argument after --outdir as the output folder and the last argument
// as the source, then writes a small RTF named after the source's base name into that folder.
const char* const kConverter =
    "#!/bin/sh\n"
    "for a; do [ \"$prev\" = --outdir ] && out=$a; prev=$a; src=$a; done\n"
    "name=${src##*/}; printf '{\\\\rtf1 converted\\\\par}' > \"$out/${name%.*}.rtf\"\n";
// Byte strings the loader recognises as the three office formats, as the expected messages show.
const std::string kDocx = std::string("PK\x03\x04", 4) + "....word/document.xml....";
const std::string kOdt =
    std::string("PK\x03\x04", 4) + std::string(26, '.') + "mimetypeapplication/vnd.oasis.opendocument.text";
const std::string kDoc = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 old word";

INSTANTIATE_TEST_SUITE_P(
    Files, OfficeFiles,
    ::testing::Values(
        OfficeCase{"docxWithoutLibreOffice", kDocx, "",
                   "这是 Word 文档。请安装 LibreOffice，或在 Word/WPS 中另存为 RTF 格式后再打开。"},
        OfficeCase{"docWithoutLibreOffice", kDoc, "",
                   "这是 Word 文档。请安装 LibreOffice，或在 Word/WPS 中另存为 RTF 格式后再打开。"},
        OfficeCase{
            "odtWithoutLibreOffice", kOdt, "",
            "这是 ODT 文档（OpenDocument 文本）。请安装 LibreOffice，或在 WPS 中另存为 RTF 格式后再打开。"},
        OfficeCase{"docxConverted", kDocx, kConverter, "未命名2|modified|converted"},
        OfficeCase{"converterFails", kDoc, "#!/bin/sh\nexit 1\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// GBK encoding with a CRLF after every line, including the last; empty text gives a zero-length
// file.
TEST_F(Session, plainTextIsGbkWithCrLfAndEmptyGivesNoBytes) {
    edit({"春天", "abc"});
    ui.saveChoices = {choice("a.txt", SaveType::TextFile), choice("b.txt", SaveType::AllFiles)};
    session.saveDocumentAs();
    EXPECT_EQ(test::readFile(dir / "a.txt"), test::gbk("春天\r\nabc\r\n"));
    edit({});
    session.saveDocumentAs();
    EXPECT_EQ(test::readFile(dir / "b.txt"), "");
}

// A new document proposes 未命名2 with the Pelora type; after each Save As the dialog remembers the
// chosen type and extension and proposes the last path's base name.
TEST_F(Session, saveDialogProposesTheBaseNameAndRemembersTypeAndExtension) {
    session.newDocument();
    ui.saveChoices = {choice("春天.plw", SaveType::TextFile), choice("c", SaveType::AllFiles), std::nullopt};
    session.saveDocumentAs();
    session.saveDocumentAs();
    session.saveDocumentAs();
    ASSERT_EQ(ui.saveRequests.size(), 3u);
    EXPECT_EQ(ui.saveRequests[0].proposedName, "未命名2");
    EXPECT_EQ(ui.saveRequests[0].defaultExtension, "plw");
    EXPECT_EQ(ui.saveRequests[0].type, SaveType::PeloraDocument);
    EXPECT_EQ(ui.saveRequests[1].proposedName, "春天");
    EXPECT_EQ(ui.saveRequests[1].defaultExtension, "txt");
    EXPECT_EQ(ui.saveRequests[1].type, SaveType::TextFile);
    EXPECT_EQ(ui.saveRequests[2].defaultExtension, "");
    EXPECT_EQ(ui.saveRequests[2].type, SaveType::AllFiles);
}

// Save onto the current file adds nothing to the recent list; Save As adds the new path after the
// existing entry.
TEST_F(Session, openAndSaveAsAddToTheRecentListButSaveDoesNot) {
    test::writeFile(dir / "a.txt", "x\r\n");
    ui.openPaths = {dir / "a.txt"};
    session.openDocument();
    edit({"y"});
    session.saveDocument();
    ui.saveChoices = {choice("b.plw", SaveType::PeloraDocument)};
    session.saveDocumentAs();
    EXPECT_EQ(session.recentList().entries(), (std::vector<std::string>{dir / "a.txt", dir / "b.plw"}));
    EXPECT_EQ(ui.panels[2], "保存");
    EXPECT_EQ(ui.panels[3], dir / "b.plw");
}

TEST_F(Session, readingNeverLooksAtTheExtension) {
    // A .txt holding RTF loads as rich, and a .plw holding GBK text loads as plain.
    test::writeFile(dir / "rich.txt", "{\\rtf1 rich\\par}");
    test::writeFile(dir / "plain.plw", test::gbk("平常\r\n"));
    ui.openPaths = {dir / "rich.txt", dir / "plain.plw"};
    session.openDocument();
    EXPECT_TRUE(editor.loadedRich);
    EXPECT_EQ(editor.lines, std::vector<std::string>{"rich"});
    session.openDocument();
    EXPECT_FALSE(editor.loadedRich);
    EXPECT_EQ(editor.lines, std::vector<std::string>{"平常"});
    EXPECT_EQ(ui.panels[2], "打开");
}

TEST_F(Session, failedOpenChangesNothing) {
    edit({"a"});
    // The editor has text but is unmodified, so Open asks nothing before it fails.
    editor.modified = false;
    ui.openPaths = {dir / "missing.plw"};
    EXPECT_THROW(
        {
            try {
                session.openDocument();
            } catch (const DocumentError& e) {
                EXPECT_EQ(std::string(e.what()),
                          "无法打开文件“" + dir / "missing.plw" + "”\n文件或文件夹不存在。");
                throw;
            }
        },
        DocumentError);
    // A failed open leaves the name, the panel and the recent list as they were.
    EXPECT_EQ(session.currentFileName(), "未命名");
    EXPECT_EQ(ui.panels[3], "未命名1");
    EXPECT_TRUE(session.recentList().empty());
}

TEST_F(Session, failedSaveLeavesTheOldFileThePanelsAndTheFlag) {
    test::writeFile(dir / "a.txt", "old\r\n");
    ui.openPaths = {dir / "a.txt"};
    session.openDocument();
    edit({"new"});
    // A writable file in a read-only folder is written in place, and root
    // writes anyway: the target is a folder.
    ::unlink((dir / "a.txt").c_str());
    ::mkdir((dir / "a.txt").c_str(), 0700);
    EXPECT_THROW(session.saveDocument(), DocumentError);
    EXPECT_TRUE(editor.modified);
    // Panel 2 still shows 打开 from the open, not 保存.
    EXPECT_EQ(ui.panels[2], "打开");
}

// As an ordinary user: Save of a read-only file shows why with 另存为 and
// 取消; 取消 keeps the changes unsaved, 另存为 onto the same file is refused
// the same way, another name saves.
TEST_F(Session, readOnlyFileIsNeverReplacedAndSaveAsIsOffered) {
    const std::string locked = dir / "作文.txt";
    test::writeFile(locked, "old\r\n");
    // The file and its folder are handed to an ordinary user, so the permission check holds even
    // when the tests run as root.
    test::handToOrdinaryUser(locked, 0444);
    test::handToOrdinaryUser(dir.path(), 0755);
    const std::string outcome = test::runAsOrdinaryUser([&] {
        std::string out;
        // Opened from the command line, so no open-dialog path is queued.
        session.openCommandLineDocument(locked);
        edit({"new"});
        // Answer 1 picks 取消 in the read-only message.
        ui.choiceAnswers = {1};
        out += session.saveDocument() ? "saved" : "kept";
        out += editor.modified ? " modified|" : "|";
        // The second Save answers 另存为 twice: once for the read-only file, once when Save As
        // chooses that same file again; the next dialog choice, 另存.txt, is then saved.
        ui.choiceAnswers = {0, 0};
        ui.saveChoices = {choice("作文.txt", SaveType::TextFile), choice("另存.txt", SaveType::TextFile)};
        out += session.saveDocument() ? "saved" : "kept";
        out += editor.modified ? " modified|" : "|";
        for (const std::string& c : ui.choices) {
            out += c + "|";
        }
        return out + test::readFile(locked) + "|" + test::readFile(dir / "另存.txt") + "|" + ui.panels[3];
    });
    const std::string question =
        "“" + locked + "”是只读文件，不能保存在原处。可以用“另存为”换一个名字或文件夹保存。|另存为,取消|0|";
    // The same question appears three times: once in the first Save and twice in the second.
    EXPECT_EQ(outcome, "kept modified|saved|" + question + question + question + "old\r\n|new\r\n|" +
                           (dir / "另存.txt"));
}

TEST_F(Session, failedSaveAsKeepsTheNameButRemembersTheExtension) {
    edit({"a"});
    // The folder does not exist, so writing fails.
    ui.saveChoices = {DocumentUi::SaveChoice{dir / "no/such/x.rtf", SaveType::RtfFile}};
    EXPECT_THROW(session.saveDocumentAs(), DocumentError);
    EXPECT_EQ(session.currentFileName(), "未命名");
    EXPECT_EQ(ui.panels[3], "未命名1");
    EXPECT_EQ(ui.panels[2], "新建");
    EXPECT_TRUE(editor.modified);
    // The chosen extension is remembered even though the save failed.
    EXPECT_EQ(session.saveDialogMemory().defaultExtension, "rtf");
    EXPECT_FALSE(DocumentFile::exists(dir / "no/such/x.rtf"));
}

TEST_F(Session, reopenOfAMissingFileWarnsAndRemovesTheEntry) {
    // Only a.txt is created, so entry 1, b.txt, is missing.
    for (const char* n : {"a.txt", "b.txt", "c.txt"}) {
        session.recentList().add(dir / n);
    }
    test::writeFile(dir / "a.txt", "a");
    session.reopen(1);
    ASSERT_EQ(ui.warnings.size(), 1u);
    EXPECT_EQ(ui.warnings[0], "文档的名称或路径无效。请试用如下建议：\r\n* 检查文档或驱动器的文件权限；\r\n"
                              "* 使用“文件”菜单中的“打开”命令来定位文档\r\n(" +
                                  dir / "b.txt" + ")");
    EXPECT_EQ(session.recentList().entries(), (std::vector<std::string>{dir / "a.txt", dir / "c.txt"}));
    // Nothing was opened, so no entry is marked as current.
    EXPECT_EQ(session.recentList().checked(), -1);
}

TEST_F(Session, reopenAsksAboutUnsavedChangesFirst) {
    test::writeFile(dir / "a.txt", "from file");
    session.recentList().add(dir / "a.txt");
    edit({"unsaved"});
    ui.answers = {DocumentUi::Answer::Cancel};
    // Cancel keeps the unsaved text; No then discards it and loads the file.
    session.reopen(0);
    EXPECT_EQ(editor.lines, std::vector<std::string>{"unsaved"});
    ui.answers = {DocumentUi::Answer::No};
    session.reopen(0);
    EXPECT_EQ(editor.lines, std::vector<std::string>{"from file"});
    EXPECT_EQ(session.recentList().checked(), 0);
    EXPECT_EQ(ui.panels[2], "打开");
    EXPECT_EQ(ui.panels[3], dir / "a.txt");
    EXPECT_FALSE(editor.modified);
}

TEST_F(Session, printUsesTheFileNameAsJobTitle) {
    // The untitled base name, without its number, becomes the print job title.
    session.print();
    EXPECT_EQ(ui.printed, std::vector<std::string>{"未命名"});
}

TEST_F(Session, commandLineDocumentOpensWhenItsExtensionIsAccepted) {
    test::writeFile(dir / "A.TXT", "x");
    test::writeFile(dir / "b.doc", "x");
    // .doc is not accepted, and a missing file fails without throwing; both return false and leave
    // the untitled document in place.
    EXPECT_FALSE(session.openCommandLineDocument(dir / "b.doc"));
    EXPECT_FALSE(session.openCommandLineDocument(dir / "missing.txt"));
    EXPECT_EQ(ui.panels[3], "未命名1");
    editor.modified = true;
    // Upper-case TXT is accepted, and no answer is queued, so the modified text is replaced
    // without a question.
    EXPECT_TRUE(session.openCommandLineDocument(dir / "A.TXT"));
    EXPECT_EQ(ui.panels[3], dir / "A.TXT");
    EXPECT_EQ(ui.panels[2], "打开");
    EXPECT_FALSE(editor.modified);
    EXPECT_TRUE(session.openCommandLineDocument(dir / "A.TXT"));
    // Opening the same path again adds no second recent entry.
    EXPECT_EQ(session.recentList().count(), 1);
}

// A plain-text document is written back in the encoding it was read in.
struct EncodingCase {
    const char* name;
    std::string before;
    std::string after; // the file after editing the text to 夏天, abc
};

class SaveKeepsTheEncoding : public Session, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(SaveKeepsTheEncoding, writesTheFileBackAsItWasRead) {
    const std::string path = dir / "a.txt";
    test::writeFile(path, GetParam().before);
    ui.openPaths = {path};
    session.openDocument();
    edit({"夏天", "abc"});
    EXPECT_TRUE(session.saveDocument());
    EXPECT_EQ(test::readFile(path), GetParam().after);
}

// ASCII alone shows no encoding and is saved as GBK; UTF-8 without a mark is saved with CRLF and
// still gets no mark.
INSTANTIATE_TEST_SUITE_P(
    Files, SaveKeepsTheEncoding,
    ::testing::Values(EncodingCase{"gbk", test::gbk("春天\r\n"), test::gbk("夏天\r\nabc\r\n")},
                      EncodingCase{"utf8", "春天\n", "夏天\r\nabc\r\n"},
                      EncodingCase{"utf8WithMark", "\xEF\xBB\xBF春天\r\n", "\xEF\xBB\xBF夏天\r\nabc\r\n"},
                      EncodingCase{"ascii", "spring\r\n", test::gbk("夏天\r\nabc\r\n")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Session, saveAsTypeChoosesTheEncodingOfPlainText) {
    test::writeFile(dir / "u.txt", "\xEF\xBB\xBF春天\r\n");
    ui.openPaths = {dir / "u.txt"};
    session.openDocument();
    ui.saveChoices = {choice("all", SaveType::AllFiles), choice("gbk.txt", SaveType::TextFile),
                      choice("utf8.txt", SaveType::Utf8TextFile)};
    // AllFiles keeps the document's UTF-8 with its mark, TextFile switches to GBK, and
    // Utf8TextFile writes UTF-8 without a mark.
    session.saveDocumentAs();
    EXPECT_EQ(test::readFile(dir / "all"), "\xEF\xBB\xBF春天\r\n");
    session.saveDocumentAs();
    EXPECT_EQ(test::readFile(dir / "gbk.txt"), test::gbk("春天\r\n"));
    EXPECT_EQ(session.textEncoding(), TextEncoding::Gbk);
    session.saveDocumentAs();
    EXPECT_EQ(test::readFile(dir / "utf8.txt"), "春天\r\n");
    // Save goes on in the encoding written last.
    edit({"夏天"});
    // Save goes on in the encoding of the last Save As.
    session.saveDocument();
    EXPECT_EQ(test::readFile(dir / "utf8.txt"), "夏天\r\n");
    // A new document is GBK again.
    session.newDocument();
    EXPECT_EQ(session.textEncoding(), TextEncoding::Gbk);
}

TEST_F(Session, saveDialogStartsOnTheUtf8TypeForAUtf8Document) {
    // g.txt is saved with the 文本文件 type; the next two dialogs are cancelled and serve only to
    // record their requests.
    ui.saveChoices = {choice("g.txt", SaveType::TextFile), std::nullopt, std::nullopt};
    edit({"a"});
    session.saveDocumentAs();
    test::writeFile(dir / "u.txt", "春天\n");
    ui.openPaths = {dir / "u.txt"};
    session.openDocument();
    session.saveDocumentAs();
    ui.openPaths = {dir / "g.txt"};
    session.openDocument();
    session.saveDocumentAs();
    ASSERT_EQ(ui.saveRequests.size(), 3u);
    // A document read as UTF-8 opens the dialog on the UTF-8 type, even though the remembered type
    // is 文本文件.
    EXPECT_EQ(ui.saveRequests[1].type, SaveType::Utf8TextFile);
    EXPECT_EQ(ui.saveRequests[1].defaultExtension, "txt");
    // The remembered type stays 文本文件 for a GBK document.
    EXPECT_EQ(ui.saveRequests[2].type, SaveType::TextFile);
}

TEST_F(Session, fileThatIsNoTextIsRefusedAndChangesNothing) {
    test::writeFile(dir / "a.txt", "mine\r\n");
    // Binary bytes that are neither text nor RTF.
    const std::string program = std::string("\x7F"
                                            "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0",
                                            20);
    test::writeFile(dir / "ls", program);
    ui.openPaths = {dir / "a.txt", dir / "ls"};
    session.openDocument();
    // errorOf returns the message of the DocumentError thrown by the second open.
    const std::string message = test::errorOf([&] { session.openDocument(); });
    EXPECT_EQ(message,
              "无法打开“" + dir / "ls" + "”：它不是文本文件，也不是 RTF 文档（可能是程序、图片或压缩包）。");
    // The refused open leaves the text, the name and the recent list of the first document in
    // place.
    EXPECT_EQ(editor.lines, std::vector<std::string>{"mine"});
    EXPECT_EQ(session.currentFileName(), dir / "a.txt");
    EXPECT_EQ(session.recentList().entries(), std::vector<std::string>{dir / "a.txt"});
    // Save writes the document, never the program.
    editor.modified = true;
    // Save writes a.txt, which is still the current document.
    session.saveDocument();
    EXPECT_EQ(test::readFile(dir / "ls"), program);
}

TEST_F(Session, recentListMarksTheCurrentDocumentOnly) {
    for (const char* n : {"a.txt", "b.txt"}) {
        test::writeFile(dir / n, "x");
        ui.openPaths.push_back(dir / n);
    }
    session.openDocument();
    EXPECT_EQ(session.recentList().checked(), 0);
    session.openDocument();
    EXPECT_EQ(session.recentList().checked(), 1);
    session.reopen(0);
    EXPECT_EQ(session.recentList().checked(), 0);
    // New leaves no entry marked.
    session.newDocument();
    EXPECT_EQ(session.recentList().checked(), -1);
    ui.saveChoices = {choice("c.plw", SaveType::PeloraDocument)};
    session.saveDocumentAs();
    // Save As of c.plw appends it as entry 2 and marks it.
    EXPECT_EQ(session.recentList().checked(), 2);
    // Opening a file the list already holds marks its entry.
    ui.openPaths = {dir / "b.txt"};
    session.openDocument();
    EXPECT_EQ(session.recentList().checked(), 1);
}

// Two windows on one file: the second is asked, and the last save no longer
// wins silently.
class TwoWindows : public ::testing::Test {
protected:
    // Both sessions run in this one process; the first opens the file and takes its lock, while
    // the second stays untitled.
    TwoWindows() : first(firstEditor, firstUi), second(secondEditor, secondUi) {
        test::writeFile(file, "第一稿\r\n");
        for (DocumentSession* s : {&first, &second}) {
            s->resetUntitledCount();
            s->startUntitled();
        }
        firstUi.openPaths.push_back(file);
        first.openDocument();
    }
    // Queues the file for the open dialog and the answer for the lock question.
    void openSecond(DocumentUi::LockedAnswer answer) {
        secondUi.openPaths.push_back(file);
        secondUi.lockedAnswers.push_back(answer);
        second.openDocument();
    }

    test::TempDir dir;
    std::string file = dir / "作文1.txt";
    FakeEditor firstEditor, secondEditor;
    FakeUi firstUi, secondUi;
    DocumentSession first, second;
};

TEST_F(TwoWindows, theFirstHoldsALockThatNamesThisProgramAndGoesAtClose) {
    ASSERT_TRUE(first.lock().held());
    EXPECT_EQ(first.lock().path(), dir / ".~lock.作文1.txt#");
    const auto owner = DocumentLock::holder(file);
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->pid, currentProcessId());
    EXPECT_EQ(owner->user, currentUserName());
    firstUi.answers.push_back(DocumentUi::Answer::No);
    first.newDocument();
    // Leaving the document deletes its lock file.
    EXPECT_FALSE(test::exists(dir / ".~lock.作文1.txt#"));
}

TEST_F(TwoWindows, readOnlyOpensTheTextAndSaveAsksForAnotherName) {
    openSecond(DocumentUi::LockedAnswer::ReadOnly);
    EXPECT_EQ(secondUi.lockQuestions, std::vector<std::string>{file});
    // The owner shown is this process, because the first session runs in it.
    EXPECT_EQ(secondUi.lockOwners.at(0).pid, currentProcessId());
    EXPECT_EQ(secondEditor.lines, std::vector<std::string>{"第一稿"});
    EXPECT_TRUE(secondEditor.readOnly);
    // Panel 2 shows 只读 for a document opened read-only.
    EXPECT_EQ(secondUi.panels[2], "只读");
    secondEditor.modified = true;
    secondUi.saveChoices.push_back(DocumentUi::SaveChoice{dir / "作文2.txt", SaveType::TextFile});
    // Save of a read-only document goes through a Save As dialog, and the original stays
    // untouched.
    EXPECT_TRUE(second.saveDocument());
    EXPECT_EQ(secondUi.saveRequests.size(), 1u);
    EXPECT_EQ(test::readFile(file), "第一稿\r\n");
    // After saving under a new name, the editor is writable again.
    EXPECT_FALSE(secondEditor.readOnly);
    // The first window's lock is untouched.
    EXPECT_EQ(DocumentLock::holder(file)->pid, currentProcessId());
    EXPECT_TRUE(first.lock().held());
}

TEST_F(TwoWindows, cancelLeavesTheSecondWindowAsItWas) {
    openSecond(DocumentUi::LockedAnswer::Cancel);
    EXPECT_TRUE(secondEditor.lines.empty());
    EXPECT_TRUE(second.state().isUntitled());
}

TEST_F(TwoWindows, theLaterSaveAsksBeforeOverwritingTheEarlierOne) {
    openSecond(DocumentUi::LockedAnswer::OpenAnyway);
    EXPECT_FALSE(secondEditor.readOnly);
    secondEditor.lines = {"第二个窗口"};
    secondEditor.modified = true;
    // The second session's snapshot still matches the disk, so it saves without a question.
    EXPECT_TRUE(second.saveDocument());
    EXPECT_TRUE(secondUi.questions.empty());

    firstEditor.lines = {"第一个窗口"};
    firstEditor.modified = true;
    firstUi.answers.push_back(DocumentUi::Answer::Cancel);
    // The second session wrote the file, so the first one's snapshot no longer matches and it
    // asks; Cancel keeps its changes unsaved.
    EXPECT_FALSE(first.saveDocument());
    ASSERT_EQ(firstUi.questions.size(), 1u);
    // rfind from position 0 checks that the question begins with this text.
    EXPECT_EQ(firstUi.questions[0].rfind("文件已被其他程序修改", 0), 0u) << firstUi.questions[0];
    EXPECT_NE(firstUi.questions[0].find(file), std::string::npos);
    EXPECT_EQ(test::readFile(file), "第二个窗口\r\n");
    EXPECT_TRUE(firstEditor.modified);

    // 否: saved under another name instead; 是: overwritten.
    firstUi.answers.push_back(DocumentUi::Answer::No);
    // No leads to Save As, and the chosen UTF-8 type writes the copy without a mark.
    firstUi.saveChoices.push_back(DocumentUi::SaveChoice{dir / "作文1-副本.txt", SaveType::Utf8TextFile});
    EXPECT_TRUE(first.saveDocument());
    EXPECT_EQ(test::readFile(dir / "作文1-副本.txt"), "第一个窗口\r\n");
    EXPECT_EQ(test::readFile(file), "第二个窗口\r\n");
    secondEditor.lines = {"第二个窗口", "又改了"};
    secondEditor.modified = true;
    EXPECT_TRUE(second.saveDocument()); // nobody wrote it since
    EXPECT_EQ(test::readFile(file), "第二个窗口\r\n又改了\r\n");
}

TEST_F(TwoWindows, aFileTouchedButNotChangedIsSavedWithoutAQuestion) {
    firstEditor.lines = {"改过"};
    firstEditor.modified = true;
    test::writeFile(file, "第一稿\r\n"); // the same bytes, a new time
    // Only the time changed, not the bytes, so no question is asked.
    EXPECT_TRUE(first.saveDocument());
    EXPECT_TRUE(firstUi.questions.empty());
    EXPECT_EQ(test::readFile(file), "改过\r\n");
}

TEST_F(TwoWindows, saveAsOntoAFileAnotherWindowHasOpenIsRefused) {
    secondEditor.lines = {"别的"};
    secondEditor.modified = true;
    // The untitled second session's Save goes through Save As, which picks the file the first
    // session has open.
    secondUi.saveChoices.push_back(DocumentUi::SaveChoice{file, SaveType::TextFile});
    EXPECT_FALSE(second.saveDocument());
    ASSERT_EQ(secondUi.warnings.size(), 1u);
    EXPECT_NE(secondUi.warnings[0].find("这个文件已经在别的窗口中打开了"), std::string::npos);
    // The refused save leaves the file as the first session opened it.
    EXPECT_EQ(test::readFile(file), "第一稿\r\n");
}

} // namespace
} // namespace pelora
