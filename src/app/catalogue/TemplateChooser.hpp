// Template mode in the window: a row chosen in the template list `ZWMB`, by
// mouse or keyboard, runs `ZWMBClick`: the list's hint names the choice
// and the editor receives the template, after a question when it holds the
// pupil's own writing. A reader error is shown in a message box.
#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "core/compose/TemplateMode.hpp"

class QComboBox;
class QListWidget;

namespace pelora {

class RichEditor;
class VyVP;

struct TemplateControls {
    QComboBox* genre = nullptr;    // ZWTC
    QComboBox* theme = nullptr;    // ZWZT
    QComboBox* category = nullptr; // ZWFL
    QListWidget* list = nullptr;   // ZWMB
};

class TemplateChooser : public QObject {
    Q_OBJECT
public:
    TemplateChooser(VyVP& archive, RichEditor* editor, const TemplateControls& controls,
                    const QString& caption, QObject* parent = nullptr);

    // `ZWMBClick` for row `row` of the list.
    void chooseTemplate(int row);

    const TemplateMode& mode() const { return mode_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showWrittenRow(const TemplateChoice& refused);

    VyVP& archive_;
    RichEditor* editor_;
    TemplateControls controls_;
    QString caption_;
    TemplateMode mode_;
    int keyRow_ = -1;
    // The template last written into the editor.
    std::optional<TemplateChoice> written_;
};

} // namespace pelora
