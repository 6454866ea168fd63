#include "support/TestSupport.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "app/gui/AppWiring.h"
#include "shell/AppState.h"
#include "shell/ConstantWindows.h"
#include "shell/DocumentHandover.h"
#include "shell/gui/AppShell.h"
#include "support/FakeDialogs.h"

namespace {

const QByteArray songBytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<chorallumiantfolie>"
                             "</chorallumiantfolie>\n";

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct RecordingEditors : SongEditorHost {
    QStringList opened;
    void showEditor(QObject*) override {}
    void openSongEditor(const QString& name) override { opened << name; }
};

// A song from outside the library whose name is taken in the songs folder is copied in under
// the next free numbered name, opened from there, and the user is told under its own name.
TEST(DocumentsHandedOver, SongFromElsewhereIsCopiedInUnderAFreeName) {
    QTemporaryDir library, outside;
    App().foFolien = library.filePath("Songs");
    ASSERT_TRUE(QDir().mkpath(App().foFolien));
    write(App().foFolien + "/Name.rare", songBytes);
    write(outside.filePath("Name.rare"), songBytes + "<!-- neu -->");
    RecordingEditors editors;
    SongEditorHost::Scope editorsInstalled(editors);

    AppShell shell(AppWiring::appServices());
    shell.OpenDocument(outside.filePath("Name.rare"));

    EXPECT_TRUE(QFile::exists(App().foFolien + "/Name_1.rare"));
    EXPECT_EQ(editors.opened, QStringList{"Name_1.rare"});
    EXPECT_EQ(FakeDialogs::instance().messages,
              QStringList{"Das Lied \"Name.rare\" wurde in den Folienordner kopiert."});
    QFile original(App().foFolien + "/Name.rare");
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), songBytes);

    // The copy now lies in the songs folder: opened where it is, without a message.
    FakeDialogs::instance().clear();
    shell.OpenDocument(App().foFolien + "/Name_1.rare");
    EXPECT_TRUE(FakeDialogs::instance().messages.isEmpty());
    EXPECT_FALSE(QFile::exists(App().foFolien + "/Name_1_1.rare"));
}

// A second start of the real program with a file hands it to the running copy (here the test,
// listening where the program looks) and exits at once.
TEST(DocumentsHandedOver, SecondStartOfTheProgramHandsOverAndExits) {
    QTemporaryDir runtime, work;
    DocumentHandover first;
    ASSERT_TRUE(first.listen(runtime.filePath("chorallumiant.socket")));
    QSignalSpy received(&first, &DocumentHandover::documentsReceived);
    write(work.filePath("Lied.rare"), songBytes);

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(env);
    second.setWorkingDirectory(work.path());
    second.start(CHOR_PROGRAM, {"Lied.rare"});
    ASSERT_TRUE(second.waitForStarted(10000));
    EXPECT_SOON_WITHIN(second.state() == QProcess::NotRunning, 20000);
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_SOON((received.size()) == (1));
    EXPECT_EQ(received.at(0).at(0).toStringList(), QStringList{work.filePath("Lied.rare")});
}

} // namespace
