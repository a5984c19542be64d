// The editor widget behind the core's editor interface: GBK byte positions
// over the document, the mirror through every kind of change, undo steps,
// formats.
#include <QInputMethodEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include "app/editor/RichEditor.hpp"
#include "core/editor/GbkUtf16.hpp"
#include "core/editor/TextSearch.hpp"
#include "core/text/Gbk.hpp"

using namespace pelora;

namespace {

std::string gbk(const char* utf8) {
    return *utf8ToGbk(utf8);
}

QByteArray bytes(const std::string& s) {
    return QByteArray::fromStdString(s);
}

// The mirror against a fresh conversion of the whole document.
std::string documentAsGbk(const RichEditor& e) {
    QString raw = e.document()->toRawText();
    raw.truncate(e.document()->characterCount() - 1);
    return utf16ToGbk(raw.toStdU16String());
}

class Silent : public SearchFeedback {
public:
    void notFound(const std::string&) override { ++count; }
    int count = 0;
};

} // namespace

class TestRichEditor : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void everyByteStringComesBack_data();
    void everyByteStringComesBack();
    void selectionCountsGbkBytes();
    void typingUndoAndRedoKeepTheTextInStep();
    void setPlainTextIsOneUndoStepWithTheCaretAtTheStart();
    void replaceAllIsOneUndoStep();
    void replacingManyRangesKeepsEachFormat_data();
    void replacingManyRangesKeepsEachFormat();
    void shiftEnterStartsAParagraph();
    void lineAndColumnCountBytesOfTheParagraph();
    void statusPositionCountsCharactersAsTheBytesDo_data();
    void statusPositionCountsCharactersAsTheBytesDo();
    void aWholeTextPutInIsMirroredWhenFirstRead_data();
    void aWholeTextPutInIsMirroredWhenFirstRead();
    void boldWithNothingSelectedTurnsUnformattedTextBold();
    void selectionFormatIsTheFirstSelectedCharacters();
    void alignmentAndBulletsGoToTheSelectedLines();
    void insertAtCaretLeavesTheCaretAfterTheText();
    void inputMethodCommitsReachTheDocumentAndTheMirror_data();
    void inputMethodCommitsReachTheDocumentAndTheMirror();

private:
    RichEditor* editor_ = nullptr;
};

void TestRichEditor::init() {
    editor_ = new RichEditor;
    editor_->resize(400, 300);
    editor_->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor_));
}

void TestRichEditor::cleanup() {
    delete editor_;
    editor_ = nullptr;
}

void TestRichEditor::everyByteStringComesBack_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("chinese and ascii") << bytes(gbk("春天 spring\r\n夏天"));
    QTest::newRow("empty lines") << bytes(gbk("\r\n\r\n一\r\n"));
    QTest::newRow("invalid bytes") << QByteArray("a\x80\xFF\xB4 z\r\n\x81", 9);
    QTest::newRow("four-byte characters") << QByteArray("\x81\x30\x81\x30\x95\x32\x82\x36");
    QTest::newRow("escape next to ascii") << QByteArray("\x95\x32\x90\x31z");
}

