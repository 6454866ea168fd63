#include "support/FakeDialogs.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "display/cPicture.h"
#include "itemeditors/gui/cSEditPrefs.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"
#include "shell/MenuModel.h"
#include "show/ShowPreparationWindow.h"
#include "show/cSVorlage.h"
#include "show/cShow.h"
#include "show/cShowItem.h"
#include "show/gui/cSIEditCanvas.h"
#include "show/gui/winSelectPicture.h"
#include "slides/cSBook.h"
#include "slides/cSPicture.h"
#include "slides/cSText.h"
#include "slides/cSTitle.h"
#include "slides/cSVorlContent.h"
#include "slides/csBackground.h"
#include "slides/csDrawRect.h"
#include "templateeditor/TemplateEditing.h"
#include "templateeditor/TemplateSaving.h"
#include "templateeditor/gui/TemplateEditorWindows.h"
#include "templateeditor/gui/winShowVorl.h"
#include "widgets/toolbar/ZRToolBarButtonWithMenu.h"
#include "widgets/toolbar/ZRToolbar.h"

using namespace TemplateEditing;

namespace {

// The window hosting the settings pane that opens the editor: a show preparation window.
class ShowHost final : public QWidget, public ShowPreparationWindow {
public:
    std::shared_ptr<cShow> sd;
    int raised = 0;

    QString Title() const override { return QStringLiteral("Neue Präsentation"); }
    void setTitle(const QString&) override {}
    QObject* sheetParent() override { return this; }
    void startOpenTimer() override {}
    QObject* windowObject() override { return this; }
    std::shared_ptr<cShow> show() const override { return sd; }
    void bringToFront() override { ++raised; }
    int screenIndex() const override { return 0; }
    void appendRare(const std::shared_ptr<cRareNode>&) override {}
    bool startShow(int) override { return false; }
    void changedSomeRare(const QString&) override {}
    bool saved() const override { return true; }
    void setSaved(bool) override {}
    void aktuaListe(int) override {}
    void returnFromShow() override {}
};

class TemplateEditorWindow : public ::testing::Test {
protected:
    void SetUp() override {
        FakeDialogs::instance().clear();
        prefs::fensterpositionenMerken = false;
        show->vorl->DefaultFont = QStringLiteral("Verdana");
        title = std::make_shared<cSTitle>();
        content = std::make_shared<cSVorlContent>();
        show->vorl->appendObject(title);
        show->vorl->appendObject(content);
        pane = new cSEditPrefs(&host);
        pane->setPwin(&host);
        pane->init(show);
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<winShowVorl*>(w)) {
                e->saved = true;
                e->close();
            }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    winShowVorl* editTemplate() {
        auto* w = static_cast<winShowVorl*>(editors.edit(*pane, show));
        w->show();
        return w;
    }
    winShowVorl* editItem(const cShowItemPtr& item) {
        auto* w = static_cast<winShowVorl*>(editors.itemEdit(*pane, show, item));
        w->show();
        return w;
    }
    static ZRToolBarItemPtr tagged(winShowVorl* w, int tag) {
        for (const ZRToolBarItemPtr& item : w->toolbar->Items)
            if (item->Tag.toInt() == tag)
                return item;
        return nullptr;
    }
    static void press(winShowVorl* w, int tag) { w->toolbar_Action(tagged(w, tag).get()); }
    static void chooseVariable(winShowVorl* w, const QString& row) {
        w->tbVariable->Choice = row;
        w->toolbar_Action(w->tbVariable.get());
    }
    static QList<std::shared_ptr<cSObject>> working(winShowVorl* w) {
        QList<std::shared_ptr<cSObject>> out;
        for (qint32 i = 0; i <= w->cvEdit->data()->ubdObject(); ++i)
            out << w->cvEdit->data()->theObject(i);
        return out;
    }
    static QList<QuestionRequest>& questions() { return FakeDialogs::instance().questions; }

