// The dream game 美梦成真: a page book of four pages (the introduction, the
// name and wish, the eleven answers, the result) and three buttons, 关闭,
// the main button and 说明. The game itself is DreamGame in the core; this
// window shows its pages, moves the focus, gives its messages (a beep, then
// an information box) and keeps each field's hint equal to its text.
//
// Enter in a field presses the main button, not 关闭, so no answer is lost.
#pragma once

#include <QDialog>
#include <array>

#include "core/extras/DreamGame.hpp"

class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace pelora {

class EmbossedLabel;

// `pelora --dream` runs the game alone.
inline constexpr const char* kDreamGameArgument = "--dream";

class DreamGameDialog : public QDialog {
    Q_OBJECT
public:
    // 美梦成真(真实版): the game centred over `owner`, modal.
    static void open(QWidget* owner);
    // The game as the program's only window, centred on the screen: the
    // program title becomes the game's caption and hints take their look
    // and timing (88 ms, 333 ms between hints, 10 s). Reads and writes no
    // file. Returns when the game closes.
    static int runAlone();

    explicit DreamGameDialog(QWidget* parent = nullptr);

    const DreamGame& game() const { return game_; }
    // The pages after the introduction are built when the game first needs
    // them (the first press of the main button), so that the window shows
    // sooner; asking for their controls builds them too.
    QLineEdit* field(DreamField which);
    QComboBox* pupilKind();
    QStackedWidget* pages();
    EmbossedLabel* instruction();
    EmbossedLabel* result();
    QPushButton* closeButton() const { return closeButton_; }
    QPushButton* startButton() const { return startButton_; }
    QPushButton* helpButton() const { return helpButton_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* newPage(const char* name) const;
    QWidget* buildIntroductionPage();
    QWidget* buildNamePage();
    QWidget* buildAnswersPage();
    QWidget* buildResultPage();
    void buildButtons();
    void buildLaterPages();
    QLineEdit* makeField(DreamField which, QWidget* page, const QRect& place);
    EmbossedLabel* makeLabel(const QString& text, QWidget* page, const QRect& place);
    void startPressed();
    void helpPressed();
    void showStartButton();

    DreamGame game_;
    bool laterPagesBuilt_ = false;
    std::array<QLineEdit*, kDreamFieldCount> fields_{};
    QComboBox* pupilKind_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    EmbossedLabel* instruction_ = nullptr;
    EmbossedLabel* result_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QPushButton* startButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
};

} // namespace pelora
