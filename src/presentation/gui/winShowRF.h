#pragma once
// "Reihenfolge auswählen": gives one song rare of a show item its own display order. Opened
// from the running presentation (key "S") and from the song-options pane, which passes no
// presentation when it sits in the item settings pane. The dialog is not modal; it writes its
// result itself on "OK" or "Standard" and deletes itself when it closes. The rules it follows
// are StropheOrderRules; this window holds the rows and turns gestures into those rules.
//
// While it edits the item the presentation shows at opening, each order row carries a check
// box, the entry at which the presentation stands; "OK" moves the presentation to the last
// checked row.

#include <QDialog>
#include <QTreeWidget>
#include <memory>

#include "presentation/StropheOrderRules.h"
#include "presentation/cPresentation.h"
#include "show/cShowItem.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class cButtonCanvas;

// The strophe list: rows drag out as strophe data, sorted by the song editor's order.
class StropheOrderStrophenList : public QTreeWidget {
    Q_OBJECT
public:
    explicit StropheOrderStrophenList(QWidget* parent);
signals:
    void dragging(QTreeWidgetItem* row);

protected:
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    QStringList mimeTypes() const override;
    void startDrag(Qt::DropActions actions) override;
};

// The order list: rows move by dragging inside it; a dropped strophe is appended.
class StropheOrderList : public QTreeWidget {
    Q_OBJECT
public:
    explicit StropheOrderList(QWidget* parent);
signals:
    void stropheDropped(const QByteArray& payload);
    void removeKey();
    void markKey();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool foreignDrag(QDragMoveEvent* event);
};

class winShowRF : public QDialog {
    Q_OBJECT
public:
    explicit winShowRF(QWidget* parent = nullptr);

    // Binds the dialog to the song rare `f` of the item `si` at place `editsi` of the show and
    // fills it; `cp` is the running presentation the dialog acts on, or none. Shows nothing.
    // False, with the dialog closed, when the item or the rare is missing.
    bool start(const cPresentationPtr& cp, const cSLiedFoliePtr& f, qint32 editsi,
               const cShowItemPtr& si);

    // A new dialog for the rare, bound and shown centred over `parent` or at its default place;
    // none when it could not be bound. The presentation's
    // key "S" opens it so, and so does the song-options pane's "Bearbeiten ...".
    static winShowRF* open(const cPresentationPtr& cp, const cSLiedFoliePtr& f, qint32 editsi,
                           const cShowItemPtr& si, QWidget* parent);

    // Relabels the order rows for the song chosen in the popup.
    void aktuaRF();

    // The rows as the rules see them, and back.
    QList<StropheOrderRules::OrderRow> rows() const;
    void setRows(const QList<StropheOrderRules::OrderRow>& rows);

    bool showmode = false;
    bool show_aktuell = false;
    qint32 editsi = -1;

    QLabel* StaticText2 = nullptr;
    QComboBox* pmFolien = nullptr;
    QLabel* StaticText3 = nullptr;
    StropheOrderStrophenList* lbStr = nullptr;
    cButtonCanvas* bbRfAdd = nullptr;
    QLabel* StaticText1 = nullptr;
    StropheOrderList* lbRf = nullptr;
    QWidget* LittleArrows1 = nullptr;
    cButtonCanvas* bbRfRem = nullptr;
    QToolButton* dtStrophenText = nullptr;
    QLabel* stShowMore = nullptr;
    QFrame* plStrophenText = nullptr;
    QLabel* stText = nullptr;
    QPushButton* PushButton3 = nullptr;
    QPushButton* pbCancel = nullptr;
    QPushButton* pbOK = nullptr;

    void pmFolien_Change();
    void pbOK_Action();
    void PushButton3_Action();
    void appendSelectedStrophe();
    void appendDropped(const QByteArray& payload);
    void removeSelected();
    void markSelected();
    void dtStrophenText_Action(bool open);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    StropheOrderRules::Target target() const;
    // The song chosen in the popup, or none.
    cFolie* chosenSong() const;
    // The three buttons keep their distance from the bottom edge.
    void placeButtons();
    void appendRow(const QString& entry, const QString& label, bool checked);
    int selectedOrderRow() const;
    void lbStr_Change();
    void lbRf_Change();
    void lbRf_CellAction(QTreeWidgetItem* row, int column);

    std::weak_ptr<cPresentation> cp_;
    cSLiedFoliePtr f_;
    cShowItemPtr si_;
    bool updating_ = false;
    bool pressedOnLabel_ = false;
};
