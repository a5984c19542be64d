#include "core/editor/FontSizes.hpp"

#include <utility>

namespace pelora {
namespace {

constexpr int indexOf(std::string_view label) {
    for (std::size_t i = 0; i < kFontSizes.size(); ++i) {
        if (kFontSizes[i].label == label) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Points and the label of the entry that shows them.
constexpr std::pair<int, std::string_view> kShownAs[] = {
    {5, "七号"},  {6, "小六"},  {7, "六号"},  {8, "8"},     {10, "五号"}, {11, "11"},   {12, "小四"},
    {14, "四号"}, {15, "小三"}, {16, "三号"}, {18, "小二"}, {20, "20"},   {22, "二号"}, {24, "小一"},
    {26, "一号"}, {28, "28"},   {36, "小初"}, {42, "初号"}, {48, "48"},   {72, "72"},
};

constexpr std::string_view kOtherSizes = "小五";

} // namespace

int fontSizePoints(int index) {
    if (index < 0 || index >= static_cast<int>(kFontSizes.size())) {
        return 10;
    }
    return kFontSizes[static_cast<std::size_t>(index)].points;
}

int fontSizeIndexFor(int points) {
    for (const auto& [p, label] : kShownAs) {
        if (p == points) {
            return indexOf(label);
        }
    }
    return indexOf(kOtherSizes);
}

} // namespace pelora
