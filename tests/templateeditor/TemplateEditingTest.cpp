#include <gtest/gtest.h>

#include <functional>

#include "show/cSVorlage.h"
#include "show/cShow.h"
#include "show/cShowItem.h"
#include "slides/cSBook.h"
#include "slides/cSCopyright.h"
#include "slides/cSDrawLine.h"
#include "slides/cSText.h"
#include "slides/cSTitle.h"
#include "slides/cSVorlContent.h"
#include "slides/csBackground.h"
#include "slides/csDrawOval.h"
#include "slides/csDrawRect.h"
#include "templateeditor/TemplateEditing.h"

using namespace TemplateEditing;

namespace {

class Recorder final : public csObjectAktuaNotification {
public:
    void objectUpdated(csAktuaNotifier* changed) override { told.append(changed); }
    QList<csAktuaNotifier*> told;
};

std::shared_ptr<cSObject> box(double x) {
    auto o = std::make_shared<csDrawRect>();
    o->x = x;
    return o;
}

} // namespace

// The canvas for the created size and a wide window (the pane 262 wide with its top at 57),
// a tall one, and windows too small for the pane, which still get a canvas of 1 x 1.
TEST(TemplateEditorLayout, LargestFourToThreeCanvasBesideThePane) {
    struct Case {
        int width, height, paneTop, toolbar;
        QRect canvas;
        int paneHeight;
    };
    const QList<Case> cases = {
        {777, 582, 57, 57, {10, 134, 495, 371}, 525}, {1000, 500, 57, 57, {87, 67, 564, 423}, 443},
        {400, 900, 37, 37, {10, 424, 118, 88}, 863},  {282, 582, 57, 37, {10, 319, 1, 1}, 545},
        {64, 64, 37, 37, {10, 132, 1, 1}, 27},        {777, 50, 57, 57, {275, 67, 1, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const Layout l = layout(c.width, c.height, 262, c.paneTop, c.toolbar);
        EXPECT_EQ(l.canvas, c.canvas);
        EXPECT_EQ(l.paneHeight, c.paneHeight);
    }
}

// Only "Objekt löschen" and the four layer items follow the selection; saving and the inserts
// are never touched.
TEST(TemplateEditorLayout, SelectionEnablesDeleteAndLayerItemsOnly) {
    for (int tag : {TagDelete, TagForward, TagBackward, TagFront, TagBack}) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(enabledAfterSelection(tag, true), std::optional<bool>(true));
        EXPECT_EQ(enabledAfterSelection(tag, false), std::optional<bool>(false));
    }
    for (int tag : {1, 10, 11, 12, 13, 14, 15, 0}) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(enabledAfterSelection(tag, true), std::nullopt);
        EXPECT_EQ(enabledAfterSelection(tag, false), std::nullopt);
    }
}

TEST(TemplateEditorLayout, ClosingAnswers) {
    EXPECT_EQ(closeAnswer(0), CloseAnswer::Save);
    EXPECT_EQ(closeAnswer(1), CloseAnswer::KeepOpen);
    EXPECT_EQ(closeAnswer(2), CloseAnswer::Discard);
    EXPECT_EQ(closeAnswer(-1), CloseAnswer::Discard);
}

