#pragma once
// What the text-rare dialog and the book selection dialog call back in the item settings pane
// that opened them. The pane derives from this; tests use a recording fake. The dialogs hold
// the pane by QPointer and call nothing once it is gone.

#include <QWidget>

class ItemSettingsPane : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Refills the pane's list of the text rares of its current show item.
    virtual void aktuaTextFolie() = 0;
    // Refills the pane's list of the selected book box's books; reports nothing.
    virtual void aktuaBuchListe() = 0;
    // Tells the window that embeds the pane that a value of the current item changed: `show`
    // true also refreshes a running presentation showing the item, `objectOnly` redraws only
    // the selected object, `always` refreshes the presentation whatever item it shows.
    virtual void aktuaValue(bool show, bool objectOnly, bool always) = 0;
};
