#include "core/compose/TemplateMode.hpp"

#include "core/archive/EntryLoader.hpp"
#include "core/compose/Catalogue.hpp"
#include "core/editor/EditorModel.hpp"
#include "core/text/Gbk.hpp"

namespace pelora {
namespace {

std::string label(const char* utf8) {
    return utf8ToGbk(utf8).value_or(std::string());
}

} // namespace

std::string TemplateMode::hint(const TemplateChoice& choice) {
    std::string h = label("当前模板：") + choice.templateName + "\r\n";
    h += label("作文体裁：") + choice.genre + "\r\n";
    h += label("作文主题：") + choice.theme + "\r\n";
    h += label("作文分类：") + choice.category;
    return h;
}

std::string TemplateMode::essayText(const std::string& title, const LineList& opening, const LineList& middle,
                                    const LineList& closing) {
    return title + "\r\n\r\n" + opening.text() + "\r\n" + middle.text() + "\r\n" + closing.text();
}

void TemplateMode::choose(VyVP& archive, const TemplateChoice& choice, EditorModel& editor) {
    editor.takeFocus();
    middleText_.clear();
    openingText_.clear();
    closingText_.clear();
    entryCategory_ = catalogue::entryCategory(choice.category);
    const std::string name =
        choice.genre + "-" + choice.theme + "-" + entryCategory_ + "-" + choice.templateName + ".txt";
    middleText_ = loadArchiveEntryIfPresent(archive, catalogue::middlePart() + "-" + name);
    openingText_ = loadArchiveEntryIfPresent(archive, catalogue::openingPart() + "-" + name);
    closingText_ = loadArchiveEntryIfPresent(archive, catalogue::closingPart() + "-" + name);

    // The new text and its centred title are one step for undo.
    editor.beginEditGroup();
    editor.setPlainText(essayText(choice.templateName, openingText_, middleText_, closingText_));
    editor.setSelection(0, 0);
    editor.setParagraphAlignment(Alignment::Center);
    editor.endEditGroup();
    editor.markFilled();
}

} // namespace pelora
