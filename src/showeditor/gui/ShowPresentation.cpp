/*
 * Creates a presentation for a show through one maker function, shared by the whole program in a
 * static. Until setMaker puts another in place, make returns a presentation that ignores the show
 * and does nothing, so callers get an object to talk to either way. A maker set later affects only
 * later calls of make.
 */
#include "showeditor/gui/ShowPresentation.h"

namespace {

// What the window gets without the wiring (tests of the window alone): it cannot start.
class NoPresentation final : public ShowPresentation {
public:
    NoPresentation() { qWarning("no presentation installed"); }
    bool hasShow() const override { return false; }
    void setWvorb(ShowPreparationWindow*) override {}
    void start(int, int) override {}
    int siNr() const override { return -1; }
    void updateSiNr(int) override {}
    void goToSi(int, int, bool) override {}
    int rareNr() const override { return 0; }
    void setRareNr(int) override {}
    void aktuaControlWindow() override {}
    void aktuaControlRares() override {}
    void bringToFront() override {}
    void aktuaScreen() override {}
    // Nothing runs here, so closing is not held up: canClose and agreeToEnd both answer yes.
    bool canClose() const override { return true; }
    void askClose(int) override {}
    bool agreeToEnd() override { return true; }
    void forgetAgreedEnd() override {}
};

std::shared_ptr<ShowPresentation> makeNone(std::shared_ptr<cShow>) {
    return std::make_shared<NoPresentation>();
}

ShowPresentation::Maker& maker() {
    static ShowPresentation::Maker current = makeNone;
    return current;
}

} // namespace

ShowPresentation::~ShowPresentation() = default;

void ShowPresentation::setMaker(Maker m) {
    maker() = m ? std::move(m) : makeNone;
}

std::shared_ptr<ShowPresentation> ShowPresentation::make(std::shared_ptr<cShow> show) {
    return maker()(std::move(show));
}
