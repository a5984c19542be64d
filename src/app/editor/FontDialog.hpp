// The 字体 dialog in a pupil's words: Qt's font dialog with the style names
// in Chinese (常规, 粗体, 斜体, 粗斜体 …), a Chinese sample, and the face
// that stands in for 宋体 called 宋体, as the 格式 bar calls it. Choosing
// that face gives back a font the editor reads as 宋体 again.
#pragma once

#include <QFontDialog>
#include <optional>

class QLineEdit;
class QListView;

namespace pelora {

class FontDialog : public QFontDialog {
    Q_OBJECT
public:
    explicit FontDialog(const QFont& initial, QWidget* parent = nullptr);

    // The dialog, modal; none when it was cancelled.
    static std::optional<QFont> choose(const QFont& initial, QWidget* parent);

    // The font chosen so far, with 宋体 among its families when the face
    // standing in for it was chosen.
    QFont chosenFont() const;

    // A style name as the dialog shows it: "Bold Italic" → 粗斜体,
    // "SemiBold" → 半粗体. A name made of other words stays as it is.
    static QString styleCaption(const QString& style);
    // A family as the dialog shows it: 宋体 for its stand-in face.
    static QString familyCaption(const QString& family);

    static constexpr const char* kSample = "我爱写作文";

    QListView* familyList() const { return familyList_; }
    QListView* styleList() const { return styleList_; }
    QLineEdit* familyBox() const { return familyBox_; }
    QLineEdit* styleBox() const { return styleBox_; }
    QLineEdit* sampleBox() const { return sampleBox_; }

private:
    void showCaptions();

    QListView* familyList_ = nullptr;
    QListView* styleList_ = nullptr;
    QLineEdit* familyBox_ = nullptr;
    QLineEdit* styleBox_ = nullptr;
    QLineEdit* sampleBox_ = nullptr;
};

} // namespace pelora
