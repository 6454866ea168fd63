/*
 * Lets the base class handle each focus change first, then updates the flag and raises the signal.
 */
#include "widgets/myListbox.h"

myListbox::myListbox(QWidget* parent) : QTreeWidget(parent) {}

void myListbox::focusInEvent(QFocusEvent* event) {
    QTreeWidget::focusInEvent(event);
    hasfocus = true;
    emit GotFocus();
}

void myListbox::focusOutEvent(QFocusEvent* event) {
    QTreeWidget::focusOutEvent(event);
    hasfocus = false;
    emit LostFocus();
}
