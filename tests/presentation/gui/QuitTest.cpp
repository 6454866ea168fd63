// "Beenden" with unsaved work and a running presentation: the program as the wiring puts it
// together, on the offscreen platform with two screens. Every question is asked before any
// window closes, so an "Abbrechen" at any of them leaves the desk as it was.

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "app/gui/AppWiring.h"
#include "itemeditors/gui/cSEditPrefs.h"
#include "mainwindow/gui/MainWindow.h"
#include "prefs/prefs.h"
#include "presentation/PresentationFakes.h"
#include "presentation/cPresentation.h"
#include "presentation/gui/PresentationDialogs.h"
#include "presentation/gui/winShow.h"
#include "shell/UserDialogs.h"
#include "shell/gui/AppMenu.h"
#include "shell/gui/AppShell.h"
#include "show/ShowWindows.h"
#include "showeditor/gui/winSVorb.h"
#include "slides/SongFoilTestSupport.h"
#include "songeditor/gui/winRareEdit.h"
#include "support/TestSupport.h"
#include "support/gui/WindowManagerFocus.h"
#include "templateeditor/gui/winShowVorl.h"
#include "widgets/myListbox.h"

namespace {

// The save questions answered by what they ask about: "Abbrechen" where the question holds
// `cancelAt`, "Nicht sichern" everywhere else.
class QuitAnswers final : public UserDialogs {
public:
    void reportError(const QString&, const QString&) override {}
    void messageBox(const QString&) override {}
    void note(const QString&, QObject*) override {}
    int ask(const QuestionRequest& request) override {
        asked << request.question;
        return !cancelAt.isEmpty() && request.question.contains(cancelAt) ? 1 : 2;
    }
    QString cancelAt;
    QStringList asked;
};

const QString showQuestion = QStringLiteral("Änderungen an der neuen Präsentation");
const QString songQuestion = QStringLiteral("Änderungen an dem Lied");
const QString endQuestion = QStringLiteral("Show beenden");
const QString layoutQuestion = QStringLiteral("Änderungen an der Vorlage");

// Where a window stood: shown or not, and its place.
struct Place {
    bool visible = false;
    QRect geometry;
    bool operator==(const Place&) const = default;
};

class QuitAsksFirst : public ::testing::Test {
protected:
    void SetUp() override {
        prefs::fensterpositionenMerken = false;
        prefs::InfosShowShown = true;
        prefs::InfosFolieneditShown = true;
        prefs::Vorlage_Show_Use = true;
        prefs::Vorlage_Show_Type = 0;
        songs.add(QStringLiteral("lied.rare"),
                  makeSong({QStringLiteral("Lied")}, {{"1", "Strophe"}}, {0}));
        // "Show beenden" answered from inside its own loop, as the case says.
        QObject::connect(&endAnswer, &QTimer::timeout, [this] {
            auto* d = qobject_cast<winShowBeenden*>(QApplication::activeModalWidget());
            if (!d)
                return;
            ++endAsked;
            (answers.cancelAt == endQuestion ? d->pbcancel : d->pbOK)->click();
        });
        endAnswer.start(10);
        openDesk();
    }
    void TearDown() override {
        endAnswer.stop();
        clearDesk();
    }

    // The main window, a new show holding a song and a new song, both unsaved.
    void openDesk() {
        prefs::dialogShowBeenden = true;
        prefs::showHideVorbWinWhilePresenting = false;
        answers.cancelAt.clear();
        answers.asked.clear();
        endAsked = 0;
        MainWindow::main()->show();
        show = static_cast<winSVorb*>(ShowWindows::current().neu());
        ASSERT_TRUE(show);
        show->show();
        show->sd->preferedMonitor = 1;
        show->appendRare(App().gibFolie(QStringLiteral("lied.rare")));
        ASSERT_FALSE(show->saved());
        editor = new winRareEdit;
        editor->newRare(nullptr);
        editor->newRareTim->stop();
        new QTreeWidgetItem(editor->lbTitel, {QStringLiteral("Neues Lied")});
        editor->Saved(false);
        editor->show();
    }
    void clearDesk() {
        if (pres && pres->ws) {
            QPointer<winShow> output = dynamic_cast<winShow*>(pres->ws.get());
            prefs::dialogShowBeenden = false;
            pres->askClose(0);
            EXPECT_SOON(output.isNull());
        }
        pres.reset();
        for (winSVorb* s : winSVorb::all()) {
            s->init = false;
            s->close();
        }
        delete editor.data();
        MainWindow::main()->hide();
    }

