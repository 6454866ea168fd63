#pragma once
// The program logo, its 128 x 128 picture scaled into the top-left 79 x 79 pixels of the
// control, as the information and update windows show it beside their text.

#include <QWidget>

class LogoCanvas : public QWidget {
    Q_OBJECT
public:
    explicit LogoCanvas(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
