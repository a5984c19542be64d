/*
 * Builds the 格式 bar's widgets and routes every user action to a FormatController, which exists
 * only after attach(); until then each handler does nothing. attach() creates the controller for
 * one editor, puts the style keys on the editor, and ties the editor's selection changes to
 * synchronise(). synchronise() goes the other way: the controller hands back a ToolbarState, and
 * the bar sets each widget from it through calls that emit no user-action signal, so showing a
 * state never applies it again. showFontDialog() reads a preset from the controller, runs
 * chooseFont and passes the accepted format back.
 */
#include "app/editor/FormatToolBar.hpp"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QLineEdit>

#include "app/editor/ColorButton.hpp"
#include "app/editor/FontDialog.hpp"
#include "app/editor/FontNameBox.hpp"
#include "app/editor/RichEditor.hpp"
#include "app/shell/CommandIcons.hpp"
#include "core/editor/FontSizes.hpp"

namespace pelora {
namespace {

void setHints(QWidget* w, const QString& hint, const QString& description) {
    w->setToolTip(hint);
    w->setStatusTip(description);
}

// QColor channels are already 0–255, so each cast keeps its value and only the alpha is dropped:
// QColor(255, 128, 0) gives {255, 128, 0}.
Rgb toRgb(const QColor& c) {
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
            static_cast<std::uint8_t>(c.blue())};
}

// The alignment buttons' tags.
enum AlignTag { kLeftTag = 0, kRightTag = 1, kCenterTag = 2 };

} // namespace

FormatToolBar::FormatToolBar(const QString& title, QWidget* parent) : QToolBar(title, parent) {
    setObjectName(title);
    // window() is called when the dialog opens, not when the bar is built, so the dialog's parent
    // is the top-level window the bar sits in at that moment.
    chooseFont = [this](const QFont& initial) { return FontDialog::choose(initial, window()); };

    fontName_ = new FontNameBox(this);
    fontName_->setObjectName(QStringLiteral("FontNameBarItem"));
    fontName_->setFixedWidth(95);
    fontName_->setMaxVisibleItems(12);
    // A typed name is never added to the list; it reaches the controller only through
    // fontNameChosen.
    fontName_->setInsertPolicy(QComboBox::NoInsert);
    setHints(fontName_, QStringLiteral("字体"), QStringLiteral("字体选择框"));
    connect(fontName_, &QComboBox::textActivated, this, &FormatToolBar::fontNameChosen);
    // A typed name that the list does not hold.
    connect(fontName_->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        // Before the list is filled, findText finds nothing, so every typed name is sent from
        // here; once it is filled, a listed name is left to textActivated.
        if (fontName_->findText(fontName_->currentText()) < 0) {
            fontNameChosen(fontName_->currentText());
        }
    });
    addWidget(fontName_);

    fontSize_ = new QComboBox(this);
    fontSize_->setObjectName(QStringLiteral("FontSizeBarItem"));
    fontSize_->setFixedWidth(57);
    fontSize_->setEditable(false);
    for (const FontSizeEntry& e : kFontSizes) {
        // The label is passed with its explicit length, so it does not have to end in a null; each
        // row keeps its points as item data.
        fontSize_->addItem(QString::fromUtf8(e.label.data(), static_cast<qsizetype>(e.label.size())),
                           e.points);
    }
    setHints(fontSize_, QStringLiteral("文字大小"), QStringLiteral("字体大小选择框"));
    // activated fires only on a user's choice, not on the setCurrentIndex in synchronise(). The
    // controller is given the row index, so the rows must stay in kFontSizes order.
    connect(fontSize_, &QComboBox::activated, this, [this](int index) {
        if (controller_) {
            controller_->fontSizeChosen(index);
        }
    });
    addWidget(fontSize_);
    addSeparator();

    bold_ = addToggle("BoldBarItem", QStringLiteral("粗体"),
                      commandIcon(QStringLiteral("format-text-bold"), DrawnIcon::Bold));
    italic_ = addToggle("ItalicBarItem", QStringLiteral("斜体"),
                        commandIcon(QStringLiteral("format-text-italic"), DrawnIcon::Italic));
    underline_ = addToggle("UnderLineBarItem", QStringLiteral("下划线"),
                           commandIcon(QStringLiteral("format-text-underline"), DrawnIcon::Underline));
    // Makes one handler for each style button; `down` is the button's checked state after the
    // click.
    auto style = [this](StyleButton button) {
        return [this, button](bool down) {
            if (controller_) {
                controller_->styleClicked(button, down);
            }
        };
    };
    // triggered is not emitted by setChecked, so synchronise() can press these buttons without
    // restyling the text.
    connect(bold_, &QAction::triggered, this, style(StyleButton::Bold));
    connect(italic_, &QAction::triggered, this, style(StyleButton::Italic));
    connect(underline_, &QAction::triggered, this, style(StyleButton::Underline));
    addSeparator();

    alignment_ = new QActionGroup(this);
    // With the group exclusive, checking one alignment button unchecks the other two, so
    // synchronise() only has to check one.
    alignment_->setExclusive(true);
    left_ = addToggle("LeftAlignBarItem", QStringLiteral("左对齐"),
                      commandIcon(QStringLiteral("format-justify-left"), DrawnIcon::AlignLeft));
    center_ = addToggle("CenterAlignBarItem", QStringLiteral("居中"),
                        commandIcon(QStringLiteral("format-justify-center"), DrawnIcon::AlignCenter));
    right_ = addToggle("RightAlignBarItem", QStringLiteral("右对齐"),
                       commandIcon(QStringLiteral("format-justify-right"), DrawnIcon::AlignRight));
    // The controller receives these tags, not the buttons' order on the bar: 居中 sits second but
    // sends 2.
    left_->setData(kLeftTag);
    center_->setData(kCenterTag);
    right_->setData(kRightTag);
    for (QAction* a : {left_, center_, right_}) {
        alignment_->addAction(a);
        connect(a, &QAction::triggered, this, [this, a] {
            if (controller_) {
                controller_->alignmentClicked(a->data().toInt());
            }
        });
    }
    addSeparator();

    bullet_ = addToggle("BulletBarItem", QStringLiteral("段落"),
                        commandIcon(QStringLiteral("format-list-unordered"), DrawnIcon::Bullets));
    connect(bullet_, &QAction::triggered, this, [this](bool down) {
        if (controller_) {
            controller_->bulletClicked(down);
        }
    });

    colour_ = new ColorButton(this);
    colour_->setToolTip(QStringLiteral("文字颜色"));
    colour_->setStatusTip(QStringLiteral("文字颜色"));
    colour_->setText(QStringLiteral("文字颜色"));
    // Only a choice from the drop-down emits this; synchronise() uses setColour, which shows a
    // colour without announcing it.
    connect(colour_, &ColorButton::colourChanged, this, [this](const QColor& c) {
        if (controller_) {
            controller_->colourChosen(toRgb(c));
        }
    });
    connect(colour_, &ColorButton::defaultColourSelected, this, [this] {
        if (controller_) {
            controller_->defaultColourChosen();
        }
    });
    addWidget(colour_);
}