// Every insert: class, box, and the values set besides it; everything else keeps the class's
// defaults (no fill, left and top alignment, the next-strophe preview on).
TEST(TemplateEditorInserts, ObjectsWithTheirGeometryAndDefaults) {
    struct Case {
        const char* what;
        std::function<std::shared_ptr<cSObject>()> make;
        std::function<bool(cSObject*)> isClass;
        double x, y, w, h;
    };
    const QString font = QStringLiteral("Verdana");
    const QList<Case> cases = {
        {"line", [&] { return newObject(TagLine, font); },
         [](cSObject* o) { return dynamic_cast<cSDrawLine*>(o) != nullptr; }, 10, 20, 20, 30},
        {"rectangle", [&] { return newObject(TagRect, font); },
         [](cSObject* o) { return dynamic_cast<csDrawRect*>(o) != nullptr; }, 10, 20, 20, 30},
        {"oval", [&] { return newObject(TagOval, font); },
         [](cSObject* o) { return dynamic_cast<csDrawOval*>(o) != nullptr; }, 10, 20, 20, 30},
        {"text", [&] { return newObject(TagText, font); },
         [](cSObject* o) { return dynamic_cast<cSText*>(o) != nullptr; }, 10, 20, 50, 20},
        {"copyright", [&] { return newVariable(QStringLiteral("Variable : Copyright"), font); },
         [](cSObject* o) { return dynamic_cast<cSCopyright*>(o) != nullptr; }, 3, 88, 94, 9},
        {"title", [&] { return newVariable(QStringLiteral("Variable : Titel"), font); },
         [](cSObject* o) { return dynamic_cast<cSTitle*>(o) != nullptr; }, 3, 3, 78, 9},
        {"source", [&] { return newVariable(QStringLiteral("Variable : Quelle"), font); },
         [](cSObject* o) { return dynamic_cast<cSBook*>(o) != nullptr; }, 81, 3, 16, 9},
        {"content", [&] { return newVariable(QStringLiteral("Variable : Inhalt"), font); },
         [](cSObject* o) { return dynamic_cast<cSVorlContent*>(o) != nullptr; }, 3, 15, 94, 73},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::shared_ptr<cSObject> o = c.make();
        ASSERT_TRUE(o);
        EXPECT_TRUE(c.isClass(o.get()));
        EXPECT_EQ(o->x, c.x);
        EXPECT_EQ(o->y, c.y);
        EXPECT_EQ(o->width(), c.w);
        EXPECT_EQ(o->height(), c.h);
        if (auto* shape = dynamic_cast<cSDrawObject*>(o.get())) {
            EXPECT_EQ(shape->colorLine, QColor(0x88, 0x88, 0x88));
            EXPECT_EQ(shape->linethickness, 2);
            EXPECT_FALSE(shape->fill);
            EXPECT_EQ(shape->rundeecken, 0);
        }
        if (auto* text = dynamic_cast<cSOneStyleText*>(o.get())) {
            EXPECT_EQ(text->font, font);
            EXPECT_EQ(text->farbe, QColor(0xFF, 0xFF, 0xFF));
            EXPECT_TRUE(text->VorschauAktiv);
            EXPECT_FALSE(text->dontUseAutoSize);
            EXPECT_EQ(text->rahmen, 0);
        }
    }
}

