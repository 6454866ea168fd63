#include "support/FakeChoosers.h"
#include "support/FakeDialogs.h"
#include "support/GeneratedMovie.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "ShowWindowTestSupport.h"

#include "FakeLayoutEditors.h"
#include "itemeditors/gui/cSEditPrefs.h"
#include "movie/gui/cQtMoviePlayer.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"
#include "shell/SaveAsDialog.h"
#include "shell/gui/AppMenu.h"
#include "show/InsertItems.h"
#include "show/cShow.h"
#include "show/gui/cSIEditCanvas.h"
#include "showeditor/gui/ShowWindowRegistry.h"
#include "showeditor/gui/winSVorb.h"
#include "slides/cSMovieFolie.h"
#include "slides/cSVorlContent.h"
#include "songeditor/gui/saveDialog.h"
#include "support/gui/WindowManagerFocus.h"
#include "templateeditor/gui/TemplateEditorWindows.h"
#include "templateeditor/gui/winShowVorl.h"
#include "widgets/myListbox.h"

namespace {

class FakeSaveAs final : public SaveAsDialog {
public:
    QString answer;
    int asked = 0;
    QString ShowModalWithin(const SaveAsRequest&) override {
        ++asked;
        return answer;
    }
};

QString home(const QString& name) {
    return QDir(TestSupport::homeDir()).filePath(name);
}

// A show file of the named items.
QString writeShow(const QString& name, const QStringList& items) {
    cShow show;
    for (const QString& n : items) {
        auto item = std::make_shared<cShowItem>();
        item->name = n;
        show.items_append(item);
    }
    show.file = home(name);
    EXPECT_TRUE(show.save(false, nullptr));
    return show.file;
}

class ShowWindow : public ::testing::Test {
protected:
    void SetUp() override { ShowWindowTestSupport::prepare(); }
    void TearDown() override { ShowWindowTestSupport::closeAll(); }
    ShowWindowRegistry registry;
};

QStringList titles() {
    QStringList out;
    for (winSVorb* w : winSVorb::all())
        out << w->Title();
    out.sort();
    return out;
}

// One editor on the show's template, one on the layout of its one item.
void openTwoLayoutEditors(winSVorb* w) {
    auto item = std::make_shared<cShowItem>();
    item->Layout = std::make_shared<cSVorlage>();
    w->sd->items_append(item);
    w->aktuaListe(-1);
    w->cvPreview_DoubleClick();
    w->lbShowItem->setCurrentItem(w->lbShowItem->topLevelItem(0));
    w->cvPreview_DoubleClick();
}

// Appends to the show of `w` an item showing the movie at `path` in a content box, and lists it.
std::shared_ptr<cSMovieFolie> appendMovieItem(winSVorb* w, const QString& path) {
    auto item = std::make_shared<cShowItem>();
    item->Layout = std::make_shared<cSVorlage>();
    auto content = std::make_shared<cSVorlContent>();
    content->x = content->y = 10;
    content->realwidth = content->realheight = 80;
    item->Layout->appendObject(content);
    auto movie = std::make_shared<cSMovieFolie>();
    movie->movie = std::make_shared<csFileItem>();
    movie->movie->file(path);
    item->objects.append(movie);
    w->sd->items_append(item);
    w->aktuaListe(-1);
    return movie;
}

} // namespace

TEST_F(ShowWindow, TitlesAreNumberedAmongTheOpenWindows) {
    registry.neu();
    registry.neu();
    EXPECT_EQ(titles(), (QStringList{"Neue Präsentation", "Neue Präsentation [2]"}));
    for (winSVorb* w : winSVorb::all())
        w->close();
    EXPECT_TRUE(winSVorb::all().isEmpty());

    const QString file = writeShow(QStringLiteral("Gottesdienst.chsw"), {"A", "B"});
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(ShowWindowRegistry::openFile(file));
    EXPECT_EQ(titles(),
              (QStringList{"Gottesdienst.chsw", "Gottesdienst.chsw [2]", "Gottesdienst.chsw [3]"}));
    EXPECT_TRUE(FakeDialogs::instance().errors.isEmpty());
    auto* w = winSVorb::all().first();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->saved());
    EXPECT_FALSE(w->isWindowModified());
    EXPECT_EQ(w->lbShowItem->topLevelItemCount(), 2);
    EXPECT_EQ(w->lbShowItem->topLevelItem(1)->text(1), QStringLiteral("2"));
    EXPECT_EQ(w->lbShowItem->topLevelItem(1)->text(2), QStringLiteral("B"));
}

