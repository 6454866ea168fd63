/*
 * Builds the whole preferences document in memory and hands it back as UTF-8 bytes; it opens no
 * file and changes no setting. writePrefsXml goes through the sections application, folien, show
 * and fenster in that order, takes the values from the variables of the settings module and the
 * categories from App(), and passes them to a local Lines object. Lines has one method for each
 * form of value, and the caller's choice among them decides how a value is escaped or encoded.
 * Elements the reader did not recognise are put back into the section they came from.
 */
#include "prefs/PrefsXmlWriter.h"

#include "prefs/PrefsValueForms.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"
#include "shell/Constant.h"

namespace prefs {

namespace {

// Collects the document in one growing byte buffer. Opening and closing tags of groups are
// separate line() calls, so nothing here checks the nesting: whoever adds a group must close it by
// hand.
class Lines {
public:
    void line(const QByteArray& text) {
        out += text;
        out += '\n';
    }
    // The value goes between the tags exactly as given, without escaping. That suits digits, dates
    // and Base64; anything that may hold "<" or "&" has to come through text() instead.
    void leaf(const char* name, const QByteArray& value) {
        out += '<';
        out += name;
        out += '>';
        out += value;
        out += "</";
        out += name;
        out += ">\n";
    }
    void boolean(const char* name, bool value) { leaf(name, Constant::b2s(value).toUtf8()); }
    void integer(const char* name, qint64 value) { leaf(name, QByteArray::number(value)); }
    // Every free text goes through here: one character XML cannot carry (typed or pasted into
    // a category name) would stop the next start's reader there, and each later setting would
    // fall back to its default.
    void text(const char* name, const QString& value) {
        leaf(name, Constant::maskForXML(value).toUtf8());
    }
    void base64(const char* name, const QByteArray& bytes) {
        leaf(name, forms::base64Lines(bytes));
    }
    void kept(const QStringList& entries) {
        // The reader's entries already end with a line end, so the one added here leaves an empty
        // line after each kept element. An empty list writes nothing at all.
        for (const QString& e : entries) {
            out += e.toUtf8();
            out += '\n';
        }
    }
    // A remembered window: height before width, then the window's further children.
    template <typename Further = void (*)()>
    void window(
        const char* name, qint32 left, qint32 top, qint32 height, qint32 width,
        Further further = [] {}) {
        line(QByteArray("<") + name + '>');
        integer("left", left);
        integer("top", top);
        integer("height", height);
        integer("width", width);
        // Called with no last argument, this runs the empty default lambda, which captures nothing
        // and so converts to the default type void (*)(). A lambda with captures, as for
        // hauptfenster, is deduced as its own type.
        further();
        line(QByteArray("</") + name + '>');
    }

