#pragma once
// The item settings pane as the dialogs see it: records each call in order.

#include <QStringList>

#include "itemeditors/gui/ItemSettingsPane.h"

class FakeItemSettingsPane final : public ItemSettingsPane {
public:
    using ItemSettingsPane::ItemSettingsPane;

    QStringList calls;

    void aktuaTextFolie() override { calls << QStringLiteral("aktuaTextFolie"); }
    void aktuaBuchListe() override { calls << QStringLiteral("aktuaBuchListe"); }
    void aktuaValue(bool show, bool objectOnly, bool always) override {
        auto b = [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
        calls << QStringLiteral("aktuaValue(%1, %2, %3)").arg(b(show), b(objectOnly), b(always));
    }
};