FormatToolBar::~FormatToolBar() = default;

QAction* FormatToolBar::addToggle(const char* name, const QString& caption, const QIcon& icon) {
    auto* a = new QAction(icon, caption, this);
    a->setObjectName(QLatin1String(name));
    a->setCheckable(true);
    a->setToolTip(caption);
    a->setStatusTip(caption);
    addAction(a);
    return a;
}

void FormatToolBar::attach(RichEditor* editor) {
    editor_ = editor;
    // Each attach makes a new controller for the given editor, and any earlier controller is
    // destroyed.
    controller_ = std::make_unique<FormatController>(*editor);
    // The keys of every editor press the style buttons while the editor has
    // the focus, with the bar shown or not; in a text box they stay the box's.
    const std::pair<QAction*, QKeySequence> keys[] = {
        {bold_, QKeySequence::Bold}, {italic_, QKeySequence::Italic}, {underline_, QKeySequence::Underline}};
    for (const auto& [item, key] : keys) {
        item->setShortcut(key);
        item->setShortcutContext(Qt::WidgetShortcut);
        // Adding the action to the editor lets the key reach it under WidgetShortcut; the key then
        // triggers the same handler as a click.
        editor->addAction(item);
    }
    connect(editor, &RichEditor::selectionStateChanged, this, &FormatToolBar::synchronise);
    // No selection change has happened yet, so the bar shows the editor's current state now.
    synchronise();
}

void FormatToolBar::fontNameChosen(const QString& name) {
    // An empty name, such as a cleared box confirmed with Enter, is ignored.
    if (controller_ && !name.isEmpty()) {
        controller_->fontNameChanged(name.toStdString());
    }
}

void FormatToolBar::showFontName(const QString& name) {
    // A name the system does not list (宋体 on most Linux desktops) is shown
    // as text.
    fontName_->showName(name);
}

void FormatToolBar::synchronise() {
    if (!controller_) {
        return;
    }
    controller_->synchronise([this](const ToolbarState& s) {
        bold_->setChecked(s.style.bold);
        italic_->setChecked(s.style.italic);
        underline_->setChecked(s.style.underline);
        bullet_->setChecked(s.bullet);
        colour_->setColour(QColor(s.colour.red, s.colour.green, s.colour.blue));
        showFontName(QString::fromStdString(s.fontName));
        if (s.alignment) {
            switch (*s.alignment) {
            case Alignment::Left:
                left_->setChecked(true);
                break;
            case Alignment::Right:
                right_->setChecked(true);
                break;
            case Alignment::Center:
                center_->setChecked(true);
                break;
            // Justify has no button, so the button that was checked stays checked.
            case Alignment::Justify:
                break;
            }
        }
        // The index is a row of the list filled from kFontSizes.
        fontSize_->setCurrentIndex(s.sizeIndex);
        // The caret text comes out of the same state, so the status panel updates whenever the bar
        // does.
        emit caretPositionChanged(QString::fromStdString(s.caretText));
    });
}

void FormatToolBar::showFontDialog() {
    // With no controller or no chooser there is nothing to preset or write back.
    if (!controller_ || !chooseFont) {
        return;
    }
    const CharFormat preset = controller_->fontDialogPreset();
    const std::optional<QFont> chosen = chooseFont(RichEditor::fontOf(preset));
    if (!chosen) {
        return;
    }
    CharFormat format =
        RichEditor::formatOf(*chosen, QColor(preset.colour.red, preset.colour.green, preset.colour.blue));
    // The dialog has no colour or charset, so both come from the preset and are not lost when the
    // dialog is accepted.
    format.charset = preset.charset;
    controller_->fontDialogAccepted(format);
    // Without a selection only what is typed next changes, which the editor
    // does not report: the bar shows the chosen face and style now.
    synchronise();
}

} // namespace pelora
