#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/StartupSettings.h"
#include "app/gui/ChorApplication.h"

int main(int argc, char* argv[]) {
    // Placing windows and the output on a chosen screen needs X11; Wayland remains the
    // fallback when no X server is there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    StartupSettings::beforeApplication();
    ChorApplication app(argc, argv);
    // Qt's own dialogs (printing, page setup, file choosers) speak German like the program.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTexts);
    return app.run();
}
