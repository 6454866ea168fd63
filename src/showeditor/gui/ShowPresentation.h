#pragma once
// The running presentation as the show preparation window holds it in `cpres`: made for the
// window's show by the installed maker, started on an item and a screen, and kept in step
// while the window moves, inserts and removes items. Tests install a recording fake; until
// the presentation is wired in, the maker's presentation has no show, so nothing starts.

#include <QString>
#include <functional>
#include <memory>

class ShowPreparationWindow;
class cShow;

class ShowPresentation {
public:
    virtual ~ShowPresentation();
    // False when the presentation was made without a show: it cannot start.
    virtual bool hasShow() const = 0;
    // The window the presentation returns to when it ends (its `wvorb`).
    virtual void setWvorb(ShowPreparationWindow* window) = 0;
    virtual void start(int item, int screen) = 0;

    // The current item index (-2 black before the start, -1 before the first item, ...).
    virtual int siNr() const = 0;
    virtual void updateSiNr(int index) = 0;
    // Leaves the current item for `index` at `rare` (-1: its last step when `last`).
    virtual void goToSi(int index, int rare, bool last) = 0;
    // The rare of the current item it shows.
    virtual int rareNr() const = 0;
    virtual void setRareNr(int rare) = 0;
    // Rebuilds the control window's lists, when there is a control window.
    virtual void aktuaControl() = 0;
    // Rebuilds the control window's list of the rares of the item chosen there.
    virtual void aktuaControlRares() = 0;
    // Shows the output and the control window again and redraws the output.
    virtual void bringToFront() = 0;
    // Redraws the output.
    virtual void aktuaScreen() = 0;
    virtual void updatedRare(const QString& name) = 0;
    // Whether the presentation already agreed to end, and asking it to end.
    virtual bool canClose() const = 0;
    virtual void askClose(int reason) = 0;

    using Maker = std::function<std::shared_ptr<ShowPresentation>(std::shared_ptr<cShow>)>;
    // An empty maker restores the one that makes presentations without a show.
    static void setMaker(Maker maker);
    static std::shared_ptr<ShowPresentation> make(std::shared_ptr<cShow> show);
};
