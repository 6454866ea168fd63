// The presenter remote on the real output window: made by the start, listening as the
// preference, the application and the preferences window say, gone with the window; and a
// presentation file handed to the slide-show launcher while the presentation steps aside.

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "prefs/gui/winPref.h"
#include "prefs/prefs.h"
#include "presentation/NamedTextItems.h"
#include "presentation/PresentationFakes.h"
#include "presentation/cAppleRemote.h"
#include "presentation/gui/GuiPresentationWindows.h"
#include "presentation/gui/PresentationDialogs.h"
#include "presentation/gui/winShow.h"
#include "presentation/gui/winShowSteuerung.h"
#include "shell/gui/AppShell.h"
#include "slides/cSText.h"
#include "slides/cSVorlContent.h"
#include "slides/csFileItem.h"
#include "slides/gui/DesktopFileOpener.h"
#include "support/FakeDialogs.h"
#include "support/TestSupport.h"

namespace {

// Both events go through sendEvent, so they are handled before this returns and the callers can
// check the result on the next line. The target is named outright: sending a key neither needs nor
// changes the active window, which is why a test that cares about activation sets it itself.
void click(QObject* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

class RemoteOnOutput : public ::testing::Test {
protected:
    RemoteOnOutput() {
        // With the question off, askClose(0) ends the presentation without a dialog that nobody
        // would answer.
        prefs::dialogShowBeenden = false;
        // Only an AppShell built from these services uses the two hooks; a test without a shell
        // runs the remote on the preference alone.
        services.startRemotes = [] { winShow::startRemotes(); };
        services.stopRemotes = [] { winShow::stopRemotes(); };
        show->items_append(namedTextItem(QStringLiteral("Folie"), 3));
        show->items_append(namedTextItem(QStringLiteral("Folie"), 1));
        // A plain pointer to a fixture member: showWindow is declared before pres and so is
        // destroyed after the fixture's hold on it.
        pres->wvorb = &showWindow;
    }
    ~RemoteOnOutput() override {
        prefs::AppleRemoteUse = savedUse;
        if (output())
            pres->askClose(0);
        // Collected first and held in QPointers: deleting one window may take another along, whose
        // entry then turns null, and deleting null does nothing.
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<winShow*>(w) || qobject_cast<winShowSteuerung*>(w) ||
                qobject_cast<winPref*>(w) || qobject_cast<winShowMinimized*>(w))
                windows << w;
        for (const QPointer<QWidget>& w : windows)
            delete w.data();
    }
    // Null before the start and again once the presentation has let go of its window, so the
    // destructor can use it as the test for "still running".
    winShow* output() const { return dynamic_cast<winShow*>(pres->ws.get()); }
    void start() {
        pres->start(0, 1);
        ASSERT_NE(output(), nullptr);
        // The tests read drawMode through grph, so the start counts as done only when it is set.
        EXPECT_SOON(pres->grph != nullptr);
        ASSERT_NE(output()->appleremote, nullptr);
    }

    // Read while the fixture is built, before a test body changes the preference.
    bool savedUse = prefs::AppleRemoteUse;
    AppServices services;
    GuiPresentationWindows gui;
    // Each scope follows the object it refers to, so it ends before that object is destroyed.
    PresentationWindows::Scope windowsScope{gui};
    FakeSleepInhibitor inhibitor;
    SleepInhibitor::Scope inhibitorScope{inhibitor};
    FakeShowWindow showWindow;
    cShowPtr show = std::make_shared<cShow>();
    cPresentationPtr pres = std::make_shared<cPresentation>(show);
};

TEST_F(RemoteOnOutput, ListensAsThePreferenceSaysAndEndsWithTheWindow) {
    prefs::AppleRemoteUse = true;
    start();
    cAppleRemote* remote = output()->appleremote;
    EXPECT_TRUE(remote->isListening());
    EXPECT_TRUE(remote->isOpenInExclusiveMode);
    // The remote's link is a weak one, hence the lock(): it does not keep the presentation alive.
    EXPECT_EQ(remote->cp.lock(), pres);
    click(output(), Qt::Key_MediaNext);
    EXPECT_EQ(pres->rareNr(), 1);

    QPointer<winShow> window = output();
    pres->askClose(0);
    EXPECT_SOON(window.isNull());
    // No remote is left to take the key: it reaches the window it was sent to.
    QWidget other;
    // The fixture still owns pres after its window is gone, so the step can be read and must not
    // move.
    int before = pres->rareNr();
    click(&other, Qt::Key_MediaNext);
    EXPECT_EQ(pres->rareNr(), before);
}

TEST_F(RemoteOnOutput, TheMenuKeyIsTheRemotesOnlyWhileAPresentationWindowIsActive) {
    prefs::AppleRemoteUse = true;
    start();
    ASSERT_TRUE(output()->appleremote->isListening());

    // In another window of the program the keyboard's context-menu key is that window's.
    struct KeyCounter final : QWidget {
        // Counts presses only, so one click() adds one, and a press taken on its way here adds
        // none.
        int keys = 0;
        void keyPressEvent(QKeyEvent*) override { ++keys; }
    } other;
    other.show();
    other.activateWindow();
    EXPECT_SOON(other.isActiveWindow());
    click(&other, Qt::Key_Menu);
    EXPECT_EQ(other.keys, 1);
    EXPECT_EQ(pres->grph->drawMode, 0);
    // The next key also goes to the active window: the count rises from 1 to 2 and the
    // presentation stays at step 0.
    click(&other, Qt::Key_MediaNext);
    EXPECT_EQ(pres->rareNr(), 0);
    EXPECT_EQ(other.keys, 2);

    // On the output and on the control window it is the remote's.
    for (QWidget* window :
         {static_cast<QWidget*>(output()), dynamic_cast<QWidget*>(pres->wc.get())}) {
        ASSERT_NE(window, nullptr);
        window->activateWindow();
        EXPECT_SOON(window->isActiveWindow());
        // Compared with the mode just before the click, not with 0, because the second window
        // starts from the mode the first one left behind.
        const int before = pres->grph->drawMode;
        click(window, Qt::Key_Menu);
        EXPECT_NE(pres->grph->drawMode, before);
    }
    EXPECT_EQ(other.keys, 2);
}

TEST_F(RemoteOnOutput, OffInThePreferencesTheRemoteStaysDeafUntilTheBoxIsTicked) {
    prefs::AppleRemoteUse = false;
    AppShell shell(services);
    start();
    cAppleRemote* remote = output()->appleremote;
    EXPECT_FALSE(remote->isListening());
    // Leaving and re-entering the application runs the shell's remote hooks, which must not
    // override the preference.
    shell.Deactivate();
    shell.Activate();
    EXPECT_FALSE(remote->isListening()) << "activating the application keeps it deaf";
    click(output(), Qt::Key_MediaNext);
    EXPECT_EQ(pres->rareNr(), 0);

    appPrefs(); // the preferences window as the menu opens it
    winPref* preferences = winPref::instance();
    // Ticking the box takes effect at once, on the stored preference and on the remote already
    // made; from here the same Deactivate and Activate stop and restart it.
    preferences->chkUseAppleRemote->setChecked(true);
    EXPECT_TRUE(prefs::AppleRemoteUse);
    EXPECT_TRUE(remote->isListening());
    shell.Deactivate();
    EXPECT_FALSE(remote->isListening());
    shell.Activate();
    EXPECT_TRUE(remote->isListening());
    preferences->chkUseAppleRemote->setChecked(false);
    EXPECT_FALSE(remote->isListening());
}

// A stand-in "soffice" first on PATH records its arguments, one a line.
class SlideShowLaunch : public RemoteOnOutput {
protected:
    SlideShowLaunch() {
        QFile script(bin.filePath(QStringLiteral("soffice")));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        // arg() fills in %1 only and leaves printf's %s alone. The quoted "$@" keeps a path with
        // spaces as one argument, and so on one line of the record.
        script.write(
            QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n").arg(args()).toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        // The script's directory goes in front, so it is found before an installed soffice, while
        // the script's own commands are still found in the rest of PATH.
        qputenv("PATH", (bin.path() + u':' + savedPath).toLocal8Bit());
    }
    // Runs before the members go, so PATH no longer names the temporary directory when that is
    // removed.
    ~SlideShowLaunch() override { qputenv("PATH", savedPath.toLocal8Bit()); }
    QString args() const { return bin.filePath(QStringLiteral("args")); }

    QString savedPath = qEnvironmentVariable("PATH");
    QTemporaryDir bin;
    QTemporaryDir documents;
    DesktopFileOpener opener;
    LinkedFileOpener::Scope openerScope{opener};
    UserDialogs::Scope dialogs{FakeDialogs::instance()};
};

TEST_F(SlideShowLaunch, APresentationFileStartsAsASlideShowWhileTheWindowsStepAside) {
    // The spaces in the name show that the path arrives as a single argument.
    const QString file = documents.filePath(QStringLiteral("Predigt Teil 1.pptx"));
    QFile pptx(file);
    ASSERT_TRUE(pptx.open(QIODevice::WriteOnly));
    pptx.write("PK\x03\x04");
    pptx.close();
    auto item = std::make_shared<cShowItem>();
    auto linked = std::make_shared<csFileItem>();
    linked->file(file);
    linked->hideShowWin = true;
    item->objects.append(linked);
    auto content = std::make_shared<cSVorlContent>();
    content->realwidth = 100;
    content->realheight = 100;
    show->vorl->objects.append(content);
    // Put in front of the fixture's two items, so the presentation opens on the linked file.
    show->items_insert(0, item);

    prefs::AppleRemoteUse = false;
    start();
    winShowSteuerung* control = dynamic_cast<winShowSteuerung*>(pres->wc.get());
    ASSERT_NE(control, nullptr);
    // The launcher is a process of its own, so its record may appear only after start() has
    // returned.
    EXPECT_SOON(QFile::exists(args()));
    QFile recorded(args());
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    // Two arguments give two lines: "--show", then the full path.
    EXPECT_EQ(QString::fromUtf8(recorded.readAll()), QStringLiteral("--show\n") + file + u'\n');
    EXPECT_TRUE(FakeDialogs::instance().questions.isEmpty());

    // The windows are hidden, not closed: output() still finds the same one, and the button below
    // brings both back.
    EXPECT_FALSE(output()->isVisible());
    EXPECT_FALSE(control->isVisible());
    winShowMinimized* small = winShowMinimized::existing();
    ASSERT_NE(small, nullptr);
    EXPECT_TRUE(small->isVisible());
    EXPECT_EQ(small->PushButton1->text(), QStringLiteral("Präsentation fortsetzen ..."));
    small->PushButton1->click();
    EXPECT_TRUE(output()->isVisible());
    EXPECT_TRUE(control->isVisible());
}

} // namespace
