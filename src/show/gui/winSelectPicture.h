#pragma once
// The dialog "Bild auswählen": the picture library as a grid of thumbnails, three to a row,
// plus "Bild öffnen" for any picture file, "Farbe" (for a background only) and "Abbrechen".
// The grid's rules and what a chosen picture becomes are in show/PictureChooser.h.
//
// Who opens it, and where the choice goes:
//   getPict / getPictOnly  a background chooser: its setPict (or setColor from "Farbe")
//   insertPictCvEd         a layout canvas: a new picture object, selected on the canvas
//   insertSi               a show item: a new picture object at the end of its objects,
//                          then the item settings pane is told
// Each entry operation places the dialog on the parent's screen, shows it modal for the user
// and returns at once; the choice reaches the caller later. The dialog closes after every
// completed choice and on Cancel, and is destroyed then: the shared accessor makes a fresh
// one on its next use. It keeps the callers' objects only until it has delivered.
//
// The grid is built once, when the dialog is made; later changes of the library leave
// vanished names' cells white, and choosing one reports it.

#include <QPointer>
#include <QWidget>
#include <memory>

#include "show/PictureChooser.h"

class QPushButton;
class QScrollBar;
class ItemPicturePane;
class cSIEditCanvas;
class cShowItem;
class cvBackSelect;

class winSelectPicture : public QWidget {
    Q_OBJECT
public:
    // The shared instance, made on first use.
    static winSelectPicture* instance();
    // The shared instance while there is one; none otherwise (makes nothing).
    static winSelectPicture* existing();
    // A new instance of its own (the item settings pane takes one each time).
    static winSelectPicture* create();

    void getPict(cvBackSelect* chooser, QWidget* parent);
    void getPictOnly(cvBackSelect* chooser, QWidget* parent);
    void insertPictCvEd(cSIEditCanvas* canvas, QWidget* parent);
    // The dialog becomes a window of `parent` (the pane), so it never outlives the pane.
    void insertSi(std::shared_ptr<cShowItem> item, ItemPicturePane* pane, QWidget* parent);
    // Delivers the entry by mode when its file decodes; does not close the dialog.
    void choosePict(const cPicturePtr& entry);

    qint32 mode = PictureChooser::ForBackground;
    QPointer<cvBackSelect> back;
    QPointer<cSIEditCanvas> cvEd;
    std::shared_ptr<cShowItem> si;
    ItemPicturePane* edip = nullptr;
    // The grid: cell size, names in grid order, rows and columns.
    PictureChooser::Grid grid;
    // Cell of the last press.
    qint32 thnrx = -1;
    qint32 thnry = -1;
    bool init = false;

    QWidget* cvchoose = nullptr;
    QScrollBar* sbPict = nullptr;
    QPushButton* pbOpen = nullptr;
    QPushButton* pbColor = nullptr;
    QPushButton* pbCancel = nullptr;

    // Event handlers, in canvas coordinates.
    void cvchoose_Paint(QPainter& g);
    bool cvchoose_MouseDown(int X, int Y);
    void cvchoose_MouseUp(int X, int Y);
    // A wheel move of `lines` lines (positive: down).
    void MouseWheel(int lines);
    void pbOpen_Action();
    void pbColor_Action();
    void pbCancel_Action();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    winSelectPicture();
    void Open();
    void present(QWidget* parent);
};
