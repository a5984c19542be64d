// The 格式 tool bar: font name and size boxes, bold, italic, underline, the
// alignment group, bullets and the text colour, over the core's
// FormatController; and its synchronisation with the editor's selection,
// which also yields the caret text of status panel 1. The font dialog
// (`FontMenuItemClick`) lives here too, as it writes through the same
// handlers.
#pragma once

#include <QFont>
#include <QToolBar>
#include <functional>
#include <memory>
#include <optional>

#include "core/editor/FormatController.hpp"

class QAction;
class QActionGroup;
class QComboBox;

namespace pelora {

class FontNameBox;

class ColorButton;
class RichEditor;

class FormatToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit FormatToolBar(const QString& title, QWidget* parent = nullptr);
    ~FormatToolBar() override;

    // Connects the bar to the editor and shows its state.
    void attach(RichEditor* editor);

    // `PLRWSelectionChange`.
    void synchronise();
    // `FontMenuItemClick`.
    void showFontDialog();
    // The font dialog; none is a cancel. Replaceable for tests.
    std::function<std::optional<QFont>(const QFont& initial)> chooseFont;

    FormatController* controller() const { return controller_.get(); }
    FontNameBox* fontNameBox() const { return fontName_; }
    QComboBox* fontSizeBox() const { return fontSize_; }
    QAction* boldItem() const { return bold_; }
    QAction* italicItem() const { return italic_; }
    QAction* underlineItem() const { return underline_; }
    QAction* leftAlignItem() const { return left_; }
    QAction* centerAlignItem() const { return center_; }
    QAction* rightAlignItem() const { return right_; }
    QAction* bulletItem() const { return bullet_; }
    ColorButton* colorButton() const { return colour_; }

signals:
    // The text of status panel 1, "  %3d 行  %3d 列".
    void caretPositionChanged(const QString& text);

private:
    QAction* addToggle(const char* name, const QString& caption, const QIcon& icon);
    void fontNameChosen(const QString& name);
    void showFontName(const QString& name);

    RichEditor* editor_ = nullptr;
    std::unique_ptr<FormatController> controller_;
    FontNameBox* fontName_ = nullptr;
    QComboBox* fontSize_ = nullptr;
    QAction* bold_ = nullptr;
    QAction* italic_ = nullptr;
    QAction* underline_ = nullptr;
    QActionGroup* alignment_ = nullptr;
    QAction* left_ = nullptr;
    QAction* center_ = nullptr;
    QAction* right_ = nullptr;
    QAction* bullet_ = nullptr;
    ColorButton* colour_ = nullptr;
};

} // namespace pelora
