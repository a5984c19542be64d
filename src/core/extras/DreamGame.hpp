// The dream game 美梦成真 without its window: four pages, a name and a wish,
// then eleven answers in four steps, and a result that weaves the wish and
// the answers into the fixed phrases.
//
// The main button moves the game on: each press says which page to show,
// which field takes the focus and which message (if any) the pupil gets.
// A field counts as filled when it is not empty; spaces count and the
// numbers need not be digits.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/extras/DreamTexts.hpp"

namespace pelora {

// The thirteen text fields: the name, the wish and the eleven answers
// 一 … 十一.
enum class DreamField { Yourname, Dream, One, Two, Three, Four, Five, Six, Seven, Eight, Nine, Ten, Eleven };
inline constexpr int kDreamFieldCount = 13;

// The answers, 一 to 十一, in the order of their numbers.
inline constexpr std::array<DreamField, 11> kDreamAnswers = {
    DreamField::One,  DreamField::Two, DreamField::Three, DreamField::Four,
    DreamField::Five, DreamField::Six, DreamField::Seven, DreamField::Eight,
    DreamField::Nine, DreamField::Ten, DreamField::Eleven};

enum class DreamPage { Default = 0, Infomation = 1, TypePage = 2, Finish = 3 };

// What one press of the main button brings.
struct DreamPress {
    DreamPage page = DreamPage::Default;
    std::optional<DreamField> focus;
    // A beep and an information box when not empty (GBK).
    std::string message;
    // The restart: every one of the thirteen fields is now empty.
    bool fieldsEmptied = false;
};

class DreamGame {
public:
    enum State { Introduction = 0, NameAndWish = 1, Steps = 2, Result = 3 };

    DreamGame();

    DreamPress press();

    void setText(DreamField field, std::string gbk);
    const std::string& text(DreamField field) const;

    State state() const { return state_; }
    int step() const { return step_; }
    DreamPage page() const { return page_; }
    // The instruction of the current step (InfoText), once the steps began.
    const std::string& instruction() const { return instruction_; }
    const ButtonText& startButton() const { return *startButton_; }
    // The result, once built.
    const std::string& result() const { return result_; }

    // The introduction's six paragraphs joined by an empty line.
    static std::string introduction();
    // G1, G2 and G3 joined by CR LF.
    static std::string helpText();
    // The result for the answers in `fields`, indexed by DreamField.
    static std::string buildResult(const std::array<std::string, kDreamFieldCount>& fields);

private:
    DreamPress pressNameAndWish();
    DreamPress pressStep();
    bool filled(DreamField field) const { return !text(field).empty(); }
    void showStep(int step);

    std::array<std::string, kDreamFieldCount> fields_;
    State state_ = Introduction;
    int step_ = 1;
    DreamPage page_ = DreamPage::Default;
    std::string instruction_;
    const ButtonText* startButton_;
    std::string result_;
};

} // namespace pelora
