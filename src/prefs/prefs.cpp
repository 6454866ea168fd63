#include "prefs/prefs.h"

#include <QCoreApplication>

namespace prefs {

QString libraryrootfolder;
QPageLayout pagesetup;
bool AppleRemoteUse = true;
QDateTime startup_this;
QDateTime startup_last;
bool InfosAllgemeinShown = false;
bool fensterpositionenMerken = false;
bool dontWarnOnNewRareFeatureErrors = false;

qint32 main_left = 30, main_top = 60, main_width = 520, main_height = 360;
qint32 foiledit_pos_left = 0, foiledit_pos_top = 0;
qint32 show_pos_left = 0, show_pos_top = 0, show_pos_width = 0, show_pos_height = 0;
qint32 winVorlage_pos_left = 0, winVorlage_pos_top = 0, winVorlage_pos_width = 0,
       winVorlage_pos_height = 0;

void setDefaults() {
    AppleRemoteUse = true;
    InfosAllgemeinShown = false;
    fensterpositionenMerken = false;
    dontWarnOnNewRareFeatureErrors = false;
    setWindowPosDefaults();
}

void load() {
    startup_this = QDateTime::currentDateTime();
    startup_last = startup_this;
    setDefaults();
}

void save() {}

void setWindowPosDefaults() {
    main_left = 30;
    main_top = 60;
    main_width = 520;
    main_height = 360;
    foiledit_pos_left = foiledit_pos_top = 0;
    show_pos_left = show_pos_top = show_pos_width = show_pos_height = 0;
    winVorlage_pos_left = winVorlage_pos_top = winVorlage_pos_width = winVorlage_pos_height = 0;
}

QString getLibraryRoot() {
    if (!libraryrootfolder.isEmpty())
        return libraryrootfolder;
    return QCoreApplication::applicationDirPath();
}

} // namespace prefs
