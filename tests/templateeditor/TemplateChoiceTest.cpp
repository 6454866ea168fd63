/*
 * Checks the logic behind the template chooser without its window: building a built-in template,
 * remembering the choice in the preferences, reading it back as a preset, listing the template
 * files, and carrying out OK. Several tests run a table of cases through one call and compare the
 * outcome. The OK tests add a recording pane and a fake show window, so that the refreshes and
 * timer starts can be checked along with the show itself. Preferences and dialogs are shared by
 * the whole process, so the tables that depend on them set them anew for each case.
 */
#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

#include "prefs/prefs.h"
#include "shell/AppState.h"
#include "shell/FontFamilies.h"
#include "show/ShowWriter.h"
#include "show/TemplateChooser.h"
#include "slides/cSBook.h"
#include "slides/cSCopyright.h"
#include "slides/cSPicture.h"
#include "slides/cSText.h"
#include "slides/cSTitle.h"
#include "slides/cSVorlContent.h"
#include "slides/csBackground.h"
#include "support/FakeDialogs.h"
#include "support/FakeShowWindows.h"
#include "support/TestSupport.h"
#include "templateeditor/TemplateChoice.h"

using namespace TemplateChoice;

namespace {

// The messages are compared word for word with what the fake dialogs recorded, so a change of
// wording in the program has to be repeated here.
const QString kNoFile = QStringLiteral("Bitte wählen Sie eine Datei in der Liste aus oder öffnen "
                                       "Sie eine bestehende Präsentation.");
const QString kNoTemplate = QStringLiteral(
    "Die Präsentation konnte nicht geöffnet werden; die Vorlage wurde nicht übernommen.");
const QString kNoLogo = QStringLiteral(
    "Die Präsentation konnte nicht geöffnet werden; die Logofolie wurde nicht übernommen.");
const QString kStandardHasNoLogo =
    QStringLiteral("Diese Vorlagen enthalten keine Logofolie. Bitte öffnen Sie eine Vorlage oder "
                   "Datei, die eine Logofolie enthält.");

// Writes down each refresh asked of the settings pane in the order it comes. Tests compare the
// whole list, so an extra call or a swapped pair fails just as a missing one does.
class RecordingPane : public QObject, public TemplateChooserPane {
public:
    QStringList calls;
    void aktuaVorlage() override { calls << "aktuaVorlage"; }
    void aktuaShowItem() override { calls << "aktuaShowItem"; }
    void aktuaLogoFolie() override { calls << "aktuaLogoFolie"; }
    void aktuaValue(bool a, bool b, bool c) override {
        // The three flags become digits: aktuaValue(true, false, false) is recorded as "aktuaValue
        // 100".
        calls << QStringLiteral("aktuaValue %1%2%3").arg(int(a)).arg(int(b)).arg(int(c));
    }
};

// The home folder is made once per test program, not per test, so a file written by one test is
// still there for the next: use a different name where that matters.
QString home(const QString& name) {
    return QDir(TestSupport::homeDir()).filePath(name);
}

// One string serves as the item's name and as the text of an object in it; the tests recognise the
// item by its name afterwards.
cShowItemPtr textItem(const QString& name) {
    auto item = std::make_shared<cShowItem>();
    item->name = name;
    auto text = std::make_shared<cSText>();
    text->text(name);
    item->objects << text;
    return item;
}

// A show file with a template of kind 3 in "DejaVu Serif" over a red background, two items,
// the options set and, when asked, a logo rare.
QString writeShow(const QString& name, bool withLogo) {
    cShow show;
    // Font, background colour and options differ from those OkFixture gives its own show and item,
    // so a test can tell what came out of the file.
    show.vorl->openCLStandardVorlage(3, QStringLiteral("DejaVu Serif"));
    show.vorl->back->c = QColor(200, 0, 0);
    show.items_append(textItem("Datei 1"));
    show.items_append(textItem("Datei 2"));
    show.autocontinue = true;
    show.maussteuerung = true;
    show.preferedMonitor = 1;
    if (withLogo) {
        show.logofolie = textItem("Logo aus Datei");
        show.logofolie->Layout = std::make_shared<cSVorlage>();
    }
    const QString path = home(name);
    TestSupport::writeFile(path, ShowWriter::text(show, path).toUtf8());
    return path;
}

// The first cast that fits names the object, so a class derived from another one in this chain has
// to be tried before it. "other" stands in no expected list, so an unknown object makes the
// comparison fail.
QStringList classesOf(const cSVorlage& v) {
    QStringList out;
    for (const auto& o : v.objects) {
        if (dynamic_cast<cSCopyright*>(o.get()))
            out << "copyright";
        else if (dynamic_cast<cSTitle*>(o.get()))
            out << "title";
        else if (dynamic_cast<cSBook*>(o.get()))
            out << "book";
        else if (dynamic_cast<cSVorlContent*>(o.get()))
            out << "content";
        else
            out << "other";
    }
    return out;
}

// Per area: name size fixed outline preview, e.g. "content 80 fixed 2 preview".
QStringList areas(const cSVorlage& v) {
    QStringList out;
    // classesOf adds exactly one name per object, so names[i] belongs to objects[i].
    const QStringList names = classesOf(v);
    for (int i = 0; i < v.objects.size(); ++i) {
        // Meant for templates whose objects are all cSOneStyleText: the result of the cast is used
        // as it is.
        auto* t = dynamic_cast<cSOneStyleText*>(v.objects[i].get());
        out << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(names[i])
                   .arg(t->size)
                   .arg(t->dontUseAutoSize ? "fixed" : "auto")
                   .arg(t->rahmen)
                   .arg(t->VorschauAktiv ? "preview" : "-");
    }
    return out;
}

} // namespace

