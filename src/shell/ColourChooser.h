#pragma once
// The desktop's colour picker, modal over a window. A seam (platform/Seam.h): the wiring
// installs the real picker, tests a fake that records what was asked and answers as told. The
// fallback logs the request and counts it as cancelled, so code run without windows never
// blocks.

#include <QColor>
#include <QString>
#include <optional>

#include "platform/Seam.h"

class QObject;

class ColourChooser : public Seam<ColourChooser> {
public:
    virtual ~ColourChooser();
    // Starts from `initial`; the confirmed colour (also `initial` itself), or nothing when the
    // user cancelled. `parent` is the window it is modal over and may be null.
    virtual std::optional<QColor> chooseColour(const QColor& initial, const QString& prompt,
                                               QObject* parent) = 0;

    // The prompt every colour field of the program shows.
    static QString standardPrompt();

    static ColourChooser& fallback();
};