void TestRichEditor::everyByteStringComesBack() {
    QFETCH(QByteArray, text);
    editor_->setPlainText(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    QCOMPARE(bytes(editor_->getPlainText()), text);
    QCOMPARE(editor_->textLength(), static_cast<int>(text.size()));
    QCOMPARE(bytes(documentAsGbk(*editor_)), text);
}

void TestRichEditor::selectionCountsGbkBytes() {
    editor_->setPlainText(gbk("一二\r\nab三"));
    editor_->setSelection(6, 10);
    QCOMPARE(editor_->textCursor().anchor(), 3);
    QCOMPARE(editor_->textCursor().position(), 6);
    QCOMPARE(bytes(editor_->selectedText()), bytes(std::string("ab").append(gbk("三"))));
    QTextCursor c = editor_->textCursor();
    c.setPosition(1);
    c.setPosition(4, QTextCursor::KeepAnchor);
    editor_->setTextCursor(c);
    QCOMPARE(editor_->selection(), (Selection{2, 7}));
}

void TestRichEditor::typingUndoAndRedoKeepTheTextInStep() {
    editor_->setPlainText(gbk("春天"));
    editor_->moveCursor(QTextCursor::End);
    // Typed text, and text put in by another cursor as an input method would.
    QTest::keyClicks(editor_, QStringLiteral(" ok"));
    editor_->textCursor().insertText(QStringLiteral("来了"));
    QTest::keyClick(editor_, Qt::Key_Return);
    QTest::keyClicks(editor_, QStringLiteral("x"));
    QCOMPARE(bytes(editor_->getPlainText()), bytes(gbk("春天 ok来了\r\nx")));
    QTest::keyClick(editor_, Qt::Key_Backspace);
    QTest::keyClick(editor_, Qt::Key_Backspace);
    QCOMPARE(bytes(editor_->getPlainText()), bytes(documentAsGbk(*editor_)));
    editor_->undo();
    QCOMPARE(bytes(editor_->getPlainText()), bytes(documentAsGbk(*editor_)));
    editor_->redo();
    QCOMPARE(bytes(editor_->getPlainText()), bytes(documentAsGbk(*editor_)));
    editor_->selectAll();
    editor_->cut();
    QCOMPARE(bytes(editor_->getPlainText()), QByteArray());
    editor_->paste();
    QCOMPARE(bytes(editor_->getPlainText()), bytes(documentAsGbk(*editor_)));
    editor_->clear();
    QCOMPARE(editor_->textLength(), 0);
}

void TestRichEditor::setPlainTextIsOneUndoStepWithTheCaretAtTheStart() {
    editor_->setPlainText(gbk("旧的"));
    editor_->setPlainText(gbk("标题\r\n\r\n正文"));
    QCOMPARE(editor_->selection(), (Selection{0, 0}));
    QVERIFY(editor_->isModified());
    editor_->undo();
    QCOMPARE(bytes(editor_->getPlainText()), bytes(gbk("旧的")));
    editor_->redo();
    QCOMPARE(editor_->getLineList().count(), 3);
}

void TestRichEditor::replaceAllIsOneUndoStep() {
    editor_->setPlainText(gbk("春眠春晓\r\n春风"));
    editor_->document()->clearUndoRedoStacks();
    TextSearch search;
    SearchOptions options;
    Silent silent;
    QCOMPARE(search.replaceAll(*editor_, gbk("春"), gbk("夏天"), options, silent), 3);
    QCOMPARE(bytes(editor_->getPlainText()), bytes(gbk("夏天眠夏天晓\r\n夏天风")));
    QCOMPARE(bytes(documentAsGbk(*editor_)), bytes(editor_->getPlainText()));
    QCOMPARE(silent.count, 1);
    editor_->undo();
    QCOMPARE(bytes(editor_->getPlainText()), bytes(gbk("春眠春晓\r\n春风")));
    QVERIFY(!editor_->document()->isUndoAvailable());
}

void TestRichEditor::replacingManyRangesKeepsEachFormat_data() {
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("boldAfter"); // B for a bold character of the result, . for plain
    // 春天春天 plain, 春天 bold, 春天 plain on a line, then 春风 on the next
    // paragraph, centred.
    QTest::newRow("same length") << "春"
                                 << "夏"
                                 << "夏天夏天夏天夏天\n夏风"
                                 << "....BB....";
    QTest::newRow("longer") << "春"
                            << "初春"
                            << "初春天初春天初春天初春天\n初春风"
                            << "......BBB......";
    QTest::newRow("deleted") << "天"
                             << ""
                             << "春春春春\n春风"
                             << "..B...";
    // Over two formats, the replacement takes the format of the match's
    // last character, as a typed replacement would.
    QTest::newRow("matches over two formats") << "天春"
                                              << "X"
                                              << "春XXX天\n春风"
                                              << "..B....";
}

// Many matches in one run of one format are replaced by one edit; a match
// over two formats alone. Formats, paragraphs, the GBK copy and one undo
// step hold either way.
void TestRichEditor::replacingManyRangesKeepsEachFormat() {
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(QString, result);
    QFETCH(QString, boldAfter);
    QTextCursor c(editor_->document());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("春天春天"), QTextCharFormat());
    c.insertText(QStringLiteral("春天"), bold);
    c.insertText(QStringLiteral("春天"), QTextCharFormat());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.insertBlock(centred, QTextCharFormat());
    c.insertText(QStringLiteral("春风"));
    editor_->document()->clearUndoRedoStacks();
    const std::string text = editor_->getPlainText();
    std::vector<std::pair<int, int>> ranges;
    const std::string pattern = gbk(find.toStdString().c_str());
    for (std::size_t at = text.find(pattern); at != std::string::npos;
         at = text.find(pattern, at + pattern.size())) {
        ranges.emplace_back(int(at), int(at + pattern.size()));
    }
    editor_->beginEditGroup();
    editor_->replaceRanges(ranges, gbk(replacement.toStdString().c_str()));
    editor_->endEditGroup();
    QCOMPARE(editor_->toPlainText(), result);
    QCOMPARE(bytes(documentAsGbk(*editor_)), bytes(editor_->getPlainText()));
    QString styles;
    for (int i = 1; i <= int(result.size()); ++i) {
        if (result.at(i - 1) == QLatin1Char('\n')) {
            continue;
        }
        QTextCursor at(editor_->document());
        at.setPosition(i);
        styles += at.charFormat().fontWeight() == QFont::Bold ? QLatin1Char('B') : QLatin1Char('.');
    }
    QCOMPARE(styles, boldAfter);
    QVERIFY(editor_->document()->lastBlock().blockFormat().alignment() & Qt::AlignHCenter);
    editor_->undo();
    QCOMPARE(editor_->toPlainText(), QStringLiteral("春天春天春天春天\n春风"));
    QVERIFY(!editor_->document()->isUndoAvailable());
}

