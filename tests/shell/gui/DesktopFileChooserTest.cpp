#include <QDir>
#include <QFileDialog>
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

} // namespace
