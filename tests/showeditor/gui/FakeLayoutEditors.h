/*
 * Replaces the real layout editors by windows that only count calls and keep the last title. The
 * factory's two entry points both lead to make, which stores the editor and returns a plain
 * pointer to it; without an item the editor belongs to the show's template.
 */
#pragma once
// Layout editors for the show window's tests: each records what it was asked, and may refuse
// to close. An editor that agrees to close tells the pane, as the real one does.

#include <QWidget>
#include <memory>
#include <vector>

#include "itemeditors/gui/LayoutEditorWindow.h"
#include "itemeditors/gui/cSEditPrefs.h"

class FakeLayoutEditor final : public LayoutEditorWindow {
public:
    FakeLayoutEditor(cSEditPrefs& pane, std::shared_ptr<cShowItem> item, bool staysOpen)
        : pane(&pane), item(std::move(item)), staysOpen(staysOpen) {}
    QWidget* window() override { return &w; }
    void setTitle(const QString& t) override { title = t; }
    void bringForward() override { ++shown; }
    void updatePrefs() override { ++refreshed; }
    bool askToClose() override {
        ++asked;
        if (staysOpen)
            return false;
        // The QPointer turns null when the pane is destroyed first, so closing late is harmless.
        if (pane)
            pane->layoutEditorClosed(this);
        return true;
    }
    QWidget w;
    QPointer<cSEditPrefs> pane;
    std::shared_ptr<cShowItem> item;
    bool staysOpen;
    QString title;
    int shown = 0, refreshed = 0, asked = 0;
};

class FakeLayoutEditors final : public LayoutEditors {
public:
    LayoutEditorWindow* edit(cSEditPrefs& pane, const std::shared_ptr<cShow>&) override {
        return make(pane, nullptr);
    }
    LayoutEditorWindow* itemEdit(cSEditPrefs& pane, const std::shared_ptr<cShow>&,
                                 const std::shared_ptr<cShowItem>& item) override {
        return make(pane, item);
    }
    FakeLayoutEditor* make(cSEditPrefs& pane, std::shared_ptr<cShowItem> item) {
        // The flag is copied now; changing it later affects only editors made afterwards.
        made.push_back(std::make_unique<FakeLayoutEditor>(pane, std::move(item), staysOpen));
        return made.back().get();
    }
    bool staysOpen = false;
    // Owns the editors even after they close, so their counters stay readable.
    std::vector<std::unique_ptr<FakeLayoutEditor>> made;
};
