#pragma once
// The song-options pane "ccLiedOptionen" (236 x 203): what is particular to one song item.
//
//   lbLied       row 0, a folder row: the song rare's name, editable; its children, made
//                each time the row opens: "x" the presented song's file, then one "o" row
//                per linked song of that song, as the song stores the names. Column 0 holds
//                the marker and is never drawn; a click in column 1 of an "o" row offers
//                `Zu "name" wechseln`, which switches the rare to that library song.
//   stLiedRF     the order in use (SongOptionsRules::orderLabel); "Bearbeiten ..." opens the
//                strophe-order dialog on the rare, acting on `pres` when there is one.
//   lbBuecher    the first song's book entries; hidden with its label by hideBuecher.
//
// Keys typed in the lists or the pane go out through KeyPressed in presentation mode and
// stay in the list when the host does not take them; outside it the lists keep every key.
//
// The rename is stored when the edit of the name cell ends (Return or leaving the cell) and
// reported by one `changed`; while the cell is edited, refresh leaves lbLied alone, so a
// host that refreshes on a change never tears the editor down.

#include <QTreeWidget>
#include <memory>

#include "show/gui/SongOptionsPane.h"

class QLabel;
class QMenu;
class QPushButton;
class cSLiedFolie;

// The song list: tells the pane when the edit of a cell has ended.
class SongOptionsSongList : public QTreeWidget {
    Q_OBJECT
public:
    using QTreeWidget::QTreeWidget;
    // A cell's editor is open.
    bool editing() const { return state() == EditingState; }
signals:
    void editEnded();

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
};

class ccLiedOptionen final : public SongOptionsPane {
    Q_OBJECT
public:
    explicit ccLiedOptionen(QWidget* parent = nullptr);

    std::shared_ptr<cSLiedFolie> f;
    bool parsing = false;
    std::shared_ptr<cShowItem> si;
    qint32 editsi = -1;

    SongOptionsSongList* lbLied = nullptr;
    QMenu* cmLied = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* stLiedRF = nullptr;
    QPushButton* pbLiedRFEdit = nullptr;
    QLabel* stBuecher = nullptr;
    QTreeWidget* lbBuecher = nullptr;

    void SelectItem(const std::shared_ptr<cShowItem>& item, qint32 index) override;
    void refresh() override;
    void hideBuecher() override;

    // Row r opened: its "x" and "o" rows, anew.
    void lbLied_ExpandRow(QTreeWidgetItem* row);
    // A click: in column 1 of an "o" row, opens cmLied at the mouse with the one switch.
    void lbLied_CellClick(QTreeWidgetItem* row, int column);
    void pbLiedRFEdit_Action();
    // The switch to the library song of that file name (the menu item's file, not its
    // caption); `changed` after a switch, nothing when the song cannot be had.
    void cmLied_Action(const QString& fileName);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The key rule: true when the host took the key in presentation mode.
    bool keyDown(QKeyEvent* event);
    void lbLied_CellTextChange(QTreeWidgetItem* row, int column);
    void renameEnded();

    bool renamed_ = false;
};

// Hands out ccLiedOptionen to both hosts; installed by the wiring.
class SongOptionsPaneFactory final : public SongOptionsPanes {
public:
    SongOptionsPane* create(QWidget* parent) override;
};
