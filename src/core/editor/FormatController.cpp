#include "core/editor/FormatController.hpp"

#include <cstdio>

#include "core/editor/FontSizes.hpp"

namespace pelora {

std::string caretPositionText(const LineColumn& position) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "  %3d 行  %3d 列", position.line + 1, position.column + 1);
    return buf;
}

FormatTarget FormatController::formatTarget() const {
    return editor_.selection().empty() ? FormatTarget::Default : FormatTarget::Selection;
}

void FormatController::setTargetFormat(const CharFormat& format, unsigned fields) {
    editor_.setCharFormat(formatTarget(), format, fields);
}

void FormatController::styleClicked(StyleButton button, bool down) {
    if (updatingToolbar_) {
        return;
    }
    // The whole style is read and written back with one bit changed.
    CharFormat format = editor_.charFormat(formatTarget());
    switch (button) {
    case StyleButton::Bold:
        format.style.bold = down;
        break;
    case StyleButton::Italic:
        format.style.italic = down;
        break;
    case StyleButton::Underline:
        format.style.underline = down;
        break;
    }
    setTargetFormat(format, kFontStyle);
}

void FormatController::alignmentClicked(int tag) {
    if (updatingToolbar_) {
        return;
    }
    switch (tag) {
    case 0:
        editor_.setParagraphAlignment(Alignment::Left);
        break;
    case 1:
        editor_.setParagraphAlignment(Alignment::Right);
        break;
    case 2:
        editor_.setParagraphAlignment(Alignment::Center);
        break;
    default:
        break;
    }
}

void FormatController::bulletClicked(bool down) {
    if (!updatingToolbar_) {
        editor_.setParagraphBullet(down);
    }
}

void FormatController::fontNameChanged(std::string_view name) {
    if (updatingToolbar_) {
        return;
    }
    CharFormat format;
    format.fontName = std::string(name);
    setTargetFormat(format, kFontName);
}

void FormatController::fontSizeChosen(int index) {
    if (updatingToolbar_) {
        return;
    }
    CharFormat format;
    format.points = fontSizePoints(index);
    if (format.points > 0) {
        setTargetFormat(format, kFontSize);
    }
}

void FormatController::colourChosen(Rgb colour) {
    if (updatingToolbar_) {
        return;
    }
    CharFormat format;
    format.colour = colour;
    setTargetFormat(format, kFontColour);
}

void FormatController::defaultColourChosen() {
    colourChosen(Rgb{0, 0, 0});
}

CharFormat FormatController::fontDialogPreset() const {
    return editor_.charFormat(FormatTarget::Selection);
}

void FormatController::fontDialogAccepted(const CharFormat& format) {
    setTargetFormat(format, kAllCharFields);
}

ToolbarState FormatController::toolbarState() const {
    ToolbarState state;
    const CharFormat format = editor_.charFormat(FormatTarget::Selection);
    const ParagraphFormat paragraph = editor_.paragraphFormat();
    state.style = format.style;
    state.bullet = paragraph.bullet;
    state.colour = format.colour;
    state.fontName = format.fontName;
    if (paragraph.alignment != Alignment::Justify) {
        state.alignment = paragraph.alignment;
    }
    state.sizeIndex = fontSizeIndexFor(format.points);
    // The panel counts characters, not the bytes positions count in.
    state.caretText = caretPositionText(editor_.selectionEndInCharacters());
    return state;
}

void FormatController::synchronise(const std::function<void(const ToolbarState&)>& apply) {
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{updatingToolbar_};
    updatingToolbar_ = true;
    apply(toolbarState());
}

} // namespace pelora