    QByteArray out;
};

} // namespace

QByteArray writePrefsXml(const QString& baseFolder) {
    Lines w;
    w.line("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    // The reader treats files of all versions alike, so this number does not steer how the values
    // below are read back.
    w.line("<chorallumiantprefs version=\"00300.000091\">");

    w.line("<application>");
    w.leaf("laststartup", startup_this.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8());
    w.boolean("forcedualscreen", forcedualview);
    w.boolean("wintaskbarshowwinvisible", taskBarShowWinVisible);
    // The whole group is left out when the flag is set, even though libraryrootfolder still holds
    // a path; the preferences window sets it to have the folder chosen anew. The folder is
    // otherwise stored twice, as a reference relative to baseFolder and as a plain path.
    if (!LibraryRootDontSave && !libraryrootfolder.isEmpty()) {
        w.line("<library>");
        w.base64("rbobject", forms::folderReference(libraryrootfolder, baseFolder));
        w.text("abspath", libraryrootfolder);
        w.line("</library>");
    }
    // A folder that is not set gets no element, instead of an element with an empty reference.
    if (!open_Show_FolderItem.isEmpty())
        w.base64("folderitemshowopen", forms::folderReference(open_Show_FolderItem, baseFolder));
    if (!open_Media_FolderItem.isEmpty())
        w.base64("folderitemmediaopen", forms::folderReference(open_Media_FolderItem, baseFolder));
    w.line("<infofenster>");
    w.boolean("allgemein", InfosAllgemeinShown);
    w.boolean("folieneditor", InfosFolieneditShown);
    w.boolean("show", InfosShowShown);
    w.boolean("sync", InfosSyncShown);
    w.line("</infofenster>");
    w.line("<pagesetup>");
    w.base64("allgemein", forms::pageSetupString(pagesetup));
    w.line("</pagesetup>");
    w.boolean("dialogshowbeenden", dialogShowBeenden);
    w.boolean("dialogshowitemdelete", dialogShowItemDelete);
    w.boolean("maininsertbydoubleclick", mainInsertByDoubleClick);
    w.boolean("maininsertbydoubleclickcreateshow", mainInsertbyDoubleClickCreateShow);
    w.integer("bildspeicher", bildspeicherMB);
    w.kept(xmlbuf_app);
    w.line("</application>");

    w.line("<folien>");
    w.boolean("dontwarnonnewfoilfeatureerrors", dontWarnOnNewRareFeatureErrors);
    w.line("<kategorien>");
    for (const auto& e : App().kategorien) {
        // Categories with a value of zero or below do not reach the file.
        if (e.value <= 0)
            continue;
        w.line("<kategorie>");
        w.text("name", e.key);
        w.integer("typ", e.value);
        w.line("</kategorie>");
    }
    w.line("</kategorien>");
    w.kept(xmlbuf_rare);
    w.line("</folien>");

    w.line("<show>");
    w.boolean("vorlagebenutzen", Vorlage_Show_Use);
    w.base64("vorlagedateiname", Vorlage_Show_Filename.toUtf8());
    w.integer("vorlagentyp", Vorlage_Show_Type);
    w.integer("vorlagecldefaulttype", Vorlage_Show_clDefaultType);
    if (!Vorlage_Show_extFolderItem.isEmpty())
        w.base64("vorlagefolderitem",
                 forms::folderReference(Vorlage_Show_extFolderItem, baseFolder));
    w.base64("vorlagedefaultfont", Vorlage_Show_DefaultFont.toUtf8());
    w.integer("vorlagedefaultfontsize", Vorlage_Show_DefaultFontSize);
    w.boolean("vorlagedefaultautosize", Vorlage_Show_DefaultAutoSize);
    w.integer("vorlagedefaultfontoutline", Vorlage_Show_DefaultFontOutline);
    w.boolean("vorlagedefaultpreviewvisible", Vorlage_Show_PreviewVisible);
    w.boolean("vorlageimportinhalt", Vorlage_Show_importInhalt);
    // Stored one higher than the setting: 20 is written as 21, and 0 as 1. The widening to qint64
    // comes before the addition, so even the largest qint32 does not overflow.
    w.integer("maxvergroesserung", qint64(Vorlage_Show_MaxVergroesserung()) + 1);
    w.integer("maxverkleinerung", qint64(Vorlage_Show_MaxVerkleinerung()) + 1);
    w.integer("fontstep", qint64(Vorlage_Show_FontStep()) + 1);
    w.integer("leerefolietyp", Show_LeereFolie);
    w.boolean("hidevorbwinwhilepresenting", showHideVorbWinWhilePresenting);
    w.integer("stdscreen", showStdScreen);
    w.kept(xmlbuf_show);
    w.boolean("useappleremote", AppleRemoteUse);
    w.line("</show>");

    w.line("<fenster>");
    w.boolean("fensterpositionenmerken", fensterpositionenMerken);
    // The lambda runs before the closing tag, so septop, showinfo, toolbarmode and maximized
    // become children of hauptfenster, after its width.
    w.window("hauptfenster", main_left, main_top, main_height, main_width, [&] {
        w.integer("septop", main_sep_top);
        w.boolean("showinfo", main_info);
        w.integer("toolbarmode", main_toolbarmode);
        w.boolean("maximized", main_maximized);
    });
    w.window("showedit", show_pos_left, show_pos_top, show_pos_height, show_pos_width);
    w.window("foiledit", foiledit_pos_left, foiledit_pos_top, foiledit_pos_height,
             foiledit_pos_width);
    w.window("showfoilinsert", showLiedInsert_pos_left, showLiedInsert_pos_top,
             showLiedInsert_pos_height, showLiedInsert_pos_width);
    w.window("vorlage", winVorlage_pos_left, winVorlage_pos_top, winVorlage_pos_height,
             winVorlage_pos_width);
    w.window("showsteuerung", win_showsteuerung_pos_left, win_showsteuerung_pos_top,
             win_showsteuerung_pos_height, win_showsteuerung_pos_width,
             [&] { w.integer("vorschautyp", Show_Steuerung_Vorschautyp); });
    w.kept(xmlbuf_window);
    w.line("</fenster>");

    w.line("</chorallumiantprefs>");
    return w.out;
}

} // namespace prefs
