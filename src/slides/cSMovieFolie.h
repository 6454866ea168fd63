#pragma once
// A movie on a show item. The movie is not drawn into the display's picture: in the content
// box the object fills the box black in the picture, lays its window's movie player
// (MoviePlayerID) over it, loads its movie into it once and, on the output, starts it; in the
// title box it writes its name. A display without a player that shows movies as stills (the
// layout canvas of the editors) gets the movie's first picture instead (MovieStills). Where no
// player or no playable movie is at hand it fills the content box with blue. One step once it
// has a file object.
//
// Whether the file is a movie the player decides from its content, after loading has begun
// (MoviePlayerID::cannotPlay). The object remembers a refused file, as long as the file is
// unchanged, and draws its blue box instead of handing it to a player again.
//
// `MovieID` identifies the object towards the players: given from one counter for the whole
// process on the first draw into a content box outside a preview, so no two movie objects
// ever share one. A player holding this id is left alone by further draws (the output
// redraws repeatedly), apart from following the layout canvas in the show preparation
// window.
//
// `autocontinue`, `dontscale` and `shellskript` are only kept; the command text is never run.
//
// XML:
//   <csmovie>
//   <autocontinue>0</autocontinue>
//   <controller>0</controller>
//   <looping>1</looping>
//   <palindrome>0</palindrome>
//   <dontscale>0</dontscale>
//   <noautostart>0</noautostart>
//   <shellskript></shellskript>      Base64 of the UTF-8 command text, 76 chars a line
//   <csfileitem> ... </csfileitem>   only with a movie file
//   <csobject> ... </csobject>
//   ...kept unknown children, one per line...
//   </csmovie>

#include <QDateTime>
#include <memory>

#include "slides/cSObject.h"
#include "slides/csFileItem.h"

class MoviePlayerID;

class cSMovieFolie : public cSObject, public std::enable_shared_from_this<cSMovieFolie> {
public:
    csFileItemPtr movie;
    bool autocontinue = false;
    qint32 controller = 0;
    bool looping = false;
    bool palindrome = false;
    bool dontscale = false;
    QString shellskript;
    // Unknown children of the `csmovie` element (this level's own list).
    QStringList xmladd;
    qint32 MovieID = 0;
    // The movie's length as hours:minutes:seconds,sixtieths, "-" while it is not known.
    QString movieLen;
    bool noautostart = false;

    QString gibName() override;
    cSObjectPtr copy() override;
    void cpSMovieFolie(cSMovieFolie& dst) const;
    qint32 gibAnzahlFolien() override;
    QString save(const QString& docFile) override;
    void open(QDomElement node, const QString& docFile) override;

    // The next movie id of the process; never 0.
    static qint32 nextMovieID();

protected:
    // The blue box over the object's own geometry.
    void drawObject(cDisplay& d, double fx, double fy) override;
    bool drawShow(cDisplay& d, double fx, double fy, cSObject* box, qint32 step,
                  const cShowDrawParams* params) override;
    bool drawShowPreview(cDisplay& d, double fx, double fy, cSObject* box, qint32 step,
                         const cShowDrawParams* params) override;

private:
    static void fillArea(cDisplay& d, const QRect& area, const QColor& colour);
    // On a display without a player that shows movies as stills: the movie's first picture in
    // its area, black until it has been read; the blue box for a file that is no movie.
    bool drawStill(cDisplay& d, const QRect& area);
    void loadInto(MoviePlayerID& player, const QString& path, bool inPreparation);
    // Whether a player refused the file as it is now.
    bool refused(const QString& path) const;

    // The file a player refused, with its size and time of change then. Not saved, not copied.
    struct RefusedFile {
        QString path;
        qint64 size = -1;
        QDateTime modified;
    };
    RefusedFile refused_;
};

using cSMovieFoliePtr = std::shared_ptr<cSMovieFolie>;
