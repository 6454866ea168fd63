/*
 * Asks for a colour in Qt's modal dialog and turns its invalid colour, the sign of a cancel, into
 * nullopt.
 */
#include "shell/gui/DesktopColourChooser.h"

#include <QColorDialog>

std::optional<QColor> DesktopColourChooser::chooseColour(const QColor& initial,
                                                         const QString& prompt, QObject* parent) {
    const QColor chosen = QColorDialog::getColor(initial, qobject_cast<QWidget*>(parent), prompt);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}
