#include "core/extras/DreamGame.hpp"

#include <initializer_list>

namespace pelora {
namespace {

constexpr const char* kBreak = "\r\n";
constexpr const char* kEmptyLine = "\r\n\r\n";

std::size_t at(DreamField field) {
    return static_cast<std::size_t>(field);
}

} // namespace

DreamGame::DreamGame() : startButton_(&dreamTexts().startButton) {}

void DreamGame::setText(DreamField field, std::string gbk) {
    fields_[at(field)] = std::move(gbk);
}

const std::string& DreamGame::text(DreamField field) const {
    return fields_[at(field)];
}

void DreamGame::showStep(int step) {
    step_ = step;
    instruction_ = dreamTexts().instructions[static_cast<std::size_t>(step - 1)];
}

DreamPress DreamGame::press() {
    const DreamTexts& t = dreamTexts();
    switch (state_) {
    case Introduction:
        state_ = NameAndWish;
        page_ = DreamPage::Infomation;
        startButton_ = &t.nextButton;
        return {page_, DreamField::Yourname, {}, false};
    case NameAndWish:
        return pressNameAndWish();
    case Steps:
        return pressStep();
    case Result:
        break;
    }
    // The restart: back to the introduction with every field empty.
    state_ = Introduction;
    page_ = DreamPage::Default;
    startButton_ = &t.restartButton;
    fields_.fill(std::string());
    return {page_, std::nullopt, {}, true};
}

DreamPress DreamGame::pressNameAndWish() {
    const DreamTexts& t = dreamTexts();
    if (!filled(DreamField::Yourname)) {
        return {page_, DreamField::Yourname, t.missingName, false};
    }
    if (!filled(DreamField::Dream)) {
        return {page_, DreamField::Dream, t.missingWish, false};
    }
    state_ = Steps;
    page_ = DreamPage::TypePage;
    instruction_ = t.instructions[0];
    return {page_, DreamField::One, {}, false};
}

DreamPress DreamGame::pressStep() {
    const DreamTexts& t = dreamTexts();
    // The fields each step needs, and the field the next step starts in.
    struct Step {
        std::initializer_list<DreamField> needs;
        DreamField nextFocus;
    };
    static const std::array<Step, 4> steps = {{
        {{DreamField::One, DreamField::Two}, DreamField::Three},
        {{DreamField::Three, DreamField::Seven}, DreamField::Four},
        {{DreamField::Four, DreamField::Five, DreamField::Six}, DreamField::Eight},
        {{DreamField::Eight, DreamField::Nine, DreamField::Ten, DreamField::Eleven}, DreamField::Eight},
    }};
    const Step& current = steps[static_cast<std::size_t>(step_ - 1)];
    for (DreamField field : current.needs) {
        if (!filled(field)) {
            // The first empty field of the step; step 1 has its own message,
            // the others repeat their instruction.
            const std::string& message = step_ == 1 ? t.missingNumbers : instruction_;
            return {page_, field, message, false};
        }
    }
    if (step_ < 4) {
        showStep(step_ + 1);
        return {page_, current.nextFocus, {}, false};
    }
    startButton_ = &t.againButton;
    state_ = Result;
    step_ = 1;
    result_ = buildResult(fields_);
    page_ = DreamPage::Finish;
    return {page_, std::nullopt, {}, false};
}

std::string DreamGame::introduction() {
    std::string text;
    for (const std::string& paragraph : dreamTexts().introduction) {
        if (!text.empty()) {
            text += kEmptyLine;
        }
        text += paragraph;
    }
    return text;
}

std::string DreamGame::helpText() {
    const auto& g = dreamTexts().helpParagraphs;
    return g[0] + kBreak + g[1] + kBreak + g[2];
}

std::string DreamGame::buildResult(const std::array<std::string, kDreamFieldCount>& fields) {
    const auto& p = dreamTexts().phrases;
    auto f = [&fields](DreamField field) -> const std::string& { return fields[at(field)]; };
    std::string r;
    r += f(DreamField::Yourname) + p[0] + kEmptyLine;
    r += f(DreamField::Three) + p[1] + kBreak;
    r += f(DreamField::Seven) + p[2] + kBreak;
    r += f(DreamField::Four) + p[3] + kBreak;
    r += f(DreamField::Five) + p[4] + kBreak;
    r += f(DreamField::Six) + p[5] + kBreak;
    const std::string& end = dreamTexts().sentenceEnd;
    r += f(DreamField::Eight) + p[6] + f(DreamField::Three) + end + kBreak;
    r += f(DreamField::Nine) + p[6] + f(DreamField::Seven) + end + kBreak;
    r += f(DreamField::Ten) + p[7] + kBreak;
    // P9 names the wish the pupil wrote (the game asks for one).
    const std::string& wish = f(DreamField::Dream);
    const auto& w = dreamTexts().wishPhrase;
    r += f(DreamField::Eleven) + (wish.empty() ? p[8] : w[0] + wish + w[1]) + kEmptyLine;
    r += helpText();
    return r;
}

} // namespace pelora
