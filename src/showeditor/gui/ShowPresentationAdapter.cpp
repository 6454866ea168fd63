/*
 * Passes the calls of the ShowPresentation interface on to a cPresentation held by shared pointer.
 * make is the way in: it wraps a given show and returns nullptr for a null one. Calls are mostly
 * forwarded unchanged; rebuilding the rares and bringing the windows to the front take a step of
 * their own.
 */
#include "showeditor/gui/ShowPresentationAdapter.h"

#include "presentation/cPresentation.h"

namespace {

class CorePresentation final : public ShowPresentation {
public:
    // Made for a show only (make() below).
    explicit CorePresentation(std::shared_ptr<cShow> show)
        : p_(std::make_shared<cPresentation>(std::move(show))) {}

    // make returns nullptr without a show, so an object from it was made for one.
    bool hasShow() const override { return true; }
    void setWvorb(ShowPreparationWindow* window) override { p_->wvorb = window; }
    void start(int item, int screen) override { p_->start(item, screen); }
    int siNr() const override { return p_->siNr(); }
    void updateSiNr(int index) override { p_->updateSiNr(index); }
    void goToSi(int index, int rare, bool last) override { p_->goToSi(index, rare, last); }
    int rareNr() const override { return p_->rareNr(); }
    void setRareNr(int rare) override { p_->setRareNr(rare); }
    void aktuaControlWindow() override { p_->aktuaControlWindow(); }
    void aktuaControlRares() override {
        // wc is empty while there is no control window, and then there is no list to rebuild.
        if (PresentationControl* control = p_->wc.get())
            control->smallaktua();
    }
    void bringToFront() override {
        p_->fileShowWins();
        p_->aktuaScreen();
    }
    void aktuaScreen() override { p_->aktuaScreen(); }
    bool canClose() const override { return p_->canClose; }
    void askClose(int reason) override { p_->askClose(reason); }
    bool agreeToEnd() override { return p_->agreeToClose(); }
    void forgetAgreedEnd() override { p_->closeCancelled(); }

private:
    std::shared_ptr<cPresentation> p_;
};

} // namespace

std::shared_ptr<ShowPresentation> ShowPresentationAdapter::make(std::shared_ptr<cShow> show) {
    if (!show)
        return nullptr;
    return std::make_shared<CorePresentation>(std::move(show));
}
