/*
 * Provides the picker used when no other is installed: it ignores the start colour and the parent,
 * logs the prompt and returns no colour.
 */
#include "shell/ColourChooser.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcColourChooser, "chor.shell.colourchooser")

namespace {

class CancellingColourChooser final : public ColourChooser {
public:
    std::optional<QColor> chooseColour(const QColor&, const QString& prompt, QObject*) override {
        qCInfo(lcColourChooser).noquote() << "no colour picker, cancelled:" << prompt;
        return std::nullopt;
    }
};

} // namespace

ColourChooser::~ColourChooser() = default;

QString ColourChooser::standardPrompt() {
    return QStringLiteral("Bitte wählen Sie eine Farbe");
}

ColourChooser& ColourChooser::fallback() {
    // Created on first use and shared; callers must not delete it.
    static CancellingColourChooser cancelling;
    return cancelling;
}
