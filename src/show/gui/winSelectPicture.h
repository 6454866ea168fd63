#pragma once
// The dialog "Bild auswählen": the picture library as a grid of thumbnails, three to a row,
// plus "Bild öffnen" for any picture file, "Farbe" (for a background only) and "Abbrechen".
// The grid's rules and what a chosen picture becomes are in show/PictureChooser.h.
//
// Who opens it: a background chooser (a picture or, from "Farbe", a colour), a layout canvas
// and the item settings pane (a new picture object each). The caller opens it with
// beginChoice, which places the dialog on the parent's screen, shows it modal for the user and
// returns at once, and connects to its signals: the choice reaches the caller later, and a
// caller that is gone by then is simply not told. The dialog knows none of its callers. It
// closes after every completed choice and on Cancel, and is destroyed then: the shared
// accessor makes a fresh one on its next use.
//
// The grid is built once, when the dialog is made; later changes of the library leave
// vanished names' cells white, and choosing one reports it.

#include <QColor>
#include <QWidget>

#include "show/PictureChooser.h"

class QPushButton;
class QScrollBar;

class winSelectPicture : public QWidget {
    Q_OBJECT
public:
    // The shared instance, made on first use.
    static winSelectPicture* instance();
    // The shared instance while there is one; none otherwise (makes nothing).
    static winSelectPicture* existing();
    // A new instance of its own (the item settings pane takes one each time).
    static winSelectPicture* create();

    // Shows the dialog for a new choice. The receivers of an earlier choice are disconnected
    // first, so only the caller that opened it last is told. For ForShowItem the dialog
    // becomes a window of `parent` (the pane), so it never outlives the pane. `colour` is
    // what "Farbe" offers first.
    void beginChoice(PictureChooser::Mode chooserMode, QWidget* parent,
                     const QColor& colour = QColor());
    // Tells the caller the entry when its file decodes; does not close the dialog.
    void choosePict(const cPicturePtr& entry);

    qint32 mode = PictureChooser::ForBackground;
    QColor startColour;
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

signals:
    // A picture of the library or an opened file; its file decodes.
    void pictureChosen(const cPicturePtr& entry);
    // "Farbe" confirmed a colour (background choosers only).
    void colourChosen(const QColor& colour);
    // Cancel in a single-picture chooser: the choice is no picture.
    void pictureRemoved();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    winSelectPicture();
    void Open();
    void disconnectCallers();
};
