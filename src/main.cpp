#include <QApplication>
#include <QMainWindow>

#include "shell/FileTypes.h"
#include "shell/gui/GuiDialogs.h"

int main(int argc, char* argv[]) {
    FileTypes::_Initialize();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Chorallumiant"));
    QApplication::setApplicationVersion(QStringLiteral("3.0.6"));
    GuiDialogs dialogs;
    UserDialogs::install(&dialogs);

    QMainWindow main;
    main.setWindowTitle(QStringLiteral("Chorallumiant"));
    main.resize(800, 600);
    main.show();
    const int rc = app.exec();
    UserDialogs::install(nullptr);
    return rc;
}
