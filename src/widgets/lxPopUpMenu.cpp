#include "widgets/lxPopUpMenu.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QWheelEvent>

lxPopUpMenu::lxPopUpMenu(QWidget* parent) : QComboBox(parent) {
    // Not Qt::WheelFocus: a wheel turn over the menu must not hand it the focus.
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QComboBox::currentIndexChanged, this, [this] { emit Change(); });
}

void lxPopUpMenu::wheelEvent(QWheelEvent* event) {
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}

QRect lxPopUpMenu::choiceRect() const {
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    return style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
}

QFont lxPopUpMenu::choiceFont() const {
    QFont f = font();
    const QString text = currentText();
    const int room = choiceRect().width();
    constexpr int smallest = 8;
    int pixels = QFontInfo(f).pixelSize();
    while (pixels > smallest && QFontMetrics(f).horizontalAdvance(text) > room) {
        --pixels;
        f.setPixelSize(pixels);
    }
    return f;
}

void lxPopUpMenu::paintEvent(QPaintEvent* event) {
    if (isEditable()) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    painter.setFont(choiceFont());
    painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
}
