#pragma once
// The real colour picker: Qt's colour dialog, modal over the asking window.

#include "shell/ColourChooser.h"

class DesktopColourChooser final : public ColourChooser {
public:
    std::optional<QColor> chooseColour(const QColor& initial, const QString& prompt,
                                       QObject* parent) override;
};
