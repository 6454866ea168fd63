#pragma once
// The error list: one row per report of the loading and parsing code. The first report of a
// run creates the window in the bottom-right corner of its screen; every report adds a row,
// selects it and brings the window to the front; a double click shows a row's detail.
// Closing the window discards its rows; the size is remembered for the run in App().

#include <QWidget>

class ChorMenuBar;
class QTreeWidget;
class QTreeWidgetItem;

class winFehler : public QWidget {
    Q_OBJECT
public:
    // The open error list window, or a new one placed by its opening.
    static winFehler* instance();
    // The open one, nullptr when none is open.
    static winFehler* existing();

    // Adds the row, selects it and brings the window to the front, restored when minimised.
    void add(const QString& message, const QString& detail);

    QTreeWidget* lbFehler;
    bool init = false;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    winFehler();
    ChorMenuBar* menuBar_ = nullptr;
    void lbFehler_DoubleClick();
};