    ShowHost host;
    cShowPtr show = std::make_shared<cShow>();
    std::shared_ptr<cSObject> title, content;
    cSEditPrefs* pane = nullptr;
    TemplateEditorWindows editors;
};

const QStringList kCaptions = {"Speichern", "Linie",        "Rechteck",    "Kreis",
                               "Text",      "Variable",     "Bild",        "Objekt löschen",
                               "Ebene vor", "Ebene zurück", "Vordergrund", "Hintergrund"};
const QList<int> kTags = {1, 10, 11, 12, 13, 14, 15, 21, 30, 31, 32, 33};

QStringList captions(winShowVorl* w) {
    QStringList out;
    for (const ZRToolBarItemPtr& item : w->toolbar->Items)
        out << item->Caption();
    return out;
}

QList<int> tags(winShowVorl* w) {
    QList<int> out;
    for (const ZRToolBarItemPtr& item : w->toolbar->Items)
        out << item->Tag.toInt();
    return out;
}

} // namespace

// The window as it opens: title, twelve enabled items showing icons only, and the canvas as the
// largest 4:3 area left of the pane, which stands at the right edge below the bar; it follows
// a resize.
TEST_F(TemplateEditorWindow, OpensWithToolbarCanvasAndPane) {
    winShowVorl* w = editTemplate();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Darstellung bearbeiten"));
    EXPECT_EQ(captions(w), kCaptions);
    EXPECT_EQ(tags(w), kTags);
    for (const ZRToolBarItemPtr& item : w->toolbar->Items)
        EXPECT_TRUE(item->Enabled()) << item->Caption().toStdString();
    EXPECT_EQ(w->toolbar->Mode(), 1);
    // The icons alone do not say what they do: each names itself in a tool tip.
    ZRToolbar* bar = w->toolbar;
    for (int i = 0; i < bar->Count(); ++i) {
        const QPoint middle(bar->ItemX(i) + bar->Items[i]->Width(bar->Mode()) / 2,
                            bar->height() / 2);
        EXPECT_EQ(bar->toolTipAt(middle), kCaptions[i]) << i;
    }
    EXPECT_EQ(w->tbVariable->MenuItems, QStringList({"Inhalt", "Copyright", "Titel", "Quelle"}));
    EXPECT_FALSE(w->saved);

    for (const QSize size : {QSize(777, 600), QSize(1000, 500), QSize(500, 700)}) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        w->centralWidget()->resize(size);
        QWidget* c = w->centralWidget();
        const Layout l =
            layout(c->width(), c->height(), 262, w->editPrefs->y(), w->toolbar->height());
        EXPECT_EQ(w->cvEdit->geometry(), l.canvas);
        EXPECT_EQ(w->editPrefs->geometry(),
                  QRect(c->width() - 262, w->toolbar->height(), 262, l.paneHeight));
        EXPECT_EQ(w->toolbar->width(), c->width());
        EXPECT_EQ(w->cvEdit->bufferpict.size(), l.canvas.size());
    }
}