void TestRichEditor::shiftEnterStartsAParagraph() {
    editor_->setPlainText(std::string("ab"));
    editor_->setSelection(1, 1);
    QTest::keyClick(editor_, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(editor_->document()->blockCount(), 2);
    QCOMPARE(bytes(editor_->getPlainText()), QByteArray("a\r\nb"));
}

void TestRichEditor::lineAndColumnCountBytesOfTheParagraph() {
    editor_->setPlainText(gbk("第一行\r\nab第二行"));
    const LineColumn lc = editor_->lineColumn(12);
    QCOMPARE(lc.line, 1);
    QCOMPARE(lc.column, 4);
}

void TestRichEditor::statusPositionCountsCharactersAsTheBytesDo_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor"); // UTF-16 units
    QTest::addColumn<int>("caret");
    const QString text =
        QStringLiteral("春天ab\n") + QString::fromUcs4(U"\U00020000") + QStringLiteral("来了\n\n末");
    QTest::newRow("start") << text << 0 << 0;
    QTest::newRow("first line") << text << 3 << 3;
    QTest::newRow("after a character beyond the first plane") << text << 7 << 7;
    QTest::newRow("end of the second line") << text << 9 << 9;
    QTest::newRow("empty line") << text << 10 << 10;
    QTest::newRow("selection made backwards") << text << 12 << 1;
    QTest::newRow("selection over lines") << text << 2 << 8;
}

void TestRichEditor::statusPositionCountsCharactersAsTheBytesDo() {
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    // The widget's own count against the one from the GBK bytes.
    editor_->document()->setPlainText(text);
    QTextCursor c(editor_->document());
    c.setPosition(anchor);
    c.setPosition(caret, QTextCursor::KeepAnchor);
    editor_->setTextCursor(c);
    const LineColumn fromWidget = editor_->selectionEndInCharacters();
    const LineColumn fromBytes = editor_->EditorModel::selectionEndInCharacters();
    QCOMPARE(fromWidget.line, fromBytes.line);
    QCOMPARE(fromWidget.column, fromBytes.column);
}

void TestRichEditor::aWholeTextPutInIsMirroredWhenFirstRead_data() {
    QTest::addColumn<bool>("editFirst");
    QTest::newRow("read at once") << false;
    QTest::newRow("typed into before it is read") << true;
}

