#pragma once
// A list that knows whether it has the keyboard focus. The flag changes before the host hears
// of the change, so a handler of GotFocus or LostFocus already reads the new value.

#include <QTreeWidget>

class myListbox : public QTreeWidget {
    Q_OBJECT
public:
    explicit myListbox(QWidget* parent = nullptr);

    bool hasfocus = false;

signals:
    void GotFocus();
    void LostFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