    void present() {
        ASSERT_TRUE(show->startShow(0));
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* output = qobject_cast<winShow*>(w); output && output->pres)
                pres = output->pres;
        ASSERT_TRUE(pres);
        EXPECT_SOON(pres->grph != nullptr);
        ASSERT_TRUE(pres->wc);
    }

    QList<QPointer<QWidget>> desk() const {
        QList<QPointer<QWidget>> windows{MainWindow::main(), show.data(), editor.data()};
        if (pres) {
            windows << dynamic_cast<QWidget*>(pres->ws.get());
            windows << dynamic_cast<QWidget*>(pres->wc.get());
        }
        return windows;
    }
    static QList<Place> placesOf(const QList<QPointer<QWidget>>& windows) {
        QList<Place> places;
        for (const QPointer<QWidget>& w : windows)
            places << (w ? Place{w->isVisible(), w->geometry()} : Place{});
        return places;
    }

    AppWiring wiring;
    QuitAnswers answers;
    WindowManagerFocus::QuestionWindows questions{answers};
    UserDialogs::Scope answersScope{questions};
    FakeSleepInhibitor inhibitor;
    SleepInhibitor::Scope inhibitorScope{inhibitor};
    bool ended = false;
    AppShell shell{[this] {
        AppServices s;
        s.quit = [this] { ended = true; };
        return s;
    }()};
    SongLibrary songs;
    QPointer<winSVorb> show;
    QPointer<winRareEdit> editor;
    cPresentationPtr pres;
    QTimer endAnswer;
    int endAsked = 0;
};

} // namespace