void TestRichEditor::aWholeTextPutInIsMirroredWhenFirstRead() {
    QFETCH(bool, editFirst);
    // Larger than the mirror follows change by change, as an opened file.
    QString line = QStringLiteral("春天来了，小草绿了。spring\n");
    QString text;
    while (text.size() < 70000) {
        text += line;
    }
    text += QString::fromUcs4(U"\U00020000") + QStringLiteral("末");
    editor_->document()->setPlainText(text);
    std::string expected = *utf8ToGbk(text.toStdString());
    for (std::size_t at = expected.find('\n'); at != std::string::npos; at = expected.find('\n', at + 2)) {
        expected.replace(at, 1, "\r\n");
    }
    if (editFirst) {
        editor_->setTextCursor(QTextCursor(editor_->document()));
        editor_->insertAtCaret(gbk("标题"));
        expected.insert(0, gbk("标题"));
    }
    QCOMPARE(editor_->textLength(), int(expected.size()));
    QVERIFY(editor_->getPlainText() == expected);
    // Positions map through the mirror made now.
    editor_->setSelection(int(expected.size()) - 2, int(expected.size()));
    QCOMPARE(editor_->selectedText(), gbk("末"));
    QCOMPARE(editor_->lineColumn(int(expected.size())).line, int(text.count(QLatin1Char('\n'))));
}

void TestRichEditor::boldWithNothingSelectedTurnsUnformattedTextBold() {
    editor_->setPlainText(gbk("春天"));
    CharFormat bold = editor_->charFormat(FormatTarget::Default);
    bold.style.bold = true;
    editor_->setCharFormat(FormatTarget::Default, bold, kFontStyle);
    QVERIFY(editor_->font().bold());
    editor_->setSelection(0, 2);
    QVERIFY(editor_->charFormat(FormatTarget::Selection).style.bold);
    QCOMPARE(editor_->charFormat(FormatTarget::Selection).fontName, std::string("宋体"));
    QCOMPARE(editor_->charFormat(FormatTarget::Selection).points, 11);
}

void TestRichEditor::selectionFormatIsTheFirstSelectedCharacters() {
    editor_->setPlainText(std::string("abcd"));
    editor_->setSelection(1, 2);
    CharFormat f;
    f.points = 9;
    f.colour = {255, 0, 0};
    editor_->setCharFormat(FormatTarget::Selection, f, kFontSize | kFontColour);
    editor_->setSelection(1, 4);
    QCOMPARE(editor_->charFormat(FormatTarget::Selection).points, 9);
    QVERIFY(editor_->charFormat(FormatTarget::Selection).colour == (Rgb{255, 0, 0}));
    editor_->setSelection(2, 4);
    QCOMPARE(editor_->charFormat(FormatTarget::Selection).points, 11);
    // With nothing selected, the character before the caret.
    editor_->setSelection(2, 2);
    QCOMPARE(editor_->charFormat(FormatTarget::Selection).points, 9);
}

