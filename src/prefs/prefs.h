#pragma once
// The settings module: every setting is a global of this namespace, read and assigned by name
// from anywhere in the program. Settings get their first values at program start, then the
// defaults of setDefaults, then what the preferences file holds (load); they are written back
// to the XML preferences file when the preferences window closes and at quit (save).
//
// Folder settings are absolute paths; an empty path means "not set". The three text-size
// settings of shows are properties with a getter and a setter: every assignment tells the
// registered style observers (see csShowStyleChangedReceiver.h).

#include <QByteArray>
#include <QDateTime>
#include <QPageLayout>
#include <QString>
#include <QStringList>

class csShowStyleChangedReceiver;

namespace prefs {

// Remembered window bounds; 0 means nothing is remembered for that window.
extern bool fensterpositionenMerken;
extern qint32 main_left, main_top, main_width, main_height;
extern qint32 main_sep_top;
extern bool main_info;
extern qint32 main_toolbarmode;
// The main window was maximised when it closed; main_left .. main_height keep its normal bounds.
extern bool main_maximized;
extern qint32 show_pos_left, show_pos_top, show_pos_width, show_pos_height;
extern qint32 foiledit_pos_left, foiledit_pos_top, foiledit_pos_width, foiledit_pos_height;
extern qint32 showLiedInsert_pos_left, showLiedInsert_pos_top, showLiedInsert_pos_width,
    showLiedInsert_pos_height;
extern qint32 winVorlage_pos_left, winVorlage_pos_top, winVorlage_pos_width, winVorlage_pos_height;
extern qint32 win_showsteuerung_pos_left, win_showsteuerung_pos_top, win_showsteuerung_pos_width,
    win_showsteuerung_pos_height;

// Questions, hints and the main window's double click.
extern bool dialogShowBeenden;
extern bool dialogShowItemDelete;
extern bool InfosAllgemeinShown;
extern bool InfosFolieneditShown;
extern bool InfosShowShown;
extern bool InfosSyncShown;
extern bool mainInsertByDoubleClick;
extern bool mainInsertbyDoubleClickCreateShow;

// The stored template choice for new shows.
extern bool Vorlage_Show_Use;
extern qint32 Vorlage_Show_Type;
extern qint32 Vorlage_Show_clDefaultType;
extern QString Vorlage_Show_Filename;
extern QString Vorlage_Show_extFolderItem;
extern bool Vorlage_Show_importInhalt;
extern QString Vorlage_Show_DefaultFont;
extern qint32 Vorlage_Show_DefaultFontSize;
extern bool Vorlage_Show_DefaultAutoSize;
extern qint32 Vorlage_Show_DefaultFontOutline;
extern bool Vorlage_Show_PreviewVisible;

// Automatic text sizing of shows (per cent, per cent, points). Assign through the setters:
// each assignment notifies the style observers, also when the value does not change.
qint32 Vorlage_Show_MaxVergroesserung();
void setVorlage_Show_MaxVergroesserung(qint32 value);
qint32 Vorlage_Show_MaxVerkleinerung();
void setVorlage_Show_MaxVerkleinerung(qint32 value);
qint32 Vorlage_Show_FontStep();
void setVorlage_Show_FontStep(qint32 value);

// Presentation.
extern qint32 showStdScreen; // -1 ask the operator, else a screen index
extern bool forcedualview;
extern bool showHideVorbWinWhilePresenting;
extern qint32 Show_LeereFolie;
extern qint32 Show_Steuerung_Vorschautyp;
extern bool AppleRemoteUse;
extern bool taskBarShowWinVisible;
// Memory for the full pictures of recently drawn picture entries, in MB (see PictureMemory.h).
extern qint32 bildspeicherMB;
inline constexpr qint32 kBildspeicherMBDefault = 256;

// Library, files and folders.
extern QString libraryrootfolder;
extern bool LibraryRootDontSave;
extern bool dontWarnOnNewRareFeatureErrors;
extern QString open_Show_FolderItem;
extern QString open_Media_FolderItem;

// Start dates, printing, kept file content.
extern QDateTime startup_this;
extern QDateTime startup_last;
extern QPageLayout pagesetup;
// Unrecognised elements of the preferences file: directly under the root (read, not written
// back), and in the sections application, folien, show and fenster (written back).
extern QStringList xmlbuf_main, xmlbuf_app, xmlbuf_rare, xmlbuf_show, xmlbuf_window;

// The first values the program starts with (tests use it to start from a clean module).
void resetToInitial();
void setDefaults();

// Gives every setting its default, reads the preferences file and repairs what it must. The
// window bounds are reset when Alt and Control are held (or when the argument says so).
void load();
void load(bool windowResetKeysHeld);
// Writes the XML preferences file; a failure keeps the old file and tells the user.
void save();
// Returns false when the file could not be written (the old file is then unchanged).
bool saveTo(const QString& path);
void setWindowPosDefaults();

// The XML file when alwaysXml or when it exists, else the older binary file. Need not exist.
QString getPrefsFile(bool alwaysXml);
QString prefsFolder();
inline const QString kXmlPrefsName = QStringLiteral("de.quarzlind.Chorallumiant.xml.prefs");
inline const QString kOldPrefsName = QStringLiteral("de.quarzlind.Chorallumiant.prefs");

// The two readers by path (the byte readers are in PrefsXmlReader.h and PrefsOldReader.h).
void openxml(const QString& file);
void openOld(const QString& file);

// Style observers: see csShowStyleChangedReceiver.h. Ids are 0, 1, 2 ... in registration
// order, never given twice in a run.
qint32 registerShowStyleChangedHandler(csShowStyleChangedReceiver* receiver);
void unregisterShowStyleChangedHandler(qint32 id);
void notifyStyleChanged();

} // namespace prefs
