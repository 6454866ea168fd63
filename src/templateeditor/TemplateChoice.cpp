/*
 * Applies a template choice to a show item, a whole show or a show's logo slide, and carries the
 * choice between the preferences and the chooser's controls. preset turns the remembered values
 * into control settings; at OK, pbOK passes the state to apply, which builds a built-in template
 * or reads one from a file, and after a success refresh updates the pane. The mode flags in
 * TemplateChoiceState steer apply and refresh, and the targets are changed through the shared
 * pointers it holds. uebernehmeVorlagenEinstellungen writes the preferences that preset reads
 * back.
 */
#include "templateeditor/TemplateChoice.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

#include "platform/PlainName.h"
#include "prefs/prefs.h"
#include "shell/Constant.h"
#include "shell/FontFamilies.h"
#include "show/TemplateChooser.h"
#include "slides/TextStyleBinding.h"
#include "slides/cSBook.h"
#include "slides/cSCopyright.h"
#include "slides/cSOneStyleText.h"
#include "slides/csBackground.h"

namespace TemplateChoice {

namespace {

const QString kNoFile = QStringLiteral("Bitte wählen Sie eine Datei in der Liste aus oder öffnen "
                                       "Sie eine bestehende Präsentation.");
const QString kNoTemplate = QStringLiteral(
    "Die Präsentation konnte nicht geöffnet werden; die Vorlage wurde nicht übernommen.");
const QString kNoLogo = QStringLiteral(
    "Die Präsentation konnte nicht geöffnet werden; die Logofolie wurde nicht übernommen.");
const QString kStandardHasNoLogo =
    QStringLiteral("Diese Vorlagen enthalten keine Logofolie. Bitte öffnen Sie eine Vorlage oder "
                   "Datei, die eine Logofolie enthält.");

bool visibleEntry(const QString& path) {
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && !info.isHidden();
}

// A file of another show, read into a show of its own; null when it cannot be read (the
// reader has reported why).
cShowPtr readShow(const QString& path) {
    auto other = std::make_shared<cShow>();
    if (!other->open(path, false))
        return nullptr;
    return other;
}

// Null when the pane is gone or edip points to something else; refresh then does nothing.
TemplateChooserPane* paneOf(const TemplateChoiceState& s) {
    return dynamic_cast<TemplateChooserPane*>(s.edip.data());
}

// Step 3 of OK: true when the choice was applied.
bool apply(TemplateChoiceState& s) {
    if (s.panel == 0) {
        if (s.selectForShowItem) {
            if (!s.si)
                return false;
            // A new object takes the place of the old one, so LadeStandardVorlagen, which changes
            // its target in place, leaves the previous template alone. cv and Layout point to the
            // same new object, so both see the result.
            s.cv = std::make_shared<cSVorlage>();
            s.si->Layout = s.cv;
            s.si->updatedStyle();
            LadeStandardVorlagen(s);
            // A layout of its own is drawn over black, whatever picture the item had.
            if (!s.si->background) {
                s.si->background = std::make_shared<csBackground>();
            } else {
                s.si->background->pic = nullptr;
            }
            s.si->background->c = QColor(0, 0, 0);
            return true;
        }
        if (s.selectForShow) {
            if (!s.sd)
                return false;
            s.cv = std::make_shared<cSVorlage>();
            s.sd->vorl = s.cv;
            s.sd->updatedStyle();
            LadeStandardVorlagen(s);
            return true;
        }
        return true;
    }

    // Checked again at this point because the file can vanish after it was chosen.
    if (s.importfile.isEmpty() || !QFileInfo::exists(s.importfile)) {
        Constant::myMsgBox(kNoFile);
        return false;
    }
    if (s.selectForShowItem) {
        if (!s.si)
            return false;
        const cShowPtr other = readShow(s.importfile);
        if (!other) {
            Constant::myMsgBox(kNoTemplate);
            return false;
        }
        // The other show lets go of its template before the item takes it.
        s.si->Layout = std::exchange(other->vorl, std::make_shared<cSVorlage>());
        // Reads the layout just assigned, so the two lines must keep this order.
        s.si->background = s.si->Layout->back;
        s.si->updatedStyle();
        return true;
    }
    // The show loads the file itself here. This is the one mode that passes s.inhalt on.
    if (s.selectForShow) {
        if (!s.sd || !s.sd->openVorlagenFile(s.importfile, s.inhalt))
            return false;
        s.sd->updatedStyle();
        return true;
    }
    if (s.selectForLogoFolie) {
        if (!s.sd)
            return false;
        const cShowPtr other = readShow(s.importfile);
        if (!other)
            return false;
        if (!other->logofolie) {
            Constant::myMsgBox(kNoLogo);
            return false;
        }
        // Moves the slide over and leaves the temporary show without one, so the two shows do not
        // share it.
        s.sd->logofolie = std::exchange(other->logofolie, nullptr);
        return true;
    }
    return false;
}

void refresh(TemplateChoiceState& s) {
    TemplateChooserPane* pane = paneOf(s);
    if (s.selectForShowItem) {
        if (pane) {
            pane->aktuaShowItem();
            pane->aktuaValue(true, false, false);
        }
    } else if (s.selectForShow) {
        if (pane) {
            // The show window is updated only along with a pane; without one its list stays as it
            // is.
            if (ShowPreparationWindow* w = s.sbwin)
                w->aktuaListe(-1);
            pane->aktuaVorlage();
            pane->aktuaValue(true, false, false);
        }
    } else if (s.selectForLogoFolie) {
        if (pane) {
            pane->aktuaLogoFolie();
            pane->aktuaValue(true, false, false);
        }
    }
}

} // namespace

QString helpTag(qint32 kind) {
    switch (kind) {
    case 1:
        return QStringLiteral("Die Vorlage enthält nur einen Bereich für den Inhalt.");
    case 2:
        return QStringLiteral("Die Vorlage enthält Bereiche für Inhalt und Copyright.");
    case 3:
        return QStringLiteral("Die Vorlage enthält Bereiche für Inhalt, Copyright und Titel.");
    default:
        return QStringLiteral(
            "Die Vorlage enthält Bereiche für Inhalt, Copyright, Titel und Quelle.");
    }
}

qint32 kindOf(bool kind1, bool kind2, bool kind3) {
    // The lowest pressed kind wins: false, true, true gives 2.
    if (kind1)
        return 1;
    if (kind2)
        return 2;
    if (kind3)
        return 3;
    return 4;
}

QStringList fontSizes() {
    return TextStyleBinding::sizeRows();
}

QStringList outlines() {
    return TextStyleBinding::outlineRows();
}

QList<TemplateRow> templateRows(const QString& folder) {
    QList<TemplateRow> rows;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return rows;
    // Hidden entries are left out by the filter; "." and ".." too.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : entries)
        if (!info.isHidden())
            rows.append({info.fileName(), info.fileName()});
    return rows;
}

ChosenFile rowFile(const QString& folder, const QString& fileName) {
    if (fileName.isEmpty())
        return {QString(), QStringLiteral("-")};
    const QString path = fileInFolder(folder, fileName);
    // The entry may have gone since the list was filled, and a dangling link can be listed but
    // does not count as existing. The empty path makes OK refuse the choice.
    if (!visibleEntry(path))
        return {QString(), QStringLiteral("-")};
    return {path, QFileInfo(path).fileName()};
}

ChosenFile otherFile(const QString& path) {
    return {path, QFileInfo(path).fileName()};
}

Preset preset(const QStringList& fonts, const QList<TemplateRow>& rows) {
    Preset p;
    // A stored 3 stays 3, while a stored 0 or 7 becomes 2.
    switch (prefs::Vorlage_Show_clDefaultType) {
    case 1:
    case 3:
    case 4:
        p.kind = prefs::Vorlage_Show_clDefaultType;
        break;
    default:
        p.kind = 2;
        break;
    }
    // A family that matches apart from case goes before the substitute row from menuRow. With the
    // fonts Arial and Helvetica and the remembered name helvetica, fontRow becomes 1.
    for (qint32 i = 0; i < fonts.size(); ++i)
        if (fonts[i].compare(prefs::Vorlage_Show_DefaultFont, Qt::CaseInsensitive) == 0) {
            p.fontRow = i;
            break;
        }
    if (p.fontRow < 0)
        p.fontRow = FontFamilies::menuRow(fonts, prefs::Vorlage_Show_DefaultFont);
    // The remembered spelling is kept, not the menu's: in that example fontName is helvetica, not
    // Helvetica.
    if (p.fontRow >= 0)
        p.fontName = prefs::Vorlage_Show_DefaultFont;
    // A size missing from the menu gives a negative row and leaves defaultSizeRow in place.
    if (const int row = TextStyleBinding::sizeRow(prefs::Vorlage_Show_DefaultFontSize); row >= 0)
        p.sizeRow = row;
    p.autoSize = prefs::Vorlage_Show_DefaultAutoSize;
    // Only a damaged preferences file holds another outline; it would select no row and give
    // the areas an outline of -1.
    p.outline = prefs::Vorlage_Show_DefaultFontOutline;
    if (p.outline < 0 || p.outline > 2)
        p.outline = 0;
    p.preview = prefs::Vorlage_Show_PreviewVisible;
    p.inhalt = prefs::Vorlage_Show_importInhalt;

    switch (prefs::Vorlage_Show_Type) {
    case 1:
        p.panel = 1;
        // Searched by name, as row numbers shift when the folder's contents change. If the file is
        // gone, panel 1 still opens and list stays KeepFirstRow.
        for (qint32 i = 0; i < rows.size(); ++i)
            if (rows[i].fileName.compare(prefs::Vorlage_Show_Filename, Qt::CaseInsensitive) == 0) {
                p.list = Preset::List::SelectRow;
                p.listRow = i;
                break;
            }
        break;
    case 2:
        p.panel = 1;
        p.list = Preset::List::Deselect;
        // A remembered file that no longer exists leaves importfile empty, so the page opens
        // without a chosen file.
        if (!prefs::Vorlage_Show_extFolderItem.isEmpty() &&
            QFileInfo::exists(prefs::Vorlage_Show_extFolderItem))
            p.importfile = prefs::Vorlage_Show_extFolderItem;
        break;
    default:
        p.panel = 0;
        break;
    }
    return p;
}

void LadeStandardVorlagen(TemplateChoiceState& s) {
    cSVorlagePtr target;
    if (s.selectForShowItem) {
        if (s.si) {
            if (!s.si->Layout)
                s.si->Layout = std::make_shared<cSVorlage>();
            target = s.si->Layout;
        }
    } else if (s.selectForShow) {
        if (s.sd) {
            if (!s.sd->vorl)
                s.sd->vorl = std::make_shared<cSVorlage>();
            target = s.sd->vorl;
        }
    }
    if (!target)
        return;

    target->openCLStandardVorlage(s.kind, s.font);
    // The menu text 50 gives the number 50; text that is not a number gives 0.
    const qint32 size = s.fontSize.toInt();
    for (const auto& object : target->objects) {
        auto* text = dynamic_cast<cSOneStyleText*>(object.get());
        if (!text)
            continue;
        text->VorschauAktiv = s.preview;
        // The copyright and song-book lines keep their smaller size.
        if (!dynamic_cast<cSCopyright*>(text) && !dynamic_cast<cSBook*>(text))
            text->size = size;
        // The flag has the opposite sense: auto size switched on means false here.
        text->dontUseAutoSize = !s.autoSize;
        text->rahmen = s.outline;
    }
}

void uebernehmeVorlagenEinstellungen(const TemplateChoiceState& s) {
    // The built-in page leaves the remembered file names and importInhalt untouched, and the file
    // page leaves the kind and font settings, so each page keeps its values while the other is in
    // use.
    if (s.panel == 0) {
        prefs::Vorlage_Show_Type = 0;
        prefs::Vorlage_Show_clDefaultType = s.kind;
        prefs::Vorlage_Show_DefaultFont = s.font;
        prefs::Vorlage_Show_DefaultFontSize = s.fontSize.toInt();
        prefs::Vorlage_Show_DefaultAutoSize = s.autoSize;
        prefs::Vorlage_Show_DefaultFontOutline = s.outline;
        prefs::Vorlage_Show_PreviewVisible = s.preview;
        return;
    }
    prefs::Vorlage_Show_importInhalt = s.inhalt;
    // A selected row wins over importfile. With listRow 2 and a listFileName, Type becomes 1 and
    // the name is stored, not the 2; preset finds the row again by that name.
    if (s.listRow >= 0) {
        prefs::Vorlage_Show_Type = 1;
        prefs::Vorlage_Show_Filename = s.listFileName;
        prefs::Vorlage_Show_extFolderItem.clear();
    } else if (s.importfile.isEmpty()) {
        // The built-in kind and font remembered before apply again.
        prefs::Vorlage_Show_Type = 0;
    } else {
        prefs::Vorlage_Show_Type = 2;
        prefs::Vorlage_Show_extFolderItem = s.importfile;
    }
}

OkResult pbOK(TemplateChoiceState& s) {
    OkResult result;
    bool ok = false;
    if (s.selectForLogoFolie && s.panel == 0)
        Constant::myMsgBox(kStandardHasNoLogo);
    // In logo mode without a cv, the choice is refused with a beep and apply is not reached.
    if (s.selectForLogoFolie && !s.cv)
        result.beep = true;
    else
        ok = apply(s);

    // While Vorlage_Show_Use is false, every OK updates the remembered choice. This comes before
    // the test of ok, so a refused choice is remembered too.
    if (!prefs::Vorlage_Show_Use)
        uebernehmeVorlagenEinstellungen(s);
    if (!ok)
        return result;

    refresh(s);
    // Overwrites even an already fixed standard. Once Vorlage_Show_Use is true, this is the one
    // place in pbOK that still changes the remembered choice.
    if (!s.selectForLogoFolie && s.standard) {
        uebernehmeVorlagenEinstellungen(s);
        prefs::Vorlage_Show_Use = true;
    }
    // The show tips come once after a new show, whichever way it got its template.
    if (s.newShow)
        if (ShowPreparationWindow* w = s.sbwin)
            w->startOpenTimer();
    result.close = true;
    return result;
}

} // namespace TemplateChoice
