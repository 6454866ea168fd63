// The main of every test program. It gives the test a home of its own (HOME and XDG_* point
// into a fresh temporary folder, so no test touches the user's settings or library), runs
// headless unless told otherwise, and before every test puts every seam back to its fallback,
// installs the recording dialogs and gives the test a fresh application state and default
// settings; so a fake that a failed test left installed never reaches the next test.

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

#ifdef CHOR_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

#include "app/StartupSettings.h"
#include "platform/Seam.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"
#include "support/FakeDialogs.h"

namespace {

class FreshStatePerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        Seams::resetAll();
        UserDialogs::install(&FakeDialogs::instance());
        FakeDialogs::instance().clear();
        AppState::reset();
        prefs::resetToInitial();
        prefs::setDefaults();
    }
};

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/chor-test-XXXXXX"));
    const QByteArray h = home.path().toLocal8Bit();
    qputenv("HOME", h);
    qputenv("XDG_CONFIG_HOME", h + "/.config");
    qputenv("XDG_DATA_HOME", h + "/.local/share");
    qputenv("XDG_CACHE_HOME", h + "/.cache");
    qputenv("XDG_DOCUMENTS_DIR", h + "/Documents");
    // GStreamer keeps the list of its plugins in the user's cache; in a fresh home every test
    // program would load all plugins again to rebuild it (seconds per start). One list in the
    // temporary folder serves every run: GStreamer checks it against the plugins' files and
    // replaces it as a whole.
    if (qEnvironmentVariableIsEmpty("GST_REGISTRY"))
        qputenv("GST_REGISTRY",
                QString(QDir::tempPath() + QStringLiteral("/chor-test-gst-%1.bin").arg(getuid()))
                    .toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    ::testing::InitGoogleTest(&argc, argv);
    StartupSettings::beforeApplication(); // the program's own settings, as main sets them
    TestApplication app(argc, argv);
    UserDialogs::install(&FakeDialogs::instance());
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStatePerTest);
    const int rc = RUN_ALL_TESTS();
    Seams::resetAll();
    return rc;
}
