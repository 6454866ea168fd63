#pragma once
// The running presentation as the show preparation window holds it in `cpres`: made for the
// window's show by the installed maker, started on an item and a screen, and kept in step
// while the window moves, inserts and removes items (ShowEditing, through EditedPresentation:
// siNr, updateSiNr, goToSi, aktuaControlWindow). Tests install a recording fake; until
// the presentation is wired in, the maker's presentation has no show, so nothing starts.

#include <QString>
#include <functional>
#include <memory>

#include "show/ShowEditing.h"

class ShowPreparationWindow;
class cShow;

class ShowPresentation : public EditedPresentation {
public:
    ~ShowPresentation() override;
    // False when the presentation was made without a show: it cannot start.
    virtual bool hasShow() const = 0;
    // The window the presentation returns to when it ends (its `wvorb`).
    virtual void setWvorb(ShowPreparationWindow* window) = 0;
    virtual void start(int item, int screen) = 0;

    // The rare of the current item it shows.
    virtual int rareNr() const = 0;
    virtual void setRareNr(int rare) = 0;
    // Rebuilds the control window's list of the rares of the item chosen there.
    virtual void aktuaControlRares() = 0;
    // Shows the output and the control window again and redraws the output.
    virtual void bringToFront() = 0;
    // Redraws the output.
    virtual void aktuaScreen() = 0;
    // Whether the presentation already agreed to end, and asking it to end.
    virtual bool canClose() const = 0;
    virtual void askClose(int reason) = 0;
    // The quit's question whether it may end (true when it is ending already), asked before
    // anything closes; the next askClose then ends it without asking again, until
    // forgetAgreedEnd.
    virtual bool agreeToEnd() = 0;
    virtual void forgetAgreedEnd() = 0;

    using Maker = std::function<std::shared_ptr<ShowPresentation>(std::shared_ptr<cShow>)>;
    // An empty maker restores the one that makes presentations without a show.
    static void setMaker(Maker maker);
    static std::shared_ptr<ShowPresentation> make(std::shared_ptr<cShow> show);
};
