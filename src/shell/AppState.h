#pragma once
// The application's library state: the dictionaries of songs, books, categories, languages
// and pictures, the library folders, the filter selections and the flags that several
// windows share. One object for the run, reached through App(); the gui's application
// object creates it at start, and each test gets a fresh one.

#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/CiDictionary.h"

class cRareNode;
class cPicture;
using cRareNodePtr = std::shared_ptr<cRareNode>;
using cPicturePtr = std::shared_ptr<cPicture>;

class AppState {
public:
    AppState();

    // Button index pressed in the program's own question dialog.
    int dialogback = 0;

    bool presenting = false;
    bool importing = false;
    bool fullyloaded = false;
    bool buecheraktua = false;
    bool kategorieaktua = false;

    // Library folders (absolute paths; empty while unknown).
    QString foFolien;
    QString foPictures;
    QString foVorlagen;

    CiDictionary<cRareNodePtr> folien;  // song file name -> library entry
    CiDictionary<QString> buecher;      // book name -> itself
    CiDictionary<qint32> kategorien;    // category -> level (2 user, 1 song, 0 deleted, -1 old)
    CiDictionary<qint32> sprachen;      // language -> code
    CiDictionary<cPicturePtr> pictures; // picture file name -> library entry

    // Song files the library could not take this run: a failed read, by the file's time (read
    // again once it changes), and names that clash with a key in another letter case, each
    // spelling reported once (kept in its own spelling: "Drei.rare" and "drei.rare" are two).
    CiDictionary<double> folienUnreadable;
    QSet<QString> folienClashes;

    QStringList auswahlbuecher;
    QStringList auswahlkategorien;

    // System double-click interval in ticks of 1/60 s.
    int doubleClickTime = 100;

    // Remembered size of the error list window for this run.
    int FehlerWinWidth = 0;
    int FehlerWinHeight = 0;

    cRareNodePtr gibFolie(const QString& name) const;
    void buchappend(const QString& name);
    void kategorieappend(const QString& name, qint32 level);
    void kategorieappend(const QString& name);
    void sprachenappend(const QString& name);

    // Replaces the one state object (tests, and the application at start).
    static void reset();
};

AppState& App();