// The decoders take long to come up the first time: a show with a movie brings them up soon
// after its window opens; other shows, and new ones, leave them alone.
TEST_F(ShowWindow, AShowWithAMovieBringsUpTheMediaBackEndAhead) {
    const QString film = home(QStringLiteral("Einzug.webm"));
    TestSupport::writeFile(film, "Film");
    cShow show;
    show.items_append(InsertItems::movie(film, QStringLiteral("Einzug.webm"), false));
    show.file = home(QStringLiteral("Film.chsw"));
    ASSERT_TRUE(show.save(false, nullptr));
    const QString plain = writeShow(QStringLiteral("Lieder.chsw"), {"A"});

    auto* withMovie = dynamic_cast<winSVorb*>(ShowWindowRegistry::openFile(show.file));
    auto* without = dynamic_cast<winSVorb*>(ShowWindowRegistry::openFile(plain));
    auto* fresh = dynamic_cast<winSVorb*>(registry.neu());
    ASSERT_TRUE(withMovie && without && fresh);
    EXPECT_SOON(withMovie->moviePlayer->hasPreparedBackEnd());
    EXPECT_FALSE(withMovie->moviePlayer->hasMovie());
    EXPECT_FALSE(without->moviePlayer->hasPreparedBackEnd());
    EXPECT_FALSE(fresh->moviePlayer->hasPreparedBackEnd());
}

// A file that cannot be read, or an open dialog that was cancelled, leaves no window behind and
// no geometry in the preferences.
TEST_F(ShowWindow, NothingOpenedLeavesNoWindow) {
    const QString broken = home(QStringLiteral("kaputt.chsw"));
    TestSupport::writeFile(broken, "kein Show");
    EXPECT_EQ(ShowWindowRegistry::openFile(broken), nullptr);
    EXPECT_TRUE(winSVorb::all().isEmpty());

    prefs::show_pos_left = prefs::show_pos_top = prefs::show_pos_width = 0;
    FakeFileChooser files;
    files.respond = [](const FakeFileChooser::Asked& a) {
        auto* parent = qobject_cast<QWidget*>(a.choice.parent);
        parent->move(200, 300);
        parent->resize(700, 600);
        return QString();
    };
    EXPECT_EQ(registry.open(), nullptr);
    EXPECT_TRUE(winSVorb::all().isEmpty());
    EXPECT_EQ(prefs::show_pos_left, 0);
    EXPECT_EQ(prefs::show_pos_width, 0);
}

TEST_F(ShowWindow, ResizingKeepsThePreviewAtFourToThree) {
    auto* w = static_cast<winSVorb*>(registry.neu());
    ASSERT_TRUE(w);
    for (QSize size : {QSize(623, 550), QSize(1001, 550), QSize(700, 900), QSize(492, 318)}) {
        w->resize(size);
        const QWidget* c = w->centralWidget();
        EXPECT_SOON(c->width() == size.width());
        const QRect p = w->cvPreview->geometry();
        SCOPED_TRACE(testing::Message() << c->width() << " x " << c->height());
        EXPECT_EQ(p.bottom() + 1, c->height() - 13);
        EXPECT_LE(std::abs(p.width() * 3 - p.height() * 4), 4);
        EXPECT_EQ(w->lbShowItem->geometry().right() + 1, c->width() - 262);
    }
    // The set-up window stores its size.
    EXPECT_GT(prefs::show_pos_width, 0);
}

