#pragma once
// The tips window: the list of help topics; a double click opens the chosen topic in a new
// information window and closes the tips window. One at a time, reached through winTipps().

#include <QWidget>

class QLabel;
class QTreeWidget;

class winTipps : public QWidget {
    Q_OBJECT
public:
    // The open tips window; a new one, shown, when none is open.
    static winTipps* instance();
    static winTipps* existing();

    // Opens the selected topic (when there is one) and closes the window.
    void ListBox1_DoubleClick();

    QLabel* StaticText1;
    QTreeWidget* ListBox1;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    winTipps();
};

// The accessor the Help menu calls.
winTipps* winTippsWindow();