// "Text" lands with the text selected and focused in the pane; "Quelle" adds a song-book box
// in front, selected, which enables delete and the layer items; the working copy changes,
// the show's template does not.
TEST_F(TemplateEditorWindow, InsertsTextAndVariables) {
    winShowVorl* w = editTemplate();
    w->activateWindow();
    press(w, TagText);
    auto* field = w->editPrefs->control<QPlainTextEdit>(QStringLiteral("efText"));
    EXPECT_EQ(field->toPlainText(), QStringLiteral("Text"));
    EXPECT_EQ(field->textCursor().selectedText(), QStringLiteral("Text"));
    EXPECT_SOON(field->hasFocus());
    EXPECT_EQ(w->cvEdit->selObjindex, 2);

    chooseVariable(w, QStringLiteral("Quelle"));
    const auto book = std::dynamic_pointer_cast<cSBook>(w->cvEdit->selObj);
    ASSERT_TRUE(book);
    EXPECT_EQ(w->cvEdit->selObjindex, 3);
    EXPECT_EQ(QRectF(book->x, book->y, book->width(), book->height()), QRectF(81, 3, 16, 9));
    EXPECT_EQ(book->ausrichtung, 2);
    EXPECT_EQ(book->size, 18);
    EXPECT_EQ(book->font, QStringLiteral("Verdana"));
    for (int tag : {21, 30, 31, 32, 33})
        EXPECT_TRUE(tagged(w, tag)->Enabled()) << tag;
    EXPECT_EQ(show->vorl->objects.size(), 2);

    // A dismissed menu inserts nothing and keeps the selection.
    chooseVariable(w, QString());
    EXPECT_EQ(working(w).size(), 4);
    EXPECT_EQ(w->cvEdit->selObj, book);
}

// "Speichern" hands the working copy's own instances to the show's template; a later change to
// an object acts on the show, an object inserted afterwards only makes closing ask again.
TEST_F(TemplateEditorWindow, SaveSharesTheInstancesAndLaterChangesAsk) {
    winShowVorl* w = editTemplate();
    press(w, TagRect);
    press(w, TagSave);
    EXPECT_TRUE(questions().isEmpty());
    EXPECT_TRUE(w->saved);
    EXPECT_EQ(show->vorl->objects, working(w));
    EXPECT_EQ(show->vorl->back, std::dynamic_pointer_cast<cSVorlage>(w->cvEdit->data())->back);
    EXPECT_NE(show->vorl->objects.first(), title);
    working(w).first()->x = 33;
    EXPECT_EQ(show->vorl->objects.first()->x, 33);

    press(w, TagLine);
    EXPECT_FALSE(w->saved);
    EXPECT_EQ(show->vorl->objects.size(), 3);
    QPointer<winShowVorl> alive = w;
    FakeDialogs::instance().answerNext(2);
    w->close();
    ASSERT_EQ(questions().size(), 1);
    const QuestionRequest& q = questions().first();
    EXPECT_EQ(q.question, QStringLiteral("Wollen Sie die Änderungen an der Vorlage sichern?"));
    EXPECT_EQ(QStringList({q.caption0, q.caption1, q.caption2}),
              QStringList({" ", " ", "Nicht sichern"}));
    EXPECT_EQ(QStringList({q.keys0, q.keys1, q.keys2}), QStringList({"S", ".", "D"}));
    EXPECT_EQ(q.icon, 1);
    EXPECT_EQ(q.defaultButton, 0);
    EXPECT_EQ(q.cancelButton, 1);
    EXPECT_EQ(q.parent, w);
    EXPECT_SOON(!alive);
    EXPECT_EQ(show->vorl->objects.size(), 3);
}