TEST_F(ShowWindow, CloseRequestAsksAboutUnsavedChanges) {
    FakeSaveAs saveAs;
    SaveAsDialog::Scope scope(saveAs);

    QPointer<winSVorb> w = static_cast<winSVorb*>(registry.neu());
    w->close();
    EXPECT_TRUE(w.isNull() || !winSVorb::all().contains(w));
    EXPECT_TRUE(FakeDialogs::instance().questions.isEmpty());

    w = static_cast<winSVorb*>(registry.neu());
    w->setSaved(false);
    EXPECT_TRUE(w->isWindowModified());
    // "OK" with the save dialog cancelled keeps the window, modified.
    FakeDialogs::instance().answerNext(0);
    EXPECT_FALSE(w->close());
    ASSERT_EQ(FakeDialogs::instance().questions.size(), 1);
    EXPECT_EQ(FakeDialogs::instance().questions[0].question,
              QStringLiteral("Wollen Sie die Änderungen an der neuen Präsentation sichern?"));
    EXPECT_EQ(saveAs.asked, 1);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isWindowModified());
    // "Abbrechen" keeps it.
    FakeDialogs::instance().answerNext(1);
    EXPECT_FALSE(w->close());

    // "Nicht sichern" closes it and leaves the file alone.
    const QString file = writeShow(QStringLiteral("Abend.chsw"), {"A"});
    const QByteArray before = TestSupport::readFile(file);
    auto* opened = static_cast<winSVorb*>(ShowWindowRegistry::openFile(file));
    opened->sd->items(0)->name = QStringLiteral("geändert");
    opened->setSaved(false);
    FakeDialogs::instance().clear();
    FakeDialogs::instance().answerNext(2);
    EXPECT_TRUE(opened->close());
    EXPECT_EQ(FakeDialogs::instance().questions.value(0).question,
              QStringLiteral("Wollen Sie die Änderungen an der Präsentation \"Abend.chsw\" "
                             "sichern?"));
    EXPECT_EQ(TestSupport::readFile(file), before);
}

// The close request asks every layout editor opened from the window to close; one that stays
// open keeps the window open.
TEST_F(ShowWindow, LayoutEditorThatStaysOpenKeepsTheWindow) {
    FakeLayoutEditors editors;
    LayoutEditors::Scope scope(editors);
    QPointer<winSVorb> w = static_cast<winSVorb*>(registry.neu());
    EXPECT_EQ(w->editPrefs->sd, w->sd);
    openTwoLayoutEditors(w);
    ASSERT_EQ(editors.made.size(), 2u);
    editors.made[1]->staysOpen = true;

    EXPECT_FALSE(w->close());
    EXPECT_TRUE(winSVorb::all().contains(w));
    EXPECT_EQ(editors.made[0]->asked, 1);
    EXPECT_EQ(editors.made[1]->asked, 1);
    EXPECT_EQ(w->editPrefs->openLayoutEditors().size(), 1);

    editors.made[1]->staysOpen = false;
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(w.isNull() || !winSVorb::all().contains(w));
    EXPECT_TRUE(FakeDialogs::instance().questions.isEmpty());
}

