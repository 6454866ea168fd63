#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/gui/ChorApplication.h"
#include "display/GlyphCache.h"
#include "platform/SafeFile.h"
#include "shell/FileTypes.h"

int main(int argc, char* argv[]) {
    // Placing windows and the output on a chosen screen needs X11; Wayland remains the
    // fallback when no X server is there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    GlyphCache::allowLargeGlyphs();
    SafeFile::ignoreFileSizeSignal();
    FileTypes::_Initialize();
    ChorApplication app(argc, argv);
    // Qt's own dialogs (printing, page setup, file choosers) speak German like the program.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTexts);
    return app.run();
}
