#pragma once
// The main window's song list: a view over the core's SongListModel with uniform rows and no
// per-row items. Its own type-ahead search is off: a key that the window's handler does not
// take (Return, Backspace and Delete on a selected song) and that is no moving key is left to
// the window, which puts typed characters into the search field. Dragging a row is announced
// to the window, which fills the drag.

#include <QTreeView>
#include <functional>

class SongListView : public QTreeView {
    Q_OBJECT
public:
    explicit SongListView(QWidget* parent = nullptr);

    // The window's key handler: true when it took the key (code 13, 8, 127, ...).
    std::function<bool(int code)> KeyDown;
    // Fills the drag of a row; nothing starts when it returns nullptr.
    std::function<QMimeData*(int row)> DragRow;

    void keyboardSearch(const QString&) override {}

    // The key code the window's handlers compare: 8 Backspace, 127 Delete, 13 Return, the
    // character of a typed key, else 0.
    static int keyCode(const QKeyEvent& event);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
};
