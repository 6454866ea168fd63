#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <unistd.h>

#include "app/StartupSettings.h"
#include "app/gui/ChorApplication.h"
#include "movie/gui/MoviePipeline.h"

int main(int argc, char* argv[]) {
    // Placing windows and the output on a chosen screen needs X11; Wayland remains the
    // fallback when no X server is there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    StartupSettings::beforeApplication();
    int code = 0;
    bool moviesEnded = true;
    {
        ChorApplication app(argc, argv);
        // Qt's own dialogs (printing, page setup, file choosers) speak German like the program.
        QTranslator qtTexts;
        if (qtTexts.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            app.installTranslator(&qtTexts);
        code = app.run();
        // Movies end on threads of their own, while the application their reports would go to
        // still exists. Everything is saved by now: a decoder that hangs does not hold the
        // program's end for long.
        moviesEnded = MoviePipeline::endAll(1500);
    }
    if (!moviesEnded)
        _exit(code);
    return code;
}