// The values that differ between the text objects, as a table: size, bold, italic, horizontal
// and vertical alignment.
TEST(TemplateEditorInserts, TextStyles) {
    struct Case {
        const char* caption; // "" for the free text
        qint32 size;
        bool bold, italic;
        qint32 ausrichtung, vertikal;
    };
    const QList<Case> cases = {
        {"", 32, false, false, 0, 0},
        {"Variable : Copyright", 18, false, true, 0, 3},
        {"Variable : Titel", 50, true, false, 0, 0},
        {"Variable : Quelle", 18, false, false, 2, 0},
        {"Variable : Inhalt", 50, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const QString caption = QString::fromUtf8(c.caption);
        const auto o = caption.isEmpty() ? newObject(TagText, QStringLiteral("Arial"))
                                         : newVariable(caption, QStringLiteral("Arial"));
        auto* text = dynamic_cast<cSOneStyleText*>(o.get());
        ASSERT_TRUE(text);
        EXPECT_EQ(text->size, c.size);
        EXPECT_EQ(text->bold, c.bold);
        EXPECT_EQ(text->italic, c.italic);
        EXPECT_EQ(text->ausrichtung, c.ausrichtung);
        EXPECT_EQ(text->vertikaleAusrichtung, c.vertikal);
    }
    const auto text = std::dynamic_pointer_cast<cSText>(newObject(TagText, QString()));
    EXPECT_EQ(text->text(), QStringLiteral("Text"));
    EXPECT_EQ(text->font, QString());
    const auto copyright = std::dynamic_pointer_cast<cSCopyright>(
        newVariable(QStringLiteral("Variable : Copyright"), QString()));
    EXPECT_EQ(copyright->einblendezeit, 5);
    const auto source = std::dynamic_pointer_cast<cSBook>(
        newVariable(QStringLiteral("Variable : Quelle"), QString()));
    EXPECT_EQ(source->einblendezeit, -1);
    EXPECT_EQ(source->welcheBuecher, 0);
    EXPECT_FALSE(source->UseBookList);
    const auto title = std::dynamic_pointer_cast<cSTitle>(
        newVariable(QStringLiteral("Variable : Titel"), QString()));
    EXPECT_FALSE(title->alleTitel);
}

// The menu row is read from the caption after the first colon; a dismissed menu leaves the
// button's own text, which inserts nothing, as do the other tags.
TEST(TemplateEditorInserts, WhatInsertsNothing) {
    for (const char* caption :
         {"Variable", "Variable : ", "Variable : Bild", "Variable - Inhalt", ""}) {
        SCOPED_TRACE(caption);
        EXPECT_FALSE(newVariable(QString::fromUtf8(caption), QString()));
    }
    EXPECT_TRUE(dynamic_cast<cSVorlContent*>(
        newVariable(QStringLiteral("Variable :  Inhalt  "), QString()).get()));
    for (int tag : {1, 14, 15, 21, 30, 99})
        EXPECT_FALSE(newObject(tag, QString())) << tag;
}

// A template warns whenever it lacks a content box; an item only while its editor offers the
// variables (not for the logo rare or an empty rare).
TEST(TemplateEditorSaving, ContentWarning) {
    cSVorlage none;
    none.appendObject(std::make_shared<cSTitle>());
    cSVorlage behindOthers;
    behindOthers.appendObject(std::make_shared<cSTitle>());
    behindOthers.appendObject(std::make_shared<cSVorlContent>());
    behindOthers.appendObject(box(1));
    cSVorlage empty;
    EXPECT_TRUE(warnsMissingContent(none, true));
    EXPECT_TRUE(warnsMissingContent(empty, true));
    EXPECT_FALSE(warnsMissingContent(behindOthers, true));
    EXPECT_FALSE(warnsMissingContent(none, false));

    cShowItem logo;
    EXPECT_FALSE(offersVariables(logo));
    cShowItem song;
    song.objects.append(std::make_shared<cSText>());
    EXPECT_TRUE(offersVariables(song));
    song.Layout = std::make_shared<cSVorlage>();
    EXPECT_TRUE(warnsMissingContent(song, offersVariables(song)));
    song.Layout->appendObject(std::make_shared<cSVorlContent>());
    EXPECT_FALSE(warnsMissingContent(song, offersVariables(song)));
}

// The template receives the copy's very background and objects, in order, each once however
// often it is saved; its own settings stay; every item of the show hears of it. Afterwards a
// change to an object acts on the show at once, a new object only with the next save.
TEST(TemplateEditorSaving, TemplateTakesTheWorkingCopysInstances) {
    cShow show;
    show.vorl->appendObject(box(1));
    show.vorl->StdLeereFolie = 2;
    show.vorl->xmladd = {QStringLiteral("<kept/>")};
    auto item = std::make_shared<cShowItem>();
    show.items_append(item);
    Recorder recorder;
    item->AktuaNotificationAdd(&recorder);

    const cSVorlagePtr working = show.vorl->copy();
    working->appendObject(std::make_shared<cSVorlContent>());
    working->back->c = QColor(0x10, 0x20, 0x30);
    for (int save = 0; save < 2; ++save) {
        SCOPED_TRACE(save);
        handBack(show, *working);
        EXPECT_EQ(show.vorl->objects, working->objects);
        EXPECT_EQ(show.vorl->back, working->back);
        EXPECT_EQ(show.vorl->StdLeereFolie, 2);
        EXPECT_EQ(show.vorl->xmladd, QStringList{QStringLiteral("<kept/>")});
        EXPECT_TRUE(recorder.told.contains(item.get()));
        recorder.told.clear();
    }
    working->objects.first()->x = 42;
    EXPECT_EQ(show.vorl->objects.first()->x, 42);
    working->appendObject(box(3));
    EXPECT_EQ(show.vorl->objects.size(), 2);
}

// An item receives background (also none), its layout's default font and objects; its name,
// note and content stay; an item that lost its layout keeps none.
TEST(TemplateEditorSaving, ItemTakesBackgroundAndLayout) {
    struct Case {
        const char* what;
        bool targetLayout, workingLayout, workingBackground;
    };
    const QList<Case> cases = {
        {"layout and background", true, true, true},
        {"no background", true, true, false},
        {"layout removed meanwhile", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto target = std::make_shared<cShowItem>();
        target->name = QStringLiteral("Lied");
        target->hinweis = QStringLiteral("leise");
        const auto content = std::make_shared<cSText>();
        target->objects.append(content);
        target->Layout = std::make_shared<cSVorlage>();
        target->Layout->appendObject(box(1));
        target->background = std::make_shared<csBackground>();
        Recorder recorder;
        target->AktuaNotificationAdd(&recorder);

        const cShowItemPtr working = target->copy();
        working->Layout->DefaultFont = QStringLiteral("Arial");
        working->Layout->appendObject(box(2));
        if (!c.workingBackground)
            working->background.reset();
        if (!c.targetLayout)
            target->Layout.reset();

        handBack(*target, *working);
        handBack(*target, *working);
        EXPECT_EQ(target->background, working->background);
        if (c.targetLayout) {
            EXPECT_EQ(target->Layout->objects, working->Layout->objects);
            EXPECT_EQ(target->Layout->DefaultFont, QStringLiteral("Arial"));
        } else {
            EXPECT_FALSE(target->Layout);
        }
        EXPECT_EQ(target->objects, QList<std::shared_ptr<cSObject>>{content});
        EXPECT_EQ(target->name, QStringLiteral("Lied"));
        EXPECT_EQ(target->hinweis, QStringLiteral("leise"));
        EXPECT_TRUE(recorder.told.contains(target.get()));
    }
}
