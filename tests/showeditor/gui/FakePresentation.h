#pragma once
// A running presentation for the show window's tests: it stands on an item, records what the
// window tells it, and can be told to fail its start.

#include <QStringList>
#include <stdexcept>

#include "show/RecordingPresentation.h"
#include "show/ShowPreparationWindow.h"
#include "showeditor/gui/ShowPresentation.h"

class FakePresentation final : public RecordingPresentationOf<ShowPresentation> {
public:
    bool failStart = false;
    ShowPreparationWindow* wvorb = nullptr;
    bool hasShow() const override { return true; }
    void setWvorb(ShowPreparationWindow* w) override { wvorb = w; }
    void start(int item, int screen) override {
        calls << QStringLiteral("start %1 %2").arg(item).arg(screen);
        if (failStart)
            throw std::runtime_error("start");
    }
    int rare = 0;
    int rareNr() const override { return rare; }
    void setRareNr(int r) override { rare = r; }
    void aktuaControlRares() override { calls << QStringLiteral("smallaktua"); }
    void bringToFront() override { calls << QStringLiteral("front"); }
    void aktuaScreen() override { calls << QStringLiteral("screen"); }
    // Agreed to end unless told otherwise; asked, it ends and returns to its window.
    bool agreed = true;
    bool canClose() const override { return agreed; }
    void askClose(int) override {
        calls << QStringLiteral("askClose");
        agreed = true;
        if (wvorb)
            wvorb->returnFromShow();
    }
    // The quit's question: agreed as `agreeing` says, without ending.
    bool agreeing = true;
    bool agreeToEnd() override {
        calls << QStringLiteral("agreeToEnd");
        return agreeing;
    }
    void forgetAgreedEnd() override { calls << QStringLiteral("forgetAgreedEnd"); }
};
