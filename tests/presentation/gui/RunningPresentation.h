#pragma once
// The end of a presentation that a window test started with the real windows: asked to end
// without the question, then waited for until its output window is gone, and every top-level
// dialog of the kind T deleted, so none reaches the next test.

#include <QApplication>
#include <QPointer>

#include "presentation/cPresentation.h"
#include "presentation/gui/winShow.h"
#include "support/TestSupport.h"

template <class T> void endPresentationAndDelete(const cPresentationPtr& pres) {
    if (pres && pres->ws) {
        QPointer<winShow> guard = dynamic_cast<winShow*>(pres->ws.get());
        pres->askClose(0);
        EXPECT_SOON(guard.isNull());
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<T*>(w))
            delete w;
}