// A show window closed with two changed layout editors asks both editors and the show before
// anything closes: an "Abbrechen" at any of them keeps every editor open, every window in the
// order it stood, also once the window manager has given the focus back to the window the
// cancelled question came up over, late, and the next close asks them all again.
TEST_F(ShowWindow, AnAbbrechenAtAnyLayoutEditorKeepsEveryEditor) {
    enum { Save = 0, Cancel = 1, Discard = 2 };
    const struct {
        const char* what;
        bool showChanged;
        QList<int> answers; // the template's editor, the item's editor, the show
    } cases[] = {
        {"the second editor", false, {Discard, Cancel}},
        {"the show's question", true, {Discard, Discard, Cancel}},
    };
    TemplateEditorWindows editors;
    LayoutEditors::Scope scope(editors);
    WindowManagerFocus::QuestionWindows questions{FakeDialogs::instance()};
    UserDialogs::Scope questionsScope{questions};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeDialogs::instance().clear();
        QPointer<winSVorb> w = static_cast<winSVorb*>(registry.neu());
        openTwoLayoutEditors(w);
        QList<QPointer<winShowVorl>> open;
        for (LayoutEditorWindow* e : w->editPrefs->openLayoutEditors())
            open << dynamic_cast<winShowVorl*>(e);
        ASSERT_EQ(open.size(), 2);
        for (winShowVorl* e : open) {
            ASSERT_TRUE(e && e->isVisible());
            e->saved = false;
        }
        w->setSaved(!c.showChanged);
        for (int answer : c.answers)
            FakeDialogs::instance().answerNext(answer);
        for (QWidget* window : {static_cast<QWidget*>(open[1]), static_cast<QWidget*>(open[0]),
                                static_cast<QWidget*>(w)}) {
            window->activateWindow();
            EXPECT_SOON(QApplication::activeWindow() == window);
        }
        const QList<QWidget*> before = AppMenu::instance().openWindows();

        EXPECT_FALSE(w->close());
        EXPECT_EQ(FakeDialogs::instance().questions.size(), c.answers.size());
        EXPECT_TRUE(winSVorb::all().contains(w));
        for (const QPointer<winShowVorl>& e : open)
            EXPECT_TRUE(e && e->isVisible());
        EXPECT_EQ(w->editPrefs->openLayoutEditors().size(), 2);
        questions.handBack();
        EXPECT_SOON(QApplication::activeWindow() == w &&
                    AppMenu::instance().openWindows() == before);
        EXPECT_EQ(AppMenu::instance().openWindows(), before);

        // The agreements given before the "Abbrechen" are not kept: each asks again.
        FakeDialogs::instance().clear();
        for (int i = 0; i < 3; ++i)
            FakeDialogs::instance().answerNext(Discard);
        EXPECT_TRUE(w->close());
        EXPECT_EQ(FakeDialogs::instance().questions.size(), c.showChanged ? 3 : 2);
        for (const QPointer<winShowVorl>& e : open)
            EXPECT_TRUE(!e || !e->isVisible());
        EXPECT_FALSE(winSVorb::all().contains(w));
    }
}

// Closing a layout editor, its changes kept or not, leaves the preview showing its item: a
// movie item's movie is in the show window's player again, whatever the player held while
// the editor was open.
TEST_F(ShowWindow, AClosedLayoutEditorLeavesThePreviewShowingItsItem) {
    QTemporaryDir dir;
    const QString avi = writeMovieFile(dir, "film.avi", makeAvi(4));
    ASSERT_FALSE(avi.isEmpty());
    FakeLayoutEditors editors;
    LayoutEditors::Scope scope(editors);
    auto* w = static_cast<winSVorb*>(registry.neu());
    const auto movie = appendMovieItem(w, avi);
    w->lbShowItem->setCurrentItem(w->lbShowItem->topLevelItem(0));
    w->cvPreview_DoubleClick();
    ASSERT_EQ(editors.made.size(), 1u);
    // What the player may hold meanwhile.
    w->moviePlayer->movieID = 77;
    w->moviePlayer->setVisible(true);
    ASSERT_TRUE(editors.made[0]->askToClose());
    EXPECT_NE(movie->MovieID, 0);
    EXPECT_EQ(w->moviePlayer->movieID, movie->MovieID);
    EXPECT_TRUE(w->moviePlayer->isVisible());
    EXPECT_TRUE(w->moviePlayer->hasMovie());
}