void TestRichEditor::alignmentAndBulletsGoToTheSelectedLines() {
    editor_->setPlainText(std::string("a\r\nb\r\nc"));
    editor_->setSelection(3, 6);
    editor_->setParagraphAlignment(Alignment::Center);
    editor_->setParagraphBullet(true);
    const QTextBlock first = editor_->document()->firstBlock();
    QCOMPARE(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QVERIFY(first.next().blockFormat().alignment() & Qt::AlignHCenter);
    QVERIFY(first.next().next().blockFormat().alignment() & Qt::AlignHCenter);
    QVERIFY(first.textList() == nullptr);
    QVERIFY(first.next().textList() != nullptr);
    QCOMPARE(editor_->paragraphFormat(), (ParagraphFormat{Alignment::Center, true}));
    editor_->setParagraphBullet(false);
    QVERIFY(first.next().textList() == nullptr);
    QVERIFY(first.next().next().textList() == nullptr);
    QCOMPARE(bytes(editor_->getPlainText()), QByteArray("a\r\nb\r\nc"));
}

void TestRichEditor::insertAtCaretLeavesTheCaretAfterTheText() {
    editor_->setPlainText(gbk("春天"));
    editor_->setSelection(2, 2);
    editor_->insertAtCaret(gbk("的\r\n风"));
    QCOMPARE(bytes(editor_->getPlainText()), bytes(gbk("春的\r\n风天")));
    QCOMPARE(editor_->selection(), (Selection{8, 8}));
    QCOMPARE(editor_->document()->blockCount(), 2);
    editor_->setSelection(0, 4);
    editor_->insertAtCaret({});
    QCOMPARE(bytes(editor_->getPlainText()), bytes(gbk("\r\n风天")));
}

// What an input method (fcitx5, ibus) sends while a pupil types pinyin: the
// pinyin as a preedit string, shown but not yet text, then the chosen
// characters as a commit, which may also replace text before the caret.
void TestRichEditor::inputMethodCommitsReachTheDocumentAndTheMirror_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("preedit");
    // The document while the pinyin is shown: a selection goes when
    // composing starts, as typing over it would remove it.
    QTest::addColumn<QByteArray>("composing");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<int>("replaceFrom"); // UTF-16 units from the caret
    QTest::addColumn<int>("replaceLength");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("caretAfter");
    QTest::newRow("pinyin into an empty document")
        << QByteArray() << 0 << 0 << QStringLiteral("zhong'wen") << QByteArray() << QStringLiteral("中文")
        << 0 << 0 << bytes(gbk("中文")) << 4;
    QTest::newRow("between two characters")
        << bytes(gbk("春天")) << 2 << 2 << QStringLiteral("de") << bytes(gbk("春天")) << QStringLiteral("的")
        << 0 << 0 << bytes(gbk("春的天")) << 4;
    QTest::newRow("over a selection")
        << bytes(gbk("春夏秋冬")) << 2 << 6 << QStringLiteral("feng") << bytes(gbk("春冬"))
        << QStringLiteral("风") << 0 << 0 << bytes(gbk("春风冬")) << 4;
    QTest::newRow("replacing the letter before the caret")
        << bytes(gbk("春天ab")) << 6 << 6 << QString() << QByteArray() << QStringLiteral("里") << -1 << 1
        << bytes(gbk("春天a里")) << 7;
    QTest::newRow("on the second line")
        << bytes(gbk("一\r\n二")) << 6 << 6 << QStringLiteral("san") << bytes(gbk("一\r\n二"))
        << QStringLiteral("三") << 0 << 0 << bytes(gbk("一\r\n二三")) << 8;
    QTest::newRow("full-width punctuation and digits")
        << bytes("a") << 1 << 1 << QStringLiteral("ju") << bytes("a") << QStringLiteral("，。１２") << 0 << 0
        << bytes(std::string("a").append(gbk("，。１２"))) << 9;
    QTest::newRow("characters beyond GBK")
        << bytes("a") << 1 << 1 << QString() << QByteArray() << QStringLiteral("𠀀字") << 0 << 0
        << bytes(std::string("a").append(gbk("𠀀字"))) << 7;
}

void TestRichEditor::inputMethodCommitsReachTheDocumentAndTheMirror() {
    QFETCH(QByteArray, before);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(QString, preedit);
    QFETCH(QByteArray, composing);
    QFETCH(QString, commit);
    QFETCH(int, replaceFrom);
    QFETCH(int, replaceLength);
    QFETCH(QByteArray, after);
    QFETCH(int, caretAfter);
    editor_->setPlainText(std::string_view(before.constData(), static_cast<std::size_t>(before.size())));
    editor_->setSelection(anchor, caret);
    QVERIFY(editor_->testAttribute(Qt::WA_InputMethodEnabled));
    QVERIFY(editor_->inputMethodQuery(Qt::ImEnabled).toBool());

    if (!preedit.isEmpty()) {
        const QList<QInputMethodEvent::Attribute> attributes{
            {QInputMethodEvent::Cursor, static_cast<int>(preedit.size()), 1, QVariant()}};
        QInputMethodEvent preediting(preedit, attributes);
        QCoreApplication::sendEvent(editor_, &preediting);
        // The pinyin is shown, but it is no text of the document yet.
        QCOMPARE(bytes(editor_->getPlainText()), composing);
        QCOMPARE(bytes(documentAsGbk(*editor_)), composing);
    }
    QInputMethodEvent committing;
    committing.setCommitString(commit, replaceFrom, replaceLength);
    QCoreApplication::sendEvent(editor_, &committing);
    QCOMPARE(bytes(editor_->getPlainText()), after);
    QCOMPARE(bytes(documentAsGbk(*editor_)), after);
    QCOMPARE(editor_->textLength(), static_cast<int>(after.size()));
    QCOMPARE(editor_->selection(), (Selection{caretAfter, caretAfter}));
    QVERIFY(editor_->isModified());
}

QTEST_MAIN(TestRichEditor)
#include "tst_richeditor.moc"
