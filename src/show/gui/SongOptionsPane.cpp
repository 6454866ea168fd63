/*
 * Provides the fallback factory, whose panes accept the hosts' calls and do nothing.
 */
#include "show/gui/SongOptionsPane.h"

namespace {

class EmptySongOptionsPane final : public SongOptionsPane {
public:
    using SongOptionsPane::SongOptionsPane;
    void SelectItem(const std::shared_ptr<cShowItem>&, qint32) override {}
    void refresh() override {}
    void hideBuecher() override {}
};

class EmptySongOptionsPanes final : public SongOptionsPanes {
public:
    SongOptionsPane* create(QWidget* parent) override {
        // Qt deletes the pane with its parent; without a parent the caller has to delete it.
        auto* pane = new EmptySongOptionsPane(parent);
        pane->resize(236, 203);
        return pane;
    }
};

} // namespace

SongOptionsPanes& SongOptionsPanes::fallback() {
    static EmptySongOptionsPanes panes;
    return panes;
}
