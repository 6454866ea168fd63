/*
 * Opens show preparation windows and lists the open ones from front to back. A new window runs its
 * entry operation at once and may close itself during it, so the opening methods watch it through
 * a QPointer and return nullptr when it is gone.
 */
#include "showeditor/gui/ShowWindowRegistry.h"

#include <QPointer>

#include "shell/gui/AppMenu.h"
#include "showeditor/gui/winSVorb.h"

namespace {

// The window, unless it closed itself during its entry operation.
ShowPreparationWindow* alive(const QPointer<winSVorb>& w) {
    // The pointer test catches a window already deleted, the list test one that still exists but
    // is no longer among the open windows.
    return w && winSVorb::all().contains(w.data()) ? w.data() : nullptr;
}

} // namespace

ShowPreparationWindow* ShowWindowRegistry::neu() {
    QPointer<winSVorb> w = new winSVorb;
    w->neu();
    return alive(w);
}

ShowPreparationWindow* ShowWindowRegistry::open() {
    QPointer<winSVorb> w = new winSVorb;
    w->open();
    return alive(w);
}

ShowPreparationWindow* ShowWindowRegistry::openFile(const QString& file) {
    QPointer<winSVorb> w = new winSVorb;
    w->open(file);
    return alive(w);
}

QList<ShowPreparationWindow*> ShowWindowRegistry::frontToBack() {
    QList<ShowPreparationWindow*> out;
    const QList<winSVorb*> open = winSVorb::all();
    // The stack can hold other windows too, so the cast and the list of open windows pick out the
    // ones wanted here.
    for (QWidget* w : AppMenu::instance().openWindows())
        if (auto* s = qobject_cast<winSVorb*>(w); s && open.contains(s))
            out << s;
    // Windows the stack has not seen yet (hidden ones) come last.
    for (winSVorb* s : open)
        if (!out.contains(s))
            out << s;
    return out;
}