TEST(TemplateChoiceBuild, TheKindAndTheFontControlsReachEveryArea) {
    struct Case {
        qint32 kind;
        QString size;
        bool autoSize;
        qint32 outline;
        bool preview;
        QStringList expected;
    };
    const QList<Case> cases = {
        {1, "80", false, 2, true, {"content 80 fixed 2 preview"}},
        {2, "50", true, 0, false, {"copyright 18 auto 0 -", "content 50 auto 0 -"}},
        {3,
         "12",
         true,
         1,
         true,
         {"copyright 18 auto 1 preview", "title 12 auto 1 preview", "content 12 auto 1 preview"}},
        // The copyright and book lines keep their size but take the rest.
        {4,
         "36",
         false,
         2,
         false,
         {"copyright 18 fixed 2 -", "title 36 fixed 2 -", "book 18 fixed 2 -",
          "content 36 fixed 2 -"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TemplateChoiceState s;
        s.selectForShow = true;
        s.sd = std::make_shared<cShow>();
        // The template starts with an object already in it. If building only added to the old
        // objects, the result would hold one more than expected.
        s.sd->vorl->appendObject(std::make_shared<cSText>());
        s.kind = c.kind;
        s.font = "DejaVu Sans";
        s.fontSize = c.size;
        s.autoSize = c.autoSize;
        s.outline = c.outline;
        s.preview = c.preview;
        LadeStandardVorlagen(s);
        EXPECT_EQ(areas(*s.sd->vorl), c.expected);
        EXPECT_EQ(s.sd->vorl->DefaultFont, "DejaVu Sans");
    }
}

// The mode flag picks the target: the item's Layout, the show's vorl, or nothing for the logo
// rare. In the first two parts the target is null at the start, so passing proves that the
// template was made as well as filled.
TEST(TemplateChoiceBuild, FindsOrMakesTheTargetOfItsModeOnly) {
    // Item mode: an item without a layout gets one.
    TemplateChoiceState item;
    item.selectForShowItem = true;
    item.si = std::make_shared<cShowItem>();
    item.kind = 1;
    LadeStandardVorlagen(item);
    ASSERT_TRUE(item.si->Layout);
    EXPECT_EQ(classesOf(*item.si->Layout), QStringList{"content"});

    // Show mode on a show without a template.
    TemplateChoiceState show;
    show.selectForShow = true;
    show.sd = std::make_shared<cShow>();
    show.sd->vorl = nullptr;
    show.kind = 4;
    show.font.clear();
    LadeStandardVorlagen(show);
    ASSERT_TRUE(show.sd->vorl);
    // The order counts too, since the lists are compared entry by entry.
    EXPECT_EQ(classesOf(*show.sd->vorl), (QStringList{"copyright", "title", "book", "content"}));
    // No font chosen: the template and its areas fall back to Verdana, never an empty name.
    EXPECT_EQ(show.sd->vorl->DefaultFont, "Verdana");
    EXPECT_EQ(dynamic_cast<cSOneStyleText*>(show.sd->vorl->objects[0].get())->font, "Verdana");

    // Logo-rare mode builds nothing, not even into the show's template.
    TemplateChoiceState logo;
    logo.selectForLogoFolie = true;
    logo.sd = std::make_shared<cShow>();
    LadeStandardVorlagen(logo);
    EXPECT_EQ(logo.sd->vorl->ubdObject(), -1);
}

// The open page decides which preferences are written: page 0 the kind and the font controls, page
// 1 the part about files. Every case starts from the same old values, so what a page must leave
// alone shows up as "Alt", 20 or "alt.chsw" in the expected columns.
TEST(TemplateChoiceRemember, EachPageWritesItsOwnPartOfTheChoice) {
    struct Case {
        const char* name;
        std::function<void(TemplateChoiceState&)> set;
        // The remembered type: 0 for a built-in template, 1 for a row of the list, 2 for another
        // show file.
        qint32 type;
        qint32 kind;
        QString font;
        qint32 size;
        bool inhalt;
        QString fileName;
        QString ext;
    };
    const QString other = home("anders.chsw");
    const QList<Case> cases = {
        {"Standard writes kind and font controls, keeps the file part",
         [](TemplateChoiceState& s) {
             s.panel = 0;
             s.kind = 4;
             s.font = "DejaVu Serif";
             s.fontSize = "36";
             s.autoSize = false;
             s.outline = 2;
             s.preview = false;
             // Set on purpose: the tick belongs to the other page, so the preference must still be
             // false afterwards.
             s.inhalt = true;
         },
         0, 4, "DejaVu Serif", 36, false, "alt.chsw", "/alt/anders.chsw"},
        {"a list row: its file name, no other file",
         [](TemplateChoiceState& s) {
             s.panel = 1;
             // A chosen row wins over importfile: both are set here, yet the type is 1 and the
             // path of the other file is emptied.
             s.listRow = 1;
             s.listFileName = "b.chsw";
             s.importfile = "/v/b.chsw";
             s.inhalt = true;
         },
         1, 3, "Alt", 20, true, "b.chsw", ""},
        {"no row and no file: the built-in choice remembered before applies",
         [](TemplateChoiceState& s) {
             // The type does change here, from the 1 set before the case to 0, while both file
             // names stay as they were.
             s.panel = 1;
             s.inhalt = false;
         },
         0, 3, "Alt", 20, false, "alt.chsw", "/alt/anders.chsw"},
        {"another show file: the file, the list's name kept",
         [&](TemplateChoiceState& s) {
             s.panel = 1;
             // With no row chosen, the path alone makes this type 2.
             s.importfile = other;
             s.inhalt = true;
         },
         2, 3, "Alt", 20, true, "alt.chsw", other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, because the call under test writes these same preferences and
        // the next case would otherwise start from its results.
        prefs::Vorlage_Show_Type = 1;
        prefs::Vorlage_Show_clDefaultType = 3;
        prefs::Vorlage_Show_DefaultFont = "Alt";
        prefs::Vorlage_Show_DefaultFontSize = 20;
        prefs::Vorlage_Show_DefaultAutoSize = true;
        prefs::Vorlage_Show_DefaultFontOutline = 0;
        prefs::Vorlage_Show_PreviewVisible = true;
        prefs::Vorlage_Show_importInhalt = false;
        prefs::Vorlage_Show_Filename = "alt.chsw";
        prefs::Vorlage_Show_extFolderItem = "/alt/anders.chsw";
        TemplateChoiceState s;
        c.set(s);
        uebernehmeVorlagenEinstellungen(s);
        EXPECT_EQ(prefs::Vorlage_Show_Type, c.type);
        EXPECT_EQ(prefs::Vorlage_Show_clDefaultType, c.kind);
        EXPECT_EQ(prefs::Vorlage_Show_DefaultFont, c.font);
        EXPECT_EQ(prefs::Vorlage_Show_DefaultFontSize, c.size);
        EXPECT_EQ(prefs::Vorlage_Show_importInhalt, c.inhalt);
        EXPECT_EQ(prefs::Vorlage_Show_Filename, c.fileName);
        EXPECT_EQ(prefs::Vorlage_Show_extFolderItem, c.ext);
        // The old values are true, 0 and true, and the one case on page 0 sets false, 2 and false.
        // The page alone therefore gives the expected value of all three, without further columns
        // in the table.
        const bool standardPage = s.panel == 0;
        EXPECT_EQ(prefs::Vorlage_Show_DefaultAutoSize, !standardPage);
        EXPECT_EQ(prefs::Vorlage_Show_DefaultFontOutline, standardPage ? 2 : 0);
        EXPECT_EQ(prefs::Vorlage_Show_PreviewVisible, !standardPage);
    }
}

// Checks how remembered preferences become rows and flags for the chooser. Each case changes a few
// of them and looks only at the fields they bear on. Remembered values can be out of date or
// damaged, so many cases pin the fallback: kind 2, outline 0, size 50, or the first row of the
// list.
TEST(TemplateChoicePreset, ReadsTheRememberedChoice) {
    // fontRow is a position in this list, so the default font, Verdana, gives row 2.
    const QStringList fonts = {"DejaVu Sans", "DejaVu Serif", "Verdana"};
    // The second name has a capital letter, so that looking for "b.chsw" finds row 1 only when
    // case is ignored.
    const QList<TemplateRow> rows = {{"a.chsw", "a.chsw"}, {"B.chsw", "B.chsw"}};
    const QString other = writeShow("anders.chsw", false);
    struct Case {
        const char* name;
        std::function<void()> set;
        std::function<void(const Preset&)> check;
    };
    const QList<Case> cases = {
        {"defaults", [] {},
         [](const Preset& p) {
             EXPECT_EQ(p.kind, 2);
             EXPECT_EQ(p.fontRow, 2);
             // The size is checked by its text and not by its row, so the list of sizes may grow
             // without breaking this. A row outside the list gives an empty text and fails the
             // check.
             EXPECT_EQ(fontSizes().value(p.sizeRow), "50");
             EXPECT_TRUE(p.autoSize);
             EXPECT_EQ(p.outline, 0);
             EXPECT_TRUE(p.preview);
             EXPECT_FALSE(p.inhalt);
             EXPECT_EQ(p.panel, 0);
             EXPECT_EQ(p.list, Preset::List::KeepFirstRow);
         }},
        {"kinds 1, 3, 4 as remembered, others give 2",
         [] { prefs::Vorlage_Show_clDefaultType = 4; },
         [](const Preset& p) { EXPECT_EQ(p.kind, 4); }},
        {"kind out of range", [] { prefs::Vorlage_Show_clDefaultType = 7; },
         [](const Preset& p) { EXPECT_EQ(p.kind, 2); }},
        {"font found without regard to case, size found by value",
         [] {
             prefs::Vorlage_Show_DefaultFont = "dejavu serif";
             prefs::Vorlage_Show_DefaultFontSize = 36;
         },
         [](const Preset& p) {
             EXPECT_EQ(p.fontRow, 1);
             EXPECT_EQ(fontSizes().value(p.sizeRow), "36");
         }},
        {"font not installed: the row of the family it is drawn with, if listed; size not a "
         "row",
         [] {
             prefs::Vorlage_Show_DefaultFont = "Helvetica";
             prefs::Vorlage_Show_DefaultFontSize = 13;
         },
         [fonts](const Preset& p) {
             // Which family stands in for Helvetica depends on the fonts of the machine, so the
             // expected row is worked out here. It is -1 when that family is not in the list, and
             // then no font name may be given either.
             EXPECT_EQ(p.fontRow, int(fonts.indexOf(FontFamilies::drawnFamily("Helvetica"))));
             EXPECT_EQ(p.fontName, p.fontRow >= 0 ? QString("Helvetica") : QString());
             // 13 is not among the sizes offered, so the row of 50 is taken.
             EXPECT_EQ(fontSizes().value(p.sizeRow), "50");
         }},
        {"font neither installed nor drawn with a listed family",
         [] { prefs::Vorlage_Show_DefaultFont = ""; },
         [](const Preset& p) {
             // An empty font name gives no row at all; it does not fall back to the row of the
             // default font.
             EXPECT_EQ(p.fontRow, -1);
             EXPECT_TRUE(p.fontName.isEmpty());
         }},
        {"an outline a damaged file holds becomes none",
         [] { prefs::Vorlage_Show_DefaultFontOutline = 5; },
         [](const Preset& p) { EXPECT_EQ(p.outline, 0); }},
        {"negative outline", [] { prefs::Vorlage_Show_DefaultFontOutline = -1; },
         [](const Preset& p) { EXPECT_EQ(p.outline, 0); }},
        {"type 1 finds its row without regard to case",
         [] {
             prefs::Vorlage_Show_Type = 1;
             prefs::Vorlage_Show_Filename = "b.chsw";
         },
         [](const Preset& p) {
             EXPECT_EQ(p.panel, 1);
             EXPECT_EQ(p.list, Preset::List::SelectRow);
             EXPECT_EQ(p.listRow, 1);
         }},
        {"type 1 with a file no longer listed keeps the first row",
         [] {
             prefs::Vorlage_Show_Type = 1;
             prefs::Vorlage_Show_Filename = "weg.chsw";
         },
         [](const Preset& p) {
             EXPECT_EQ(p.panel, 1);
             EXPECT_EQ(p.list, Preset::List::KeepFirstRow);
         }},
        {"type 2 with its file",
         [&] {
             prefs::Vorlage_Show_Type = 2;
             prefs::Vorlage_Show_extFolderItem = other;
         },
         [&](const Preset& p) {
             EXPECT_EQ(p.panel, 1);
             // The file is not one of the list's rows, so no row may stay selected beside it.
             EXPECT_EQ(p.list, Preset::List::Deselect);
             EXPECT_EQ(p.importfile, other);
         }},
        {"type 2 whose file is gone",
         [] {
             prefs::Vorlage_Show_Type = 2;
             prefs::Vorlage_Show_extFolderItem = home("weg.chsw");
         },
         [](const Preset& p) {
             // The list is deselected just as when the file exists; only the path is dropped.
             EXPECT_EQ(p.list, Preset::List::Deselect);
             EXPECT_EQ(p.importfile, "");
         }},
        {"unknown type", [] { prefs::Vorlage_Show_Type = 9; },
         [](const Preset& p) { EXPECT_EQ(p.panel, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same two steps that run before every test. Here they keep a preference set by one
        // case from reaching the next.
        prefs::resetToInitial();
        prefs::setDefaults();
        c.set();
        c.check(preset(fonts, rows));
    }
}

// First the listing: every visible entry counts, folders and files of other kinds too, and hidden
// ones are left out. Then rowFile, which looks at the folder again for the name it is given,
// because the list may be older than the folder's present state.
TEST(TemplateChoiceList, VisibleEntriesOfTheTemplatesFolderAndTheFileARowStandsFor) {
    const QString folder = home("Liste");
    QDir().mkpath(folder + "/Unterordner");
    TestSupport::writeFile(folder + "/a.chsw", "x");
    TestSupport::writeFile(folder + "/.b.chsw", "x");
    TestSupport::writeFile(folder + "/Notizen.txt", "x");

    QStringList names;
    for (const TemplateRow& r : templateRows(folder)) {
        EXPECT_EQ(r.display, r.fileName);
        names << r.fileName;
    }
    // The order ignores case; otherwise the names with capitals would come before "a.chsw".
    EXPECT_EQ(names, (QStringList{"a.chsw", "Notizen.txt", "Unterordner"}));
    // For QDir an empty path means the current folder, so this case has to be caught or the list
    // would show whatever lies there.
    EXPECT_TRUE(templateRows(QString()).isEmpty());
    EXPECT_TRUE(templateRows(home("gibtsnicht")).isEmpty());

    struct Case {
        QString name;
        QString importfile;
        QString label;
    };
    const QList<Case> cases = {
        {"a.chsw", folder + "/a.chsw", "a.chsw"},
        {"Unterordner", folder + "/Unterordner", "Unterordner"},
        {"", "", "-"},
        // Vanished since the list was filled, hidden, or a name reaching outside.
        {"weg.chsw", "", "-"},
        {".b.chsw", "", "-"},
        {"../Liste/a.chsw", "", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // A refused name gives no path and the label "-". The hidden file and "../Liste/a.chsw"
        // both exist on disk, so these two are refused for the name itself and not because nothing
        // was found.
        const ChosenFile f = rowFile(folder, c.name);
        EXPECT_EQ(f.importfile, c.importfile);
        EXPECT_EQ(f.label, c.label);
    }
}

// ---- OK ----

namespace {

// A show with one item, a template of kind 1 and a logo rare, in a recording window with a
// recording pane; the state is opened in one mode.
struct OkFixture {
    RecordingPane pane;
    FakeShowWindow window;
    cShowPtr show = std::make_shared<cShow>();
    cShowItemPtr item = textItem("Eigenes");
    cShowItemPtr logo = textItem("Logo");
    // The show's template at the start. Comparing it with show->vorl compares pointers and so
    // tells whether the template was replaced.
    cSVorlagePtr templ;
    TemplateChoiceState s;

    // The item starts with a blue background holding a picture and without a layout, so any change
    // to either can be seen. The state starts on the Standard page with kind 4 in "DejaVu Serif",
    // unlike the show's own kind 1 in "DejaVu Sans".
    OkFixture() {
        show->vorl->openCLStandardVorlage(1, "DejaVu Sans");
        templ = show->vorl;
        show->items_append(item);
        show->logofolie = logo;
        show->maussteuerung = false;
        auto back = std::make_shared<csBackground>();
        back->c = QColor(0, 0, 200);
        back->pic = std::make_shared<cSPicture>();
        item->background = back;
        // The state points into this fixture, so it may be used only as long as the fixture lives.
        s.edip = &pane;
        s.panel = 0;
        s.kind = 4;
        s.font = "DejaVu Serif";
    }
    // Call one of the three mode methods once per fixture: each sets its own flag and none clears
    // the flags of the others. cv is null in this mode, since the item has no layout yet.
    void itemMode() {
        s.selectForShowItem = true;
        s.si = item;
        s.cv = item->Layout;
        s.inhalt = false;
    }
    // inhalt keeps its initial value here; a test that wants the file's items as well sets it
    // itself.
    void showMode() {
        s.selectForShow = true;
        s.sd = show;
        s.sbwin = &window;
        s.cv = show->vorl;
    }
    void logoMode() {
        s.selectForLogoFolie = true;
        s.sd = show;
        s.sbwin = &window;
        // The show's template is needed even though only the logo rare changes: without it OK
        // refuses with a beep.
        s.cv = show->vorl;
        s.inhalt = false;
    }
    QStringList itemNames() const {
        QStringList out;
        for (const auto& i : show->int_items)
            out << i->name;
        return out;
    }
};

} // namespace

// Presses OK on the Standard page in each of the three modes. Each part checks the one thing that
// mode changes, the refreshes that follow, and that everything else in the show is still the same
// object as before.
TEST(TemplateChoiceOk, StandardPageGivesTheTargetANewBuiltInTemplate) {
    {
        SCOPED_TRACE("item: own layout over plain black, also when it had a picture");
        OkFixture f;
        f.itemMode();
        const OkResult r = pbOK(f.s);
        EXPECT_TRUE(r.close);
        ASSERT_TRUE(f.item->Layout);
        // The state must follow to the new template; cv was null before.
        EXPECT_EQ(f.s.cv, f.item->Layout);
        EXPECT_EQ(classesOf(*f.item->Layout),
                  (QStringList{"copyright", "title", "book", "content"}));
        // The background was blue with a picture, so both checks fail if OK leaves the old one in
        // place.
        EXPECT_EQ(f.item->background->c, QColor(0, 0, 0));
        EXPECT_FALSE(f.item->background->pic);
        EXPECT_EQ(f.show->vorl, f.templ);
        EXPECT_EQ(f.pane.calls, (QStringList{"aktuaShowItem", "aktuaValue 100"}));
        EXPECT_TRUE(FakeDialogs::instance().messages.isEmpty());

        // An item without background gets a black one.
        OkFixture bare;
        bare.itemMode();
        bare.item->background = nullptr;
        EXPECT_TRUE(pbOK(bare.s).close);
        ASSERT_TRUE(bare.item->background);
        EXPECT_EQ(bare.item->background->c, QColor(0, 0, 0));
    }
    {
        SCOPED_TRACE("show: only the template is new");
        OkFixture f;
        f.showMode();
        EXPECT_TRUE(pbOK(f.s).close);
        // A new object is wanted, not the old one filled anew.
        EXPECT_NE(f.show->vorl, f.templ);
        EXPECT_EQ(f.s.cv, f.show->vorl);
        EXPECT_EQ(classesOf(*f.show->vorl), (QStringList{"copyright", "title", "book", "content"}));
        EXPECT_EQ(f.itemNames(), QStringList{"Eigenes"});
        EXPECT_EQ(f.show->logofolie, f.logo);
        EXPECT_FALSE(f.item->Layout);
        EXPECT_EQ(f.window.listRefreshes, QList<int>{-1});
        EXPECT_EQ(f.pane.calls, (QStringList{"aktuaVorlage", "aktuaValue 100"}));
        // The timer belongs to new shows, and newShow is not set here.
        EXPECT_EQ(f.window.timerStarts, 0);
    }
    {
        SCOPED_TRACE("logo rare: a note, then the chooser closes with the logo rare unchanged");
        OkFixture f;
        f.logoMode();
        // Asks to fix the choice as the standard as well, which the checks on the preferences
        // below show is not done in this mode.
        f.s.standard = true;
        EXPECT_TRUE(pbOK(f.s).close);
        EXPECT_EQ(FakeDialogs::instance().messages, QStringList{kStandardHasNoLogo});
        EXPECT_EQ(f.show->logofolie, f.logo);
        EXPECT_EQ(f.show->vorl, f.templ);
        // The pane is refreshed although the logo rare stayed the same.
        EXPECT_EQ(f.pane.calls, (QStringList{"aktuaLogoFolie", "aktuaValue 100"}));
        // Not fixed as the standard, but remembered as the preset.
        EXPECT_FALSE(prefs::Vorlage_Show_Use);
        EXPECT_EQ(prefs::Vorlage_Show_clDefaultType, 4);
    }
}

// Takes one file in each of the three modes. It holds a template, items, options and a logo rare,
// so each part can check that its mode takes what it should and leaves the rest of the file alone.
TEST(TemplateChoiceOk, OwnPageTakesTheChosenFile) {
    const QString file = writeShow("Vorlage.chsw", true);
    {
        SCOPED_TRACE("item: the file's template and its background, no items");
        OkFixture f;
        f.itemMode();
        f.s.panel = 1;
        f.s.importfile = file;
        EXPECT_TRUE(pbOK(f.s).close);
        ASSERT_TRUE(f.item->Layout);
        EXPECT_EQ(f.item->Layout->DefaultFont, "DejaVu Serif");
        // The item shares the background object of its new layout; this compares pointers, so an
        // equal copy would fail.
        EXPECT_EQ(f.item->background, f.item->Layout->back);
        EXPECT_EQ(f.item->background->c, QColor(200, 0, 0));
        EXPECT_EQ(f.itemNames(), QStringList{"Eigenes"});
        EXPECT_EQ(f.show->logofolie, f.logo);
        EXPECT_EQ(f.pane.calls, (QStringList{"aktuaShowItem", "aktuaValue 100"}));
    }
    {
        SCOPED_TRACE("show with content: the file's items follow the show's own");
        OkFixture f;
        f.showMode();
        f.s.panel = 1;
        f.s.importfile = file;
        f.s.inhalt = true;
        // Both the show and the file have a logo rare, so OK asks which one to keep. The answer
        // has to be waiting before pbOK runs.
        FakeDialogs::instance().answerNext(1); // keep the show's logo rare
        EXPECT_TRUE(pbOK(f.s).close);
        EXPECT_EQ(f.show->vorl->DefaultFont, "DejaVu Serif");
        EXPECT_EQ(f.itemNames(), (QStringList{"Eigenes", "Datei 1", "Datei 2"}));
        // The fixture switched this off, so true can only come from the file.
        EXPECT_TRUE(f.show->maussteuerung);
        EXPECT_EQ(f.show->preferedMonitor, 1);
        EXPECT_EQ(f.show->logofolie, f.logo);
        EXPECT_EQ(f.window.listRefreshes, QList<int>{-1});
        EXPECT_EQ(f.pane.calls, (QStringList{"aktuaVorlage", "aktuaValue 100"}));
    }
    {
        SCOPED_TRACE("logo rare: the file's logo rare replaces the show's without a question");
        // The dialogs still hold the question from the part above; without clearing, the check for
        // no questions would fail.
        FakeDialogs::instance().clear();
        OkFixture f;
        f.logoMode();
        f.s.panel = 1;
        f.s.importfile = file;
        EXPECT_TRUE(pbOK(f.s).close);
        ASSERT_TRUE(f.show->logofolie);
        EXPECT_EQ(f.show->logofolie->name, "Logo aus Datei");
        EXPECT_TRUE(FakeDialogs::instance().questions.isEmpty());
        EXPECT_EQ(f.show->vorl, f.templ);
        EXPECT_EQ(f.itemNames(), QStringList{"Eigenes"});
        EXPECT_EQ(f.pane.calls, (QStringList{"aktuaLogoFolie", "aktuaValue 100"}));
    }
}

// Every refusal reports, leaves the target as it was and keeps the chooser open; while no
// standard is fixed the dialog state is remembered all the same.
TEST(TemplateChoiceOk, RefusalsLeaveTheTargetAsItWas) {
    const QString noLogo = writeShow("OhneLogo.chsw", false);
    const QString folder = home("Ordner");
    QDir().mkpath(folder);
    // Written and then removed, so the path is well formed but nothing lies there.
    const QString gone = writeShow("Weg.chsw", true);
    QFile::remove(gone);
    struct Case {
        const char* name;
        // The table holds pointers to the mode methods of OkFixture; std::function calls them on
        // the fixture it is given.
        std::function<void(OkFixture&)> mode;
        QString file;
        QStringList messages;
        bool beep;
    };
    const QList<Case> cases = {
        {"item, no file", &OkFixture::itemMode, "", {kNoFile}, false},
        {"show, no file", &OkFixture::showMode, "", {kNoFile}, false},
        {"logo, no file", &OkFixture::logoMode, "", {kNoFile}, false},
        {"show, file gone", &OkFixture::showMode, gone, {kNoFile}, false},
        {"item, a folder", &OkFixture::itemMode, folder, {kNoTemplate}, false},
        {"show, a folder", &OkFixture::showMode, folder, {kNoTemplate}, false},
        // Only the reader's own report, in the error list.
        {"logo, a folder", &OkFixture::logoMode, folder, {}, false},
        {"logo, a file without logo rare", &OkFixture::logoMode, noLogo, {kNoLogo}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDialogs::instance().clear();
        prefs::Vorlage_Show_Use = false;
        // Starts at 0, so that a remembered type of 2 can only come from this press of OK.
        prefs::Vorlage_Show_Type = 0;
        OkFixture f;
        c.mode(f);
        f.s.panel = 1;
        f.s.importfile = c.file;
        // Ticked in every case, to show that a refused choice is never fixed as the standard.
        f.s.standard = true;
        const OkResult r = pbOK(f.s);
        EXPECT_FALSE(r.close);
        EXPECT_EQ(r.beep, c.beep);
        EXPECT_EQ(FakeDialogs::instance().messages, c.messages);
        EXPECT_EQ(f.show->vorl, f.templ);
        EXPECT_EQ(f.show->logofolie, f.logo);
        EXPECT_EQ(f.itemNames(), QStringList{"Eigenes"});
        EXPECT_FALSE(f.item->Layout);
        EXPECT_EQ(f.item->background->c, QColor(0, 0, 200));
        EXPECT_TRUE(f.pane.calls.isEmpty());
        EXPECT_TRUE(f.window.listRefreshes.isEmpty());
        // Remembered as the preset, not fixed as the standard.
        EXPECT_FALSE(prefs::Vorlage_Show_Use);
        // A path counts as type 2 even when it was refused. Without one nothing was chosen on the
        // page, so the type is 0, as in the third case of TemplateChoiceRemember.
        EXPECT_EQ(prefs::Vorlage_Show_Type, c.file.isEmpty() ? 0 : 2);
    }

    // The logo rare of a show without template: a beep, nothing else.
    OkFixture f;
    f.logoMode();
    f.s.cv = nullptr;
    f.s.panel = 1;
    // The file does hold a logo rare and would be accepted, so the missing template is the only
    // reason left for the refusal.
    f.s.importfile = writeShow("MitLogo.chsw", true);
    FakeDialogs::instance().clear();
    const OkResult r = pbOK(f.s);
    EXPECT_FALSE(r.close);
    EXPECT_TRUE(r.beep);
    EXPECT_TRUE(FakeDialogs::instance().messages.isEmpty());
    EXPECT_EQ(f.show->logofolie, f.logo);
}

// Shows both sides of Vorlage_Show_Use. Ticking the box sets it and stores the choice, and from
// then on an OK without the tick must not change what is stored.
TEST(TemplateChoiceOk, TheChoiceIsRememberedAndFixedAsTheStandardOnRequest) {
    // Fixed as the standard: the next new show takes it without the chooser.
    {
        OkFixture f;
        f.showMode();
        f.s.kind = 4;
        // The state holds the size as text; the preference must come back as the number 36.
        f.s.fontSize = "36";
        f.s.autoSize = false;
        f.s.outline = 2;
        f.s.standard = true;
        ASSERT_TRUE(pbOK(f.s).close);
        EXPECT_TRUE(prefs::Vorlage_Show_Use);
        EXPECT_EQ(prefs::Vorlage_Show_clDefaultType, 4);
        EXPECT_EQ(prefs::Vorlage_Show_DefaultFontSize, 36);
        EXPECT_EQ(prefs::Vorlage_Show_DefaultFontOutline, 2);
        EXPECT_FALSE(prefs::Vorlage_Show_DefaultAutoSize);

        // Counts the calls instead of opening a window, so the test can prove that a new show
        // never asked.
        class NoChooser : public TemplateChooser {
        public:
            int asked = 0;
            void selectNeu(cShow&, ShowPreparationWindow*) override { ++asked; }
            void ShowModal() override {}
        } chooser;
        // Installs the chooser for this block. It is declared after the chooser, so it is gone
        // before the object it refers to.
        TemplateChooser::Scope scope(chooser);
        FakeShowWindow window;
        cShow next;
        next.neu(&window);
        EXPECT_EQ(chooser.asked, 0);
        EXPECT_EQ(classesOf(*next.vorl), (QStringList{"copyright", "title", "book", "content"}));
        // neu starts the timer itself when no chooser comes up.
        EXPECT_EQ(window.timerStarts, 1);
    }
    // With a standard fixed and the box unticked, OK leaves the remembered choice alone.
    {
        prefs::Vorlage_Show_Use = true;
        // The remembered kind is 2 and the one chosen below is 1, so finding 2 afterwards proves
        // that nothing was written.
        prefs::Vorlage_Show_clDefaultType = 2;
        OkFixture f;
        f.itemMode();
        f.s.kind = 1;
        ASSERT_TRUE(pbOK(f.s).close);
        EXPECT_EQ(prefs::Vorlage_Show_clDefaultType, 2);
        EXPECT_TRUE(prefs::Vorlage_Show_Use);
    }
}

// With newShow set, OK fills in the template and starts the timer once in place of refreshing the
// list. In plain show mode it is the other way round: one refresh and no start.
TEST(TemplateChoiceOk, ANewShowGetsItsTemplateAndStartsTheTips) {
    OkFixture f;
    f.showMode();
    f.s.newShow = true;
    f.s.edip = nullptr; // the new show's window may hold no settings pane yet
    f.s.kind = 3;
    ASSERT_TRUE(pbOK(f.s).close);
    EXPECT_EQ(classesOf(*f.show->vorl), (QStringList{"copyright", "title", "content"}));
    EXPECT_EQ(f.window.timerStarts, 1);
    EXPECT_TRUE(f.window.listRefreshes.isEmpty());

    // A refusal starts nothing.
    OkFixture refused;
    refused.showMode();
    refused.s.newShow = true;
    // The other page with neither a row nor a file chosen, which OK refuses.
    refused.s.panel = 1;
    EXPECT_FALSE(pbOK(refused.s).close);
    EXPECT_EQ(refused.window.timerStarts, 0);
}