TEST_F(QuitAsksFirst, AnAbbrechenAtAnyQuestionLeavesEveryWindowWhereItWas) {
    const struct {
        const char* what;
        bool presenting;
        QString cancelAt;
        // The show window hidden while its presentation runs (a preference many operators use).
        bool showHidden = false;
    } cases[] = {
        {"the show's question", false, showQuestion},
        {"the song's question", false, songQuestion},
        {"\"Show beenden\"", true, endQuestion},
        {"the show's question while presenting", true, showQuestion},
        {"the song's question while presenting", true, songQuestion},
        {"the hidden show's question while presenting", true, showQuestion, true},
        {"the song's question while presenting, the show hidden", true, songQuestion, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clearDesk();
        openDesk();
        prefs::showHideVorbWinWhilePresenting = c.showHidden;
        if (c.presenting)
            present();
        ASSERT_EQ(show->isVisible(), !c.showHidden);
        answers.cancelAt = c.cancelAt;
        const QList<QPointer<QWidget>> windows = desk();
        const QList<Place> before = placesOf(windows);

        shell.requestQuit();

        EXPECT_FALSE(ended);
        EXPECT_EQ(placesOf(windows), before);
        EXPECT_FALSE(show->saved());
        EXPECT_FALSE(editor->saved());
        if (c.presenting) {
            EXPECT_TRUE(pres->ws && pres->wc) << "the presentation runs on";
            EXPECT_LE(endAsked, 1);
        }
        // The questions agreed to before the "Abbrechen" come again with the next close.
        answers.asked.clear();
        answers.cancelAt = songQuestion;
        editor->close();
        EXPECT_EQ(answers.asked.size(), 1);
        EXPECT_TRUE(editor->isVisible());
    }
}

// A changed layout editor of the show stands behind the song's editor and the main window, and
// its question ("Nicht sichern") brings it to the front: after an "Abbrechen" every window
// stands in the order it stood, the one in front active, also once the window manager has given
// the focus back to the window the cancelled question came up over (openbox raises it as well),
// however late. What the user brings to the front afterwards stays there: a window a task bar
// activates, the one whose title bar is clicked, the window the focus was handed back to too.
TEST_F(QuitAsksFirst, AfterAnAbbrechenTheWindowsKeepTheirOrderWhateverTheFocusDoesLate) {
    const struct {
        const char* what;
        bool presenting;
        bool showHidden;
        QString cancelAt;
        bool layoutAsked;
        // The window manager hands the focus back only after a second and a half.
        bool handedBackLate = false;
    } cases[] = {
        {"the show's question", false, false, showQuestion, true},
        {"the show's question while presenting", true, false, showQuestion, true},
        {"the hidden show's question while presenting", true, true, showQuestion, true},
        {"the song's question while presenting", true, false, songQuestion, true},
        {"the song's question while presenting, the show hidden", true, true, songQuestion, false},
        {"the layout's question while presenting, the focus handed back late", true, false,
         layoutQuestion, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clearDesk();
        openDesk();
        prefs::showHideVorbWinWhilePresenting = c.showHidden;
        show->lbShowItem->clearSelection();
        show->cvPreview_DoubleClick();
        const QList<LayoutEditorWindow*> editors = show->editPrefs->openLayoutEditors();
        ASSERT_EQ(editors.size(), 1);
        const QPointer<winShowVorl> layout = dynamic_cast<winShowVorl*>(editors.first());
        ASSERT_TRUE(layout && layout->isVisible());
        layout->saved = false;
        for (QWidget* w : {static_cast<QWidget*>(layout), static_cast<QWidget*>(MainWindow::main()),
                           static_cast<QWidget*>(editor), static_cast<QWidget*>(show)}) {
            w->activateWindow();
            EXPECT_SOON(QApplication::activeWindow() == w);
        }
        if (c.presenting) {
            present();
            auto* control = dynamic_cast<QWidget*>(pres->wc.get());
            control->activateWindow();
            EXPECT_SOON(QApplication::activeWindow() == control);
        }
        answers.cancelAt = c.cancelAt;
        const QPointer<QWidget> front = QApplication::activeWindow();
        const QList<QWidget*> before = AppMenu::instance().openWindows();
        ASSERT_LT(before.indexOf(editor), before.indexOf(layout));

        shell.requestQuit();

        EXPECT_FALSE(ended);
        EXPECT_EQ(answers.asked.filter(layoutQuestion).size(), c.layoutAsked ? 1 : 0);
        ASSERT_TRUE(questions.handBackTo);
        if (c.handedBackLate)
            QTest::qWait(1500);
        questions.handBack();
        EXPECT_SOON(QApplication::activeWindow() == front &&
                    AppMenu::instance().openWindows() == before);
        EXPECT_EQ(AppMenu::instance().openWindows(), before);
        for (QWidget* w : {static_cast<QWidget*>(editor), static_cast<QWidget*>(layout),
                           static_cast<QWidget*>(MainWindow::main())}) {
            WindowManagerFocus::give(w);
            WindowManagerFocus::afterQueuedWork();
            EXPECT_EQ(AppMenu::instance().openWindows().value(0), w);
            EXPECT_EQ(QApplication::activeWindow(), w);
        }
        layout->saved = true;
        layout->close();
    }
}

// The show window's own close during its presentation: "Show beenden" agreed, then "Abbrechen"
// at the show's changes leaves the presentation running.
TEST_F(QuitAsksFirst, TheShowWindowsCloseEndsThePresentationOnlyWithTheShowsAgreement) {
    present();
    answers.cancelAt = showQuestion;
    EXPECT_FALSE(show->close());
    EXPECT_EQ(endAsked, 1);
    EXPECT_TRUE(show->isVisible());
    EXPECT_TRUE(pres->ws && pres->wc) << "the presentation runs on";
    // Asked again, all agreed: the presentation ends with the show window.
    const QPointer<QWidget> output = dynamic_cast<QWidget*>(pres->ws.get());
    answers.cancelAt.clear();
    EXPECT_TRUE(show->close());
    EXPECT_EQ(endAsked, 2);
    EXPECT_TRUE(!pres->ws && !pres->wc);
    EXPECT_SOON(output.isNull());
}

// All agreed: every question once, then every window closes and the program ends.
TEST_F(QuitAsksFirst, AgreedEverywhereEachQuestionComesOnceAndEverythingCloses) {
    present();
    const QList<QPointer<QWidget>> windows = desk();
    shell.requestQuit();
    EXPECT_TRUE(ended);
    EXPECT_EQ(endAsked, 1);
    EXPECT_EQ(answers.asked.filter(showQuestion).size(), 1);
    EXPECT_EQ(answers.asked.filter(songQuestion).size(), 1);
    for (const QPointer<QWidget>& w : windows)
        EXPECT_TRUE(!w || !w->isVisible());
    EXPECT_TRUE(!pres->ws && !pres->wc) << "the presentation ended";
}
