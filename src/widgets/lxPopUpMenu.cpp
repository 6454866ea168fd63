#include "widgets/lxPopUpMenu.h"

#include <QFocusEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QWheelEvent>

lxPopUpMenu::lxPopUpMenu(QWidget* parent) : QComboBox(parent) {
    // Not Qt::WheelFocus: a wheel turn over the menu must not hand it the focus.
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QComboBox::currentIndexChanged, this, [this] { emit Change(); });
}

void lxPopUpMenu::wheelEvent(QWheelEvent* event) {
    if (hasFocus() && userFocus_)
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}

void lxPopUpMenu::focusInEvent(QFocusEvent* event) {
    switch (event->reason()) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        userFocus_ = true;
        break;
    case Qt::PopupFocusReason:
        break; // back from the open list: as before
    default:
        userFocus_ = false;
        break;
    }
    QComboBox::focusInEvent(event);
}

void lxPopUpMenu::focusOutEvent(QFocusEvent* event) {
    // To the open list and back keeps the focus the user gave.
    if (event->reason() != Qt::PopupFocusReason)
        userFocus_ = false;
    QComboBox::focusOutEvent(event);
}

QRect lxPopUpMenu::choiceRect() const {
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    return style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
}

QFont lxPopUpMenu::choiceFont() const {
    QFont f = font();
    const QString text = currentText();
    // The style draws the label one pixel inside the field and clips it there; a letter's ink
    // may reach a pixel past its advance.
    const int room = choiceRect().width() - 3;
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
