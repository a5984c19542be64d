// The fixed texts of the dream game 美梦成真, in one table (GBK). The
// game is for fun: it asks for two people the pupil admires, three
// relatives or friends and four songs, and answers with a short, kind story;
// nothing typed is kept, and it says that dreams come true through one's own
// effort.
#pragma once

#include <array>
#include <string>

namespace pelora {

struct ButtonText {
    std::string caption;
    std::string hint;
};

struct DreamTexts {
    std::string caption; // the window's caption and, alone, the program title

    ButtonText closeButton;
    ButtonText helpButton;
    ButtonText startButton;   // at first
    ButtonText nextButton;    // name and wish, and the four steps
    ButtonText againButton;   // with the result shown
    ButtonText restartButton; // back at the introduction after a result

    std::array<std::string, 6> introduction; // joined by an empty line

    std::string nameCaption;
    std::string wishCaption;
    std::string pupilCaption;              // the 我是： box
    std::array<std::string, 2> pupilKinds; // its two choices, the first shown

    std::array<std::string, 11> fieldLabels; // 一、 … 十一、
    std::array<std::string, 11> fieldHints;  // until the pupil types

    std::array<std::string, 4> instructions; // steps 1 to 4
    std::string missingName;
    std::string missingWish;
    std::string missingNumbers; // step 1
    std::string messageCaption; // shared by every message of the game

    // The phrases of the result; P7 is used twice.
    std::array<std::string, 9> phrases;
    // The end of the two lines that end on a name (after P7 and the name).
    std::string sentenceEnd;
    // P9 with the pupil's wish in it: the wish stands between the two.
    std::array<std::string, 2> wishPhrase;
    std::array<std::string, 3> helpParagraphs; // also end the result
    std::string helpCaption;
};

const DreamTexts& dreamTexts();

} // namespace pelora
