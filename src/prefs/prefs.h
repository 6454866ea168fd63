#pragma once
// The settings module: every setting is a global of this namespace, with its default, loaded
// at start from the preferences file and written back at quit.

#include <QDateTime>
#include <QPageLayout>
#include <QString>

namespace prefs {

// Library root folder (absolute path); empty while no library folder is known.
extern QString libraryrootfolder;
extern QPageLayout pagesetup;
extern bool AppleRemoteUse;
extern QDateTime startup_this;
extern QDateTime startup_last;
extern bool InfosAllgemeinShown;
extern bool fensterpositionenMerken;
extern bool dontWarnOnNewRareFeatureErrors;

extern qint32 main_left, main_top, main_width, main_height;
extern qint32 foiledit_pos_left, foiledit_pos_top;
extern qint32 show_pos_left, show_pos_top, show_pos_width, show_pos_height;
extern qint32 winVorlage_pos_left, winVorlage_pos_top, winVorlage_pos_width, winVorlage_pos_height;

void setDefaults();
void load();
void save();
void setWindowPosDefaults();
// The library root: the chosen folder, or the program folder when none is set.
QString getLibraryRoot();

} // namespace prefs