// The movie shown over the preview takes no clicks of its own: a double click on it opens the
// item's layout as one on the rest of the preview does.
TEST_F(ShowWindow, ADoubleClickOnTheMovieOpensTheItemsLayout) {
    QTemporaryDir dir;
    const QString avi = writeMovieFile(dir, "film.avi", makeAvi(4));
    ASSERT_FALSE(avi.isEmpty());
    FakeLayoutEditors editors;
    LayoutEditors::Scope scope(editors);
    auto* w = static_cast<winSVorb*>(registry.neu());
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    appendMovieItem(w, avi);
    w->lbShowItem->setCurrentItem(w->lbShowItem->topLevelItem(0));
    EXPECT_SOON_WITHIN(w->moviePlayer->isVisible() && w->moviePlayer->hasMovie(), 10000);
    QWidget* top = w->window();
    const QPoint onMovie = w->moviePlayer->mapTo(top, w->moviePlayer->rect().center());
    QWidget* under = top->childAt(onMovie);
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under, w->cvPreview);
    const QPoint at = under->mapFrom(top, onMovie);
    // Two clicks within the double-click time, as the user makes them.
    QTest::mouseClick(under, Qt::LeftButton, {}, at);
    QTest::mouseClick(under, Qt::LeftButton, {}, at, 50);
    EXPECT_SOON_WITHIN(editors.made.size() == 1u, 5000);
}

// A movie item whose file is no movie shows the blue box in the preview once the player has
// refused it.
TEST_F(ShowWindow, ARefusedMovieShowsTheBlueBoxInThePreview) {
    QTemporaryDir dir;
    const QString text = writeMovieFile(dir, "kein-film.mp4", "Dies ist kein Film.\n");
    ASSERT_FALSE(text.isEmpty());
    auto* w = static_cast<winSVorb*>(registry.neu());
    w->show();
    appendMovieItem(w, text);
    QSignalSpy rejected(w->moviePlayer, &cQtMoviePlayer::movieRejected);
    w->lbShowItem->setCurrentItem(w->lbShowItem->topLevelItem(0));
    ASSERT_TRUE(rejected.wait(5000));
    const auto blue = [w] {
        const QImage shown = w->cvPreview->grab().toImage();
        return shown.pixelColor(shown.rect().center()) == QColor(0, 0, 255);
    };
    EXPECT_SOON(blue());
}

// A burst of change notifications rebuilds the list once, 300 ms after the last.
TEST_F(ShowWindow, NotificationsAreCollapsedIntoOneRefresh) {
    auto* w = static_cast<winSVorb*>(registry.neu());
    auto item = std::make_shared<cShowItem>();
    item->name = QStringLiteral("A");
    w->sd->items_append(item);
    int rebuilds = 0;
    QObject::connect(w->ti_ObjectUpdated, &QTimer::timeout, w, [&] { ++rebuilds; });
    for (int i = 0; i < 10; ++i)
        w->objectUpdated(nullptr);
    EXPECT_SOON(rebuilds > 0);
    EXPECT_EQ(w->lbShowItem->topLevelItemCount(), 1);
    EXPECT_FALSE(w->ti_ObjectUpdated->isActive());
}

// Saved as a template, the show is bound to the template file, saved, and shows no mark.
TEST_F(ShowWindow, SavedAsTemplateClearsTheMark) {
    QDir home(TestSupport::homeDir());
    home.mkpath(QStringLiteral("Vorlagen"));
    App().foVorlagen = home.filePath(QStringLiteral("Vorlagen"));
    auto* w = static_cast<winSVorb*>(registry.neu());
    w->setSaved(false);
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<saveDialog*>(QApplication::activeModalWidget())) {
            dialog->EditField1->setText(QStringLiteral("Abendmahl"));
            dialog->pbOK->click();
        }
    });
    answer.start(10);
    w->_AblageAlsVorlagesichern_Action();
    const QString file = App().foVorlagen + QStringLiteral("/Abendmahl.chsw");
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(w->sd->file, file);
    EXPECT_EQ(w->Title(), QStringLiteral("Abendmahl.chsw"));
    EXPECT_TRUE(w->saved());
    EXPECT_FALSE(w->isWindowModified());
}
