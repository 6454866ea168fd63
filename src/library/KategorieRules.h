#pragma once
// The category manager, the new-category dialog and the other-language dialog without their
// windows. They work on App().kategorien and App().sprachen alone; no song is read or changed.
//
// Category levels: 2 made by the user or a default, 1 met in a song, 0 deleted, -1 taken
// from the older preferences and not yet met in a song.

#include <QList>
#include <QString>

class KategorieRules {
public:
    struct Row {
        QString name;
        bool italic = false; // deleted (level below 1)
    };
    // One row per category in the dictionary's order.
    static QList<Row> managerRows();

    // "Löschen" on a category: levels -1 and 0 get a notice and stay; levels 1 and 2 are
    // asked about (the level-2 question names the category) and set to 0 on "Löschen"; any
    // other level does nothing. True when the level became 0.
    static bool loeschen(const QString& name);

    // "Hinzufügen": the name as typed enters at level 2 (a lower level is raised to 2).
    // False, with nothing changed, for an empty name.
    static bool hinzufuegen(const QString& name);

    // The value a language added by the user gets in App().sprachen.
    static constexpr qint32 userLanguageCode = 4714;
    // OK of the other-language dialog: a name not yet known enters App().sprachen with
    // userLanguageCode; a known one keeps its value. False for an empty name.
    static bool spracheHinzufuegen(const QString& name);
};
