/*
 * Passes the request on to saveDialog with the show window's widget as parent; without a window
 * nothing is saved.
 */
#include "templateeditor/gui/DialogTemplateSaving.h"

#include <QWidget>

#include "show/ShowPreparationWindow.h"
#include "songeditor/gui/saveDialog.h"

void DialogTemplateSaving::saveAsTemplate(ShowPreparationWindow* window, cShow* show) {
    if (!window)
        return;
    saveDialog::saveAsTemplate(window, show, qobject_cast<QWidget*>(window->windowObject()));
}
