#include "app/editor/FontDialog.hpp"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <functional>
#include <utility>

#include "app/shell/DialogRunner.hpp"
#include "app/shell/Fonts.hpp"

namespace pelora {
namespace {

// Rows shown through a caption; the model keeps the names Qt looks fonts up
// by.
class CaptionDelegate : public QStyledItemDelegate {
public:
    CaptionDelegate(std::function<QString(const QString&)> caption, QObject* parent)
        : QStyledItemDelegate(parent), caption_(std::move(caption)) {}

    QString displayText(const QVariant& value, const QLocale&) const override {
        return caption_(value.toString());
    }

private:
    std::function<QString(const QString&)> caption_;
};

struct StyleWord {
    const char* name;
    const char* upright;
    const char* slanted;
};

// Font styles are named by weight, then slant ("SemiBold Italic"); a weight
// alone reads as its upright face, a slant alone as the regular weight's.
constexpr StyleWord kWeights[] = {
    {"", "常规", "斜体"},
    {"regular", "常规", "斜体"},
    {"normal", "常规", "斜体"},
    {"book", "常规", "斜体"},
    {"roman", "常规", "斜体"},
    {"thin", "极细体", "极细斜体"},
    {"hairline", "极细体", "极细斜体"},
    {"extralight", "特细体", "特细斜体"},
    {"ultralight", "特细体", "特细斜体"},
    {"light", "细体", "细斜体"},
    {"medium", "中等", "中等斜体"},
    {"semibold", "半粗体", "半粗斜体"},
    {"demibold", "半粗体", "半粗斜体"},
    {"bold", "粗体", "粗斜体"},
    {"extrabold", "特粗体", "特粗斜体"},
    {"ultrabold", "特粗体", "特粗斜体"},
    {"heavy", "超粗体", "超粗斜体"},
    {"black", "超粗体", "超粗斜体"},
};

// Takes `word` off the front or the end of `key`; true when it was there.
bool takeWord(QString& key, QLatin1String word) {
    if (key.startsWith(word)) {
        key.remove(0, word.size());
        return true;
    }
    if (key.endsWith(word)) {
        key.chop(word.size());
        return true;
    }
    return false;
}

} // namespace

FontDialog::FontDialog(const QFont& initial, QWidget* parent) : QFontDialog(parent) {
    setObjectName(QStringLiteral("FontDialog"));
    // The desktop's own dialog would show the English names again.
    setOption(QFontDialog::DontUseNativeDialog);

    // Qt's dialog makes the family, style and size lists and their boxes in
    // that order; the sample box has a name of its own.
    const auto lists = findChildren<QListView*>(QString(), Qt::FindDirectChildrenOnly);
    const auto boxes = findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    if (lists.size() >= 2 && boxes.size() >= 2) {
        familyList_ = lists.at(0);
        styleList_ = lists.at(1);
        familyBox_ = boxes.at(0);
        styleBox_ = boxes.at(1);
        familyList_->setItemDelegate(new CaptionDelegate(&FontDialog::familyCaption, familyList_));
        styleList_->setItemDelegate(new CaptionDelegate(&FontDialog::styleCaption, styleList_));
        connect(familyBox_, &QLineEdit::textChanged, this, &FontDialog::showCaptions);
        connect(styleBox_, &QLineEdit::textChanged, this, &FontDialog::showCaptions);
    }
    sampleBox_ = findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"));
    if (sampleBox_ != nullptr) {
        sampleBox_->setText(QString::fromUtf8(kSample));
        // Choosing a writing system puts that system's sample in the box.
        if (auto* writingSystems = findChild<QComboBox*>()) {
            connect(writingSystems, &QComboBox::activated, sampleBox_,
                    [this] { sampleBox_->setText(QString::fromUtf8(kSample)); });
        }
    }
    setCurrentFont(initial);
    showCaptions();
}

std::optional<QFont> FontDialog::choose(const QFont& initial, QWidget* parent) {
    FontDialog dialog(initial, parent);
    if (runDialog(dialog) != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.chosenFont();
}

QFont FontDialog::chosenFont() const {
    QFont font = currentFont();
    const QString standIn = songStandIn();
    if (!standIn.isEmpty() && font.families().value(0, font.family()) == standIn) {
        font.setFamilies(songDocumentFamilies());
    }
    return font;
}

QString FontDialog::styleCaption(const QString& style) {
    QString key = style.toLower();
    key.remove(QLatin1Char(' '));
    key.remove(QLatin1Char('-'));
    key.remove(QLatin1Char('_'));
    if (key.isEmpty()) {
        return style;
    }
    const bool slanted = takeWord(key, QLatin1String("italic")) || takeWord(key, QLatin1String("oblique"));
    QString width;
    if (takeWord(key, QLatin1String("semicondensed"))) {
        width = QStringLiteral("半窄");
    } else if (takeWord(key, QLatin1String("condensed"))) {
        width = QStringLiteral("窄");
    }
    for (const StyleWord& weight : kWeights) {
        if (key == QLatin1String(weight.name)) {
            QString caption = QString::fromUtf8(slanted ? weight.slanted : weight.upright);
            // 窄常规 reads oddly: a narrow regular face is 窄体.
            if (!width.isEmpty() && caption == QStringLiteral("常规")) {
                caption = QStringLiteral("体");
            }
            return width + caption;
        }
    }
    return style;
}

QString FontDialog::familyCaption(const QString& family) {
    const QString standIn = songStandIn();
    return !standIn.isEmpty() && family == standIn ? QStringLiteral("宋体") : family;
}

void FontDialog::showCaptions() {
    const std::pair<QLineEdit*, QString (*)(const QString&)> shown[] = {{familyBox_, &familyCaption},
                                                                        {styleBox_, &styleCaption}};
    for (const auto& [box, caption] : shown) {
        if (box == nullptr) {
            continue;
        }
        const QString text = caption(box->text());
        if (text != box->text()) {
            const QSignalBlocker quiet(box);
            box->setText(text);
        }
    }
}

} // namespace pelora
