#pragma once
// The popup menu of the program's windows: raises Change whenever its selection changes, by
// the user or by the program. A wheel turn changes the selection only while the menu has the
// keyboard focus the user gave it (a click, Tab); otherwise it goes on to the pane around it,
// which scrolls, so scrolling a pane of settings never changes one of them. The closed menu shows
// its whole choice: a text wider than the menu is drawn smaller (down to 8 px) rather than cut off.

#include <QComboBox>

class lxPopUpMenu : public QComboBox {
    Q_OBJECT
public:
    explicit lxPopUpMenu(QWidget* parent = nullptr);

    // The font the closed menu draws its choice with.
    QFont choiceFont() const;
    // The room the closed menu has for its choice.
    QRect choiceRect() const;

signals:
    void Change();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Set while the focus is one the user gave: not the first focus of a window being
    // activated, nor one set by the program.
    bool userFocus_ = false;
};