// Every command that changes the working copy makes closing ask; one that changes nothing
// leaves the flag.
TEST_F(TemplateEditorWindow, CommandsThatChangeTheCopyClearSaved) {
    struct Case {
        const char* what;
        int select; // index selected before, -1 none
        int tag;
        bool changes;
    };
    const QList<Case> cases = {
        {"insert oval", -1, TagOval, true},
        {"delete", 1, TagDelete, true},
        {"delete without selection", -1, TagDelete, false},
        {"forward", 0, TagForward, true},
        {"forward at the front", 1, TagForward, false},
        {"backward", 1, TagBackward, true},
        {"backward at the back", 0, TagBackward, false},
        {"to the front", 0, TagFront, true},
        {"to the back", 1, TagBack, true},
        {"unknown tag", 0, 99, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        winShowVorl* w = editTemplate();
        if (c.select >= 0)
            w->cvEdit->doSelect(c.select);
        press(w, TagSave);
        ASSERT_TRUE(w->saved);
        if (c.tag == 99) {
            ZRToolBarButton other(QStringLiteral("?"), QImage());
            other.Tag = 99;
            w->toolbar_Action(&other);
        } else {
            press(w, c.tag);
        }
        EXPECT_EQ(w->saved, !c.changes);
        w->saved = true;
        w->close();
    }
}

// Layer moves on three objects: the moved one stays selected at its new place.
TEST_F(TemplateEditorWindow, LayerMoves) {
    struct Case {
        int from, tag, to;
        QList<int> order; // positions of the original objects 0, 1, 2 afterwards
    };
    const QList<Case> cases = {
        {0, TagFront, 2, {2, 0, 1}},   {2, TagBack, 0, {1, 2, 0}}, {0, TagForward, 1, {1, 0, 2}},
        {2, TagForward, 2, {0, 1, 2}}, {0, TagBack, 0, {0, 1, 2}}, {1, TagBackward, 0, {1, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " tag " << c.tag);
        winShowVorl* w = editTemplate();
        press(w, TagRect);
        const QList<std::shared_ptr<cSObject>> before = working(w);
        w->cvEdit->doSelect(c.from);
        press(w, c.tag);
        EXPECT_EQ(w->cvEdit->selObjindex, c.to);
        EXPECT_EQ(w->cvEdit->selObj, before.at(c.from));
        const QList<std::shared_ptr<cSObject>> after = working(w);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(after.indexOf(before.at(i)), c.order.at(i)) << i;
        w->saved = true;
        w->close();
    }
}

// Deleting clears the selection and disables delete and the layer items; saving and the inserts
// stay as they are.
TEST_F(TemplateEditorWindow, SelectionEnablesItems) {
    winShowVorl* w = editTemplate();
    w->cvEdit->doSelect(0);
    press(w, TagDelete);
    EXPECT_EQ(w->cvEdit->selObj, nullptr);
    ASSERT_EQ(working(w).size(), 1);
    EXPECT_TRUE(dynamic_cast<cSVorlContent*>(working(w).first().get()));
    for (int tag : kTags)
        EXPECT_EQ(tagged(w, tag)->Enabled(), !enabledAfterSelection(tag, false).has_value()) << tag;
}

// Without a content box the warning comes first: "Abbrechen" hands over nothing and keeps the
// window open from the closing question; "OK" saves without one.
TEST_F(TemplateEditorWindow, MissingContentBoxWarnsBeforeHandingOver) {
    winShowVorl* w = editTemplate();
    const auto oldBack = show->vorl->back;
    const auto oldObjects = show->vorl->objects;
    w->cvEdit->doSelect(1);
    press(w, TagDelete);
    std::dynamic_pointer_cast<cSVorlage>(w->cvEdit->data())->back->c = QColor(0x40, 0, 0);

    FakeDialogs::instance().answerNext(0); // the closing question: save
    FakeDialogs::instance().answerNext(1); // the warning: "Abbrechen"
    EXPECT_FALSE(w->close());
    ASSERT_EQ(questions().size(), 2);
    const QuestionRequest& warning = questions().at(1);
    EXPECT_TRUE(warning.question.startsWith(
        QStringLiteral("Sie haben in der Vorlage kein Inhalts-Objekt.")));
    EXPECT_EQ(warning.explanation,
              QStringLiteral("Um ein Inhalts-Objekt anzulegen, wählen Sie \"Abbrechen\" und "
                             "wählen Sie unter \"Variable hinzufügen\" den Typ \"Inhalt\" aus."));
    EXPECT_EQ(QStringList({warning.caption0, warning.caption1, warning.caption2}),
              QStringList({" ", " ", ""}));
    EXPECT_EQ(warning.defaultButton, 1);
    EXPECT_EQ(warning.cancelButton, 1);
    EXPECT_EQ(show->vorl->back, oldBack);
    EXPECT_EQ(show->vorl->objects, oldObjects);
    EXPECT_FALSE(w->saved);
    EXPECT_TRUE(w->isVisible());

    FakeDialogs::instance().answerNext(0);
    EXPECT_FALSE(w->save());
    EXPECT_EQ(show->vorl->objects, working(w));
    EXPECT_NE(show->vorl->back, oldBack);
}

// The logo rare has no objects of its own: no "Variable" item, and it saves without a warning
// into its own layout; an ordinary item keeps every item and warns.
TEST_F(TemplateEditorWindow, ItemLayouts) {
    auto logo = std::make_shared<cShowItem>();
    logo->Layout = std::make_shared<cSVorlage>();
    logo->Layout->appendObject(std::make_shared<csDrawRect>());
    show->logofolie = logo;
    winShowVorl* w = editItem(logo);
    EXPECT_EQ(w->tbVariable, nullptr);
    EXPECT_EQ(tagged(w, TagVariable), nullptr);
    EXPECT_EQ(w->toolbar->Count(), 11);
    press(w, TagText);
    EXPECT_EQ(std::dynamic_pointer_cast<cSText>(working(w).last())->font,
              QStringLiteral("Verdana"));
    EXPECT_FALSE(w->save());
    EXPECT_TRUE(questions().isEmpty());
    EXPECT_EQ(logo->Layout->objects, working(w));
    EXPECT_EQ(show->vorl->objects, (QList<std::shared_ptr<cSObject>>{title, content}));

    auto song = std::make_shared<cShowItem>();
    song->objects.append(std::make_shared<cSText>());
    song->Layout = std::make_shared<cSVorlage>();
    winShowVorl* s = editItem(song);
    EXPECT_EQ(tags(s), kTags);
    FakeDialogs::instance().answerNext(1);
    EXPECT_TRUE(s->save());
    ASSERT_EQ(questions().size(), 1);
    EXPECT_FALSE(s->saved);
    chooseVariable(s, QStringLiteral("Inhalt"));
    EXPECT_FALSE(s->save());
    EXPECT_EQ(questions().size(), 1);
    EXPECT_EQ(song->Layout->objects, working(s));
}

// The pane keeps the editor it opened on the template until it closes; a closed editor is
// forgotten, and one whose show window and pane went first saves and closes without harm.
TEST_F(TemplateEditorWindow, PaneAndWeakHolds) {
    LayoutEditors::Scope scope(editors);
    LayoutEditorWindow* opened = pane->openLayoutEditor(nullptr, QString());
    auto* w = dynamic_cast<winShowVorl*>(opened);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(pane->wvorl(), opened);
    w->saved = true;
    w->close();
    EXPECT_EQ(pane->wvorl(), nullptr);

    winShowVorl* orphan = editTemplate();
    delete pane;
    pane = nullptr;
    show.reset();
    EXPECT_EQ(orphan->ws(), nullptr);
    QSet<QString> enabled;
    orphan->EnableMenuItems(enabled);
    EXPECT_TRUE(enabled.isEmpty());
    EXPECT_FALSE(orphan->_AblageAlsVorlagesichern_Action());
    press(orphan, TagOval);
    EXPECT_FALSE(orphan->save());
    QPointer<winShowVorl> alive = orphan;
    orphan->close();
    EXPECT_SOON(!alive);
}

// "Als Vorlage sichern ..." asks first and then lets the show window's save dialog write the
// show; only an editor opened from a show window offers it.
TEST_F(TemplateEditorWindow, SaveAsTemplate) {
    host.sd = show;
    struct Recorder final : TemplateSaving {
        ShowPreparationWindow* expected = nullptr;
        QList<cShow*> written;
        void saveAsTemplate(ShowPreparationWindow* window, cShow* s) override {
            EXPECT_EQ(window, expected);
            written << s;
        }
    } saver;
    saver.expected = &host;
    TemplateSaving::Scope saving(saver);
    QList<cShow*>& written = saver.written;
    winShowVorl* w = editTemplate();
    QSet<QString> enabled;
    w->EnableMenuItems(enabled);
    EXPECT_TRUE(enabled.contains(MenuNames::AblageAlsVorlagesichern));

    FakeDialogs::instance().answerNext(1);
    w->runMenuHandler(MenuNames::AblageAlsVorlagesichern);
    EXPECT_TRUE(written.isEmpty());
    EXPECT_EQ(host.raised, 0);
    ASSERT_EQ(questions().size(), 1);
    EXPECT_EQ(questions().first().icon, 3);
    EXPECT_FALSE(questions().first().withinWindow);

    w->runMenuHandler(MenuNames::AblageAlsVorlagesichern);
    EXPECT_EQ(written, QList<cShow*>{show.get()});
    EXPECT_EQ(host.raised, 1);

    QWidget plainHost;
    cSEditPrefs other(&plainHost);
    other.setPwin(&plainHost);
    auto* elsewhere = static_cast<winShowVorl*>(editors.edit(other, show));
    enabled.clear();
    elsewhere->EnableMenuItems(enabled);
    EXPECT_TRUE(enabled.isEmpty());
    elsewhere->runMenuHandler(MenuNames::AblageAlsVorlagesichern);
    EXPECT_EQ(written.size(), 1);
    elsewhere->saved = true;
    elsewhere->close();
}

// Moves and resizes are remembered once the editor is set up, whatever the preference says;
// a change in the pane, also one that redraws nothing, clears `saved`.
TEST_F(TemplateEditorWindow, RemembersBoundsAndPaneChanges) {
    prefs::winVorlage_pos_left = prefs::winVorlage_pos_width = 0;
    auto* early = new winShowVorl;
    early->show();
    early->resize(700, 650);
    EXPECT_SOON(early->centralWidget()->width() == 700);
    EXPECT_EQ(prefs::winVorlage_pos_width, 0);
    early->edit(*pane, show);
    early->resize(720, 660);
    EXPECT_SOON(prefs::winVorlage_pos_width == 720);
    EXPECT_EQ(prefs::winVorlage_pos_height, early->geometry().height());
    early->move(40, 50);
    EXPECT_SOON(prefs::winVorlage_pos_left == early->geometry().left());

    early->saved = true;
    early->editPrefs_valueChanged(false, false, false);
    EXPECT_FALSE(early->saved);
    early->saved = true;
    early->close();
}

// "Bild" opens the picture chooser; the picture chosen there lands in the working copy in front,
// selected, and makes closing ask even after a save; a chooser closed without a choice changes
// nothing.
TEST_F(TemplateEditorWindow, PictureFromTheChooser) {
    QTemporaryDir folder;
    App().foPictures = folder.path();
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(folder.filePath(QStringLiteral("gruen.png"))));
    auto entry = std::make_shared<cPicture>();
    entry->name = QStringLiteral("gruen.png");
    ASSERT_TRUE(entry->open());

    winShowVorl* w = editTemplate();
    press(w, TagSave);
    press(w, TagPicture);
    QPointer<winSelectPicture> chooser = winSelectPicture::existing();
    ASSERT_TRUE(chooser);
    chooser->close();
    EXPECT_SOON(!chooser);
    EXPECT_TRUE(w->saved);
    EXPECT_EQ(working(w).size(), 2);

    press(w, TagPicture);
    winSelectPicture::instance()->choosePict(entry);
    const auto picture = std::dynamic_pointer_cast<cSPicture>(w->cvEdit->selObj);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->p, entry);
    EXPECT_EQ(working(w).last(), picture);
    EXPECT_EQ(QRectF(picture->x, picture->y, picture->width(), picture->height()),
              QRectF(10, 20, 20, 15));
    EXPECT_FALSE(w->saved);
    EXPECT_EQ(show->vorl->objects.size(), 2);
    if (winSelectPicture* open = winSelectPicture::existing())
        open->close();
}
