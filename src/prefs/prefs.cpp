/*
 * Holds the storage of the settings and the functions that put whole groups of them back.
 * resetToInitial() repeats the initialisers below, setDefaults() lays working defaults over a
 * smaller group, and setWindowPosDefaults() touches window geometry alone. The variables are plain
 * globals, so assigning one tells nobody; the three text-size values are the exception and are set
 * through functions that notify the style observers. A setting that setDefaults() leaves out keeps
 * what it had before, which is its initialiser on a fresh start.
 */
#include "prefs/prefs.h"

#include <QCoreApplication>
#include <QPageSize>

#include "shell/Constant.h"

namespace prefs {

namespace detail {
// The three text-size settings have no variable in this file, so resetToInitial() calls this where
// it would otherwise assign them.
void resetStyleValues();
}

// Each initialiser from here to the xmlbuf lists has its counterpart in resetToInitial(). A new
// setting needs both, or a reset leaves the value of the previous use behind.
bool fensterpositionenMerken = false;
qint32 main_left = 0, main_top = 0, main_width = 0, main_height = 0;
qint32 main_sep_top = 0;
// Shown at the first start: the song count stands in the information area.
bool main_info = true;
qint32 main_toolbarmode = 0;
bool main_maximized = false;
qint32 show_pos_left = 0, show_pos_top = 0, show_pos_width = 0, show_pos_height = 0;
qint32 foiledit_pos_left = 0, foiledit_pos_top = 0, foiledit_pos_width = 0, foiledit_pos_height = 0;
qint32 showLiedInsert_pos_left = 0, showLiedInsert_pos_top = 0, showLiedInsert_pos_width = 0,
       showLiedInsert_pos_height = 0;
qint32 winVorlage_pos_left = 0, winVorlage_pos_top = 0, winVorlage_pos_width = 0,
       winVorlage_pos_height = 0;
qint32 win_showsteuerung_pos_left = 0, win_showsteuerung_pos_top = 0,
       win_showsteuerung_pos_width = 0, win_showsteuerung_pos_height = 0;

// These two start as false but setDefaults() turns them on, so the questions are off only until
// the defaults have run or where the user chose so.
bool dialogShowBeenden = false;
bool dialogShowItemDelete = false;
bool InfosAllgemeinShown = false;
bool InfosFolieneditShown = false;
bool InfosShowShown = false;
bool InfosSyncShown = false;
bool mainInsertByDoubleClick = false;
bool mainInsertbyDoubleClickCreateShow = false;

bool Vorlage_Show_Use = false;
qint32 Vorlage_Show_Type = 0;
qint32 Vorlage_Show_clDefaultType = 0;
QString Vorlage_Show_Filename;
QString Vorlage_Show_extFolderItem;
bool Vorlage_Show_importInhalt = false;
QString Vorlage_Show_DefaultFont;
qint32 Vorlage_Show_DefaultFontSize = 0;
bool Vorlage_Show_DefaultAutoSize = false;
qint32 Vorlage_Show_DefaultFontOutline = 0;
bool Vorlage_Show_PreviewVisible = false;

qint32 showStdScreen = -1;
bool forcedualview = false;
bool showHideVorbWinWhilePresenting = false;
qint32 Show_LeereFolie = 0;
qint32 Show_Steuerung_Vorschautyp = 0;
// setDefaults() does not assign this one, so the true given here is its working default too.
bool AppleRemoteUse = true;
bool taskBarShowWinVisible = false;
qint32 bildspeicherMB = kBildspeicherMBDefault;

QString libraryrootfolder;
bool LibraryRootDontSave = false;
bool dontWarnOnNewRareFeatureErrors = false;
QString open_Show_FolderItem;
QString open_Media_FolderItem;

QDateTime startup_this;
QDateTime startup_last;
// The application's start replaces it; a valid A4 page stands in until then.
QPageLayout pagesetup(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                      QPageLayout::Millimeter);
QStringList xmlbuf_main, xmlbuf_app, xmlbuf_rare, xmlbuf_show, xmlbuf_window;

namespace {
// Every remembered bound except the main window's: 0 opens the window where its design puts it.
void forgetWindowBounds() {
    // The list holds addresses so that one loop can clear them all; the bounds of a further
    // remembered window must be added here, or both resets would miss them. The main window is
    // left out because the two callers give it different values: zeros in resetToInitial(), a
    // fixed place and size in setWindowPosDefaults().
    for (qint32* bound : {&winVorlage_pos_height,
                          &winVorlage_pos_width,
                          &winVorlage_pos_left,
                          &winVorlage_pos_top,
                          &foiledit_pos_height,
                          &foiledit_pos_width,
                          &foiledit_pos_left,
                          &foiledit_pos_top,
                          &showLiedInsert_pos_height,
                          &showLiedInsert_pos_width,
                          &showLiedInsert_pos_left,
                          &showLiedInsert_pos_top,
                          &show_pos_height,
                          &show_pos_width,
                          &show_pos_left,
                          &show_pos_top,
                          &win_showsteuerung_pos_height,
                          &win_showsteuerung_pos_width,
                          &win_showsteuerung_pos_left,
                          &win_showsteuerung_pos_top})
        *bound = 0;
}
} // namespace

// Ends in the bare starting state, not in usable defaults: main_width is 0 afterwards, and becomes
// 520 only when setDefaults() follows.
void resetToInitial() {
    fensterpositionenMerken = false;
    main_left = main_top = main_width = main_height = 0;
    main_sep_top = 0;
    main_info = true;
    main_toolbarmode = 0;
    main_maximized = false;
    forgetWindowBounds();
    dialogShowBeenden = dialogShowItemDelete = false;
    InfosAllgemeinShown = InfosFolieneditShown = InfosShowShown = InfosSyncShown = false;
    mainInsertByDoubleClick = mainInsertbyDoubleClickCreateShow = false;
    Vorlage_Show_Use = false;
    Vorlage_Show_Type = Vorlage_Show_clDefaultType = 0;
    Vorlage_Show_Filename.clear();
    Vorlage_Show_extFolderItem.clear();
    Vorlage_Show_importInhalt = false;
    Vorlage_Show_DefaultFont.clear();
    Vorlage_Show_DefaultFontSize = 0;
    Vorlage_Show_DefaultAutoSize = false;
    Vorlage_Show_DefaultFontOutline = 0;
    Vorlage_Show_PreviewVisible = false;
    detail::resetStyleValues();
    showStdScreen = -1;
    forcedualview = showHideVorbWinWhilePresenting = false;
    Show_LeereFolie = Show_Steuerung_Vorschautyp = 0;
    AppleRemoteUse = true;
    taskBarShowWinVisible = false;
    bildspeicherMB = kBildspeicherMBDefault;
    libraryrootfolder.clear();
    LibraryRootDontSave = false;
    dontWarnOnNewRareFeatureErrors = false;
    open_Show_FolderItem.clear();
    open_Media_FolderItem.clear();
    // Null dates mean that no start has been recorded yet; setDefaults() fills both.
    startup_this = QDateTime();
    startup_last = QDateTime();
    // Must stay equal to the initialiser of pagesetup above, since nothing ties the two together.
    pagesetup = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                            QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    // Elements kept from a file read earlier would otherwise survive the reset, and those of the
    // four sections would be written into the next file.
    xmlbuf_main.clear();
    xmlbuf_app.clear();
    xmlbuf_rare.clear();
    xmlbuf_show.clear();
    xmlbuf_window.clear();
}

// Only the settings below: the older binary reader runs this again when its file ends early,
// and what it read before must keep its value unless this list assigns it.
void setDefaults() {
    // Only the main window gets a place here. The bounds of the other windows stay as they are: 0
    // on a fresh start, or what a reader has already stored.
    main_left = 30;
    main_top = 60;
    main_width = 520;
    main_height = 360;
    main_sep_top = 150;

    // Each setter notifies the style observers even when the value stays the same, so one run of
    // setDefaults() sends three notifications.
    setVorlage_Show_MaxVergroesserung(20);
    setVorlage_Show_MaxVerkleinerung(30);
    setVorlage_Show_FontStep(3);

    Vorlage_Show_DefaultFont = QStringLiteral("Verdana");
    Vorlage_Show_DefaultFontSize = 50;
    Vorlage_Show_DefaultAutoSize = true;
    Vorlage_Show_DefaultFontOutline = 0;
    Vorlage_Show_PreviewVisible = true;

    fensterpositionenMerken = true;
    showStdScreen = -1;
    dialogShowBeenden = true;
    dialogShowItemDelete = true;
    mainInsertByDoubleClick = false;
    bildspeicherMB = kBildspeicherMBDefault;

    // Taken anew on every run, so a second call during loading moves the start time forward a
    // little.
    startup_this = QDateTime::currentDateTime();
    // A date no stored start can share, so a start without a stored date counts as the
    // first of its day; the time of day stays the current one.
    const QDateTime now = QDateTime::currentDateTime();
    startup_last = QDateTime(QDate(1981, 8, 16), now.time());
}

// Assigns variables and moves no window, which is why the message excludes open ones.
// main_maximized and fensterpositionenMerken keep their values. The message box needs a running
// GUI application.
void setWindowPosDefaults() {
    main_left = 30;
    main_top = 60;
    main_width = 520;
    main_height = 360;
    main_sep_top = 100;
    forgetWindowBounds();
    Constant::myMsgBox(QStringLiteral(
        "Die gespeicherten Fensterpositionen wurden zurückgesetzt. Beachten Sie, dass geöffnete "
        "Fenster nicht davon betroffen sind."));
}

} // namespace prefs
