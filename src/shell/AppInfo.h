#pragma once
// The program's identity as the about box, the error report and the update check show it.
// The addresses and the credit lines are the project's own; change them here only.

#include <QDateTime>
#include <QString>

namespace AppInfo {

inline const QString version = QStringLiteral("3.0.6");
// The data format version; it also identifies the program in the update check.
inline const QString formatVersion = QStringLiteral("00300.000091");
inline const QString buildNumber = QStringLiteral("306");
// The build stage: 3 is the final release stage; earlier stages (set with -DCHOR_STAGE_CODE)
// honour the preference that forces a control window beside a one-screen presentation.
#ifndef CHOR_STAGE_CODE
#define CHOR_STAGE_CODE 3
#endif
inline constexpr int StageCode = CHOR_STAGE_CODE;

inline const QString webAddress = QStringLiteral("https://chorallumiant.example.org");
inline const QString supportAddress = QStringLiteral("support@chorallumiant.example.org");
inline const QString copyright = QStringLiteral("© Chorallumiant-Projekt");

// Entries separated by "<NEXT>", the two lines of one entry by "<BR>".
inline const QString credits = QStringLiteral("Dank an:<BR>alle Chöre und Gemeinden<NEXT>"
                                              "Besonderer Dank:<BR>allen Testerinnen und Testern"
                                              "<NEXT>Bilder und Symbole:<BR>Chorallumiant-Projekt");

// The moment the program was built: 3,373,564,398 seconds after the start of 1904 in
// local time (25 November 2010, 21:13:18). A new value on each call.
QDateTime BuildDate();

} // namespace AppInfo
