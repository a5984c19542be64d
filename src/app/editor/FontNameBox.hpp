// The font name box of the 格式 bar: the shown name is editable, and the
// list holds the system's font families, each drawn in its own face. The
// list is filled when the box is first used (opened, focused or scrolled):
// asking for every family and its faces is a good part of the program's
// start otherwise.
#pragma once

#include <QComboBox>

namespace pelora {

class FontNameBox : public QComboBox {
    Q_OBJECT
public:
    explicit FontNameBox(QWidget* parent = nullptr);

    // Shows `name`, as the list's entry when the list holds it (filled or
    // not), else as text.
    void showName(const QString& name);
    void showPopup() override;
    bool isFilled() const { return filled_; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void fill();

    bool filled_ = false;
};

} // namespace pelora
