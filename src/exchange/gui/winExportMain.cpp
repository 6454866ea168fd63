/*
 * Builds a window-modal dialog with fixed geometry and, on confirmation, turns its settings into
 * one export call. The constructor lays out the controls and merely keeps a reference to the row
 * source. pbOK_Action takes the format from the popup's index, asks for a target file, then passes
 * file, format, rows and chosen columns to SongListExport. Both buttons end in close(), which also
 * destroys the dialog.
 */
#include "exchange/gui/winExportMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "exchange/SongListExport.h"
#include "shell/Constant.h"
#include "shell/SaveAsDialog.h"
#include "widgets/Controls.h"
#include "widgets/SingleWindow.h"
#include "widgets/lxPopUpMenu.h"

winExportMain* winExportMain::instance(QWidget* parent, const SongListRowSource& rows) {
    // The row source reaches a dialog only through the constructor, so one that is already open
    // keeps the source it was built with.
    return SingleWindow<winExportMain>::instance(
        [parent, &rows] { return new winExportMain(parent, rows); });
}

winExportMain* winExportMain::existing() {
    return SingleWindow<winExportMain>::existing();
}

winExportMain::winExportMain(QWidget* parent, const SongListRowSource& rows)
    : QDialog(parent, Qt::Sheet | Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      rows_(rows) {
    setObjectName(QStringLiteral("winExportMain"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Exportieren"));
    setWindowModality(Qt::WindowModal);
    setFixedSize(392, 195);
    setFont(Controls::pixelFont(12));

    StaticText1 = new QLabel(QStringLiteral("Liste der Lieder exportieren als:"), this);
    StaticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StaticText1->setGeometry(10, 16, 205, 24);
    pmtype = new lxPopUpMenu(this);
    pmtype->setObjectName(QStringLiteral("pmtype"));
    pmtype->addItems({QStringLiteral("HTML-Datei"), QStringLiteral("Tab-Datei (Tabelle)"),
                      QStringLiteral("Text-Datei")});
    pmtype->setCurrentIndex(0);
    pmtype->setGeometry(222, 14, 156, 28);

    GroupBox1 = new QGroupBox(QStringLiteral("Ausgeben"), this);
    GroupBox1->setGeometry(20, 50, 352, 96);
    chkSprache = new QCheckBox(QStringLiteral("Sprache ausgeben"), GroupBox1);
    chkSprache->setChecked(true);
    chkSprache->setGeometry(14, 20, 320, 22);
    chkBuecher = new QCheckBox(QStringLiteral("Bücher ausgeben"), GroupBox1);
    chkBuecher->setChecked(true);
    chkBuecher->setGeometry(14, 44, 320, 22);
    chkVerkn = new QCheckBox(QStringLiteral("Verknüpfungen"), GroupBox1);
    chkVerkn->setGeometry(14, 68, 320, 22);

    pbCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    pbCancel->setGeometry(196, 156, 86, 28);
    pbOK = new QPushButton(QStringLiteral("OK"), this);
    pbOK->setGeometry(292, 156, 86, 28);
    pbOK->setDefault(true);
    connect(pbOK, &QPushButton::clicked, this, &winExportMain::pbOK_Action);
    connect(pbCancel, &QPushButton::clicked, this, &winExportMain::pbCancel_Action);
}

void winExportMain::pbOK_Action() {
    // The popup's index is cast straight to the enum, so the order of the entries added in the
    // constructor has to match the values of SongListExport::Format.
    const auto format = SongListExport::Format(pmtype->currentIndex());
    SaveAsRequest request;
    request.SuggestedFileName =
        QStringLiteral("Liste der Lieder") + SongListExport::extension(format);
    request.parent = this;
    const QString file = SaveAsDialog::current().ShowModalWithin(request);
    // An empty name means no file was chosen: nothing is written, yet the dialog still closes
    // below.
    if (!file.isEmpty()) {
        const SongListExportColumns columns{chkSprache->isChecked(), chkBuecher->isChecked(),
                                            chkVerkn->isChecked()};
        // A failed write is reported and the dialog closes all the same, so another try starts
        // from a new dialog.
        if (!SongListExport::exportToFile(file, format, rows_, columns))
            Constant::myMsgBox(SongListExport::writeFailedMessage);
    }
    close();
}

void winExportMain::pbCancel_Action() {
    close();
}
