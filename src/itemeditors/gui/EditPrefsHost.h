#pragma once
// What the item settings pane asks of the window that embeds it. The show preparation window
// implements it; the template editor may, answering that it is none. The pane finds it on the
// window handed to setPwin and never tests window classes; a window without it counts as a
// host that is no show preparation window.

#include <QtGlobal>
#include <optional>

class EditPrefsHost {
public:
    virtual ~EditPrefsHost() = default;

    // True for the show preparation window: only there do the pane's template chooser, song
    // section, presentation tracking and movie buttons act.
    virtual bool isShowPreparationWindow() const = 0;
    // The selected row of the window's item list; -1 without one.
    virtual qint32 selectedItemRow() const = 0;
    // The current rare of the presentation started from this window while it runs.
    virtual std::optional<qint32> runningRareNr() const = 0;
    // Play and Stop of the movie player over the window's preview.
    virtual void playMovie() = 0;
    virtual void stopMovie() = 0;
};
