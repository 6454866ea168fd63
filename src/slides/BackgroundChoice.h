#pragma once
// The state and rules of the background chooser control (show/gui/cvBackSelect): which
// background it shows, what a chosen colour or picture does to it, its context menu and how
// it paints. The control is this object on a canvas; its host sees the three events.
//
// The chooser never owns the model: `back` is the host's own background (shared), `vlback`
// the layout template's, shown crossed out when the host has none of its own. In
// picture-only mode it shows and picks one library picture instead.
//
// Events, raised through the virtual hooks:
//   aktua       after every change of colour, picture or reset (model updated, repainted)
//   createBack  a colour or picture is chosen without a background: the host makes one in
//               its model and answers it; none drops the choice
//   clearBack   "Auf Vorlage zurücksetzen": the host drops its own background

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <memory>

#include "display/cPicture.h"

class QPainter;
class csBackground;
using csBackgroundPtr = std::shared_ptr<csBackground>;

class BackgroundChoice {
public:
    virtual ~BackgroundChoice();

    csBackgroundPtr back;
    csBackgroundPtr vlback;
    // True while the template's background is shown in place of an own one; set by painting.
    bool usevl = false;
    bool selectPict = false;
    cPicturePtr pict;

    // Context menu commands (their tags).
    enum Command { ChooseColour = 1, ChoosePicture = 2, ResetToTemplate = 3 };
    struct MenuItem {
        QString caption;
        int tag = 0;
    };

    // Shows another background; no event.
    void load(const csBackgroundPtr& b);
    void load(const csBackgroundPtr& b, const csBackgroundPtr& vl);
    csBackgroundPtr getBack() const { return back; }
    cPicturePtr getPict() const { return pict; }
    // The colour of the background shown: own, else the template's, else black.
    QColor getColor() const;
    // An own background takes the colour and loses its picture; without one the host is asked
    // for one (createBack), which takes the colour and keeps any picture it came with.
    void setColor(const QColor& c);
    // Picture-only mode: the chosen picture (none clears it). Background mode: a new
    // full-slide picture object of the entry replaces the background's picture; the colour
    // stays.
    void setPict(const cPicturePtr& p);
    // "Auf Vorlage zurücksetzen": only with a template background.
    void resetToTemplate();

    QList<MenuItem> menuItems() const;
    // Whether a mouse release at (x, y) on a W x H control opens the chooser: strictly inside.
    static bool opensOnRelease(int x, int y, int W, int H);

    // Paints the control into an area of W x H pixels (sets `usevl`).
    void paint(QPainter& g, int W, int H);
    // Where a picture of pw x ph goes, fitted and centred into W x H: the scaled size rounded,
    // the offsets' fractions dropped.
    static QRect fitCentred(int W, int H, int pw, int ph);

protected:
    virtual void repaintNow() = 0;
    virtual void raiseAktua() = 0;
    virtual csBackgroundPtr raiseCreateBack() = 0;
    virtual void raiseClearBack() = 0;

private:
    bool ensureBack();
};
