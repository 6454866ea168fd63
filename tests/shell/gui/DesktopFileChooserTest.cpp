/*
 * Checks how a QFileDialog is prepared for choosing a file or a folder, without running it
 * modally. DesktopFileChooser::setUp gets the dialog, a request with named fields, and a flag that
 * is true for folder mode. The first test reads the dialog's properties back; the second shows the
 * dialog and looks at what its file model offers from a real folder. Both work below the test home
 * directory.
 */
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTest>
#include <gtest/gtest.h>

#include "shell/FileTypes.h"
#include "shell/gui/DesktopFileChooser.h"
#include "support/TestSupport.h"

namespace {

// The dialog that the real chooser shows for a file and for a folder: its title, its filter or
// folder mode, its own caption and explanation, a start folder that exists, and modality to
// the whole program.
TEST(DesktopFileChooser, SetsUpTheDialogAsAsked) {
    const QString home = TestSupport::homeDir();
    // The folder has to exist before setUp runs, because a missing one is replaced by the default
    // folder, as the second half of this test shows.
    QDir(home).mkpath(QStringLiteral("Shows"));

    QFileDialog file;
    DesktopFileChooser::setUp(file,
                              {.title = QStringLiteral("Präsentation öffnen"),
                               .folder = home + QStringLiteral("/Shows"),
                               .filter = FileTypes::ChorallumiantShow().filter()},
                              false);
    EXPECT_EQ(file.windowTitle(), QStringLiteral("Präsentation öffnen"));
    EXPECT_EQ(file.fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(file.nameFilters(), QStringList{FileTypes::ChorallumiantShow().filter()});
    EXPECT_EQ(file.directory().absolutePath(), home + QStringLiteral("/Shows"));
    EXPECT_EQ(file.windowModality(), Qt::ApplicationModal);

    // Folder mode with a start folder that this test does not create, so the dialog has to fall
    // back to the default one.
    QFileDialog folder;
    DesktopFileChooser::setUp(folder,
                              {.title = QStringLiteral("Bibliotheksordner auswählen"),
                               .folder = home + QStringLiteral("/gibtsnicht"),
                               .prompt = QStringLiteral("Wählen Sie den Ordner."),
                               .acceptCaption = QStringLiteral("Auswählen")},
                              true);
    EXPECT_EQ(folder.fileMode(), QFileDialog::Directory);
    EXPECT_TRUE(folder.testOption(QFileDialog::ShowDirsOnly));
    EXPECT_EQ(folder.labelText(QFileDialog::Accept), QStringLiteral("Auswählen"));
    EXPECT_EQ(folder.toolTip(), QStringLiteral("Wählen Sie den Ordner."));
    EXPECT_EQ(folder.directory().absolutePath(), QDir(FileTypes::chooserFolder({})).absolutePath())
        << "a folder that does not exist opens the documents folder";
}

// "Film auswählen" lists the movies a church gets under its first filter, whatever the letter
// case of their names: a DVD's title files, a camcorder's, television recordings, a phone's
// 3GP, an animated GIF.
TEST(DesktopFileChooser, TheMovieFilterListsEveryMovieAChurchGets) {
    const QString folder = TestSupport::homeDir() + QStringLiteral("/Filme");
    QDir().mkpath(folder);
    const QStringList movies{"VTS_01_1.VOB",  "vts_02_1.vob", "00001.MTS",       "00002.m2ts",
                             "Tagesschau.ts", "Handy.3gp",    "Kerze.gif",       "Lobpreis.webm",
                             "Taufe.Mp4",     "Konfi.MOV",    "Gottesdienst.mkv"};
    // The PDF is the counterexample: it lies in the same folder but must not be offered. The files
    // stay empty, since a name filter looks only at names.
    for (const QString& name : movies + QStringList{"Liedblatt.pdf"}) {
        QFile file(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QFileDialog dialog;
    // Qt's own dialog is needed here, because the test finds its QFileSystemModel among the
    // dialog's children. A native dialog would not list its files through that model.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    DesktopFileChooser::setUp(dialog,
                              {.title = QStringLiteral("Film auswählen"),
                               .folder = folder,
                               .filter = FileTypes::movieFilter()},
                              false);
    dialog.show();
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    const QModelIndex root = model->index(folder);
    // Collects the names that the user could pick. QFileSystemModel can keep files that fail the
    // name filter as disabled rows instead of hiding them, so a row counts only if it is enabled.
    const auto offered = [&] {
        QStringList names;
        for (int row = 0; row < model->rowCount(root); ++row) {
            const QModelIndex item = model->index(row, 0, root);
            if (model->flags(item) & Qt::ItemIsEnabled)
                names << item.data().toString();
        }
        names.sort(Qt::CaseInsensitive);
        return names;
    };
    QStringList wanted = movies;
    // Both lists are sorted in the same way, so the order of the model's rows does not matter.
    wanted.sort(Qt::CaseInsensitive);
    // The model reads the folder in the background, so its rows arrive some time after show(). The
    // wait keeps events running and collects the names anew until they match or five seconds are
    // over; on failure the names offered at that moment are printed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return offered() == wanted; }, 5000))
        << offered().join(QStringLiteral(", ")).toStdString();
}

} // namespace
