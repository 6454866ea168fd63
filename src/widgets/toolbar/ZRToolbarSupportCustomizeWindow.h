#pragma once
// The sheet in which the user edits one toolbar: which items it shows, in which order, and its
// display mode. Every change goes to the bar at once, so there is nothing to save or cancel;
// "OK" only closes. The hidden items (the three palette items first) stand on the left, the
// shown ones on the right; ">>" puts the selected hidden item at the bar's right end, "<<"
// takes the selected shown item off, and dragging a row in the right list moves the item.
// Modified tells the opener afterwards whether the items changed (a mode change does not
// count).

#include <QDialog>
#include <QPointer>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class ZRToolbar;

class ZRToolbarSupportCustomizeWindow : public QDialog {
    Q_OBJECT
public:
    // Builds the sheet on the bar's window and loads the bar; ShowModalWithin shows it.
    explicit ZRToolbarSupportCustomizeWindow(ZRToolbar* toolbar);

    // Shows the sheet modally over the bar's window; returns when it has been closed.
    void ShowModalWithin();
    // Fills the mode popup and both lists from the bar; nothing is selected afterwards.
    void LoadToolbar(ZRToolbar* toolbar);

    // The row at `from` of the shown list was dragged to `newPosition`: the bar's item moves
    // the same way. The list moves its own row.
    void DragReorderRows(int from, int newPosition);
    void addClicked();
    void removeClicked();

    QPointer<ZRToolbar> toolbar;
    bool Modified = false;

    QLabel* StaticText1 = nullptr;
    QListWidget* ToolList = nullptr;
    QComboBox* ModePopup = nullptr;
    QLabel* StaticText2 = nullptr;
    QPushButton* SaveButton = nullptr;
    QListWidget* HiddenToolList = nullptr;
    QPushButton* AddButton = nullptr;
    QPushButton* RemoveButton = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void modeChosen(int row);
    void fillList(QListWidget* list, const QList<std::shared_ptr<class ZRToolBarItem>>& items);
    bool loading = false;
};
