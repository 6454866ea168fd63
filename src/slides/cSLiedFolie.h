#pragma once
// The song rare: the slide object that puts a song on a show item. Each step of the item is
// one entry of a display order, the object's own order `rf` while `userf` is set, else the
// first song's default order. The object draws nothing of its own: its show draw fills the
// title, song-book, copyright and content boxes of the item's template from the first song.
//
// Songs are shared with the song library (the very objects its entries hold), not copied;
// a saved song file reaches the object through updateChangedRare. Only the first song is
// named, counted, listed and drawn; the others are only stored, and asked by hasRare.
//
// Content fitting: the first song's strophes are laid out for the content box and one
// reference size (a size for a box 1024 pixels wide) is fitted for the whole song: the
// widest line of the widest strophe must fill the box width within the preferences' limits
// and the tallest strophe, plus the line kept for the next strophe's preview when one shows,
// must fit its height; while it does not, the box's size is lowered by the preferences' font
// step and everything laid out again, one "pass" each. The final size counts the same lines;
// the final layout is made at it and drawn at exactly that size, stepped down further when
// its strophes, broken anew, would run out of the box.
// Fits are kept per content-box size in target pixels (width × height) and per whether a
// preview line is kept, so the output and a preview of another size never share one, and
// targets of equal size do. updatedStyle and updateChangedRare drop every fit.
//
// Each box's text is drawn through a kept text layer (TextLayer.h) whose key holds the target,
// the box and its style, the texts and the fitted sizes: a redraw with nothing changed
// composes the kept pixels, and any change draws anew.
//
// XML:
//   <cliedfolie>
//   <filename>Großer Gott.rare</filename>     (one per song, plain file name, XML-escaped)
//   <userf>0</userf>
//   <reihenfolge>
//   <item>2</item>
//   <item>0</item>
//   </reihenfolge>
//   ...kept unknown children, one per line...
//   </cliedfolie>
// Neither geometry, name nor style is written; a `csonestyletext` child is still read. Names
// of songs the library does not have are reported when read, kept in their place among the
// songs and written back, so a show saved without its songs at hand keeps them.

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

#include "prefs/csShowStyleChangedReceiver.h"
#include "slides/cSOneStyleText.h"
#include "song/cFolie.h"
#include "song/cReihenfolgeFolie.h"
#include "song/csLiedfolienLayout.h"

class cSVorlContent;
class cSLiedFolie;
using cSLiedFoliePtr = std::shared_ptr<cSLiedFolie>;

class cSLiedFolie : public cSOneStyleText, public csShowStyleChangedReceiver {
public:
    // The fit of the first song for one content-box size.
    struct ContentFit {
        qint32 boxWidth = 0;  // box width in target pixels
        qint32 boxHeight = 0; // box height in target pixels
        csLiedfolienLayoutPtr folienLayout;
        qint32 drawContentFontSize = 0; // reference size the layout was made for
        QString drawContentMaxLine;     // the line that decided it; empty without fitting
        qint32 passes = 0;              // layouts of the fitting loop (0 at a fixed size)
        bool previewLine = false;       // one line kept for the next strophe's preview
    };

    // Without a song (show reader, song editor preview, copy).
    cSLiedFolie();
    // With a first song (a song inserted into a show).
    explicit cSLiedFolie(cFoliePtr song);
    ~cSLiedFolie() override;
    cSLiedFolie(const cSLiedFolie&) = delete;
    cSLiedFolie& operator=(const cSLiedFolie&) = delete;

    // Songs in the order added; an entry is empty when the library had an entry for a name
    // but could not supply its song. Every first-song operation counts an empty first entry
    // as no song.
    QList<cFoliePtr> folien;
    // Unknown children of the `cliedfolie` element.
    QStringList xmladd;
    // The own order: strophe numbers of the first song as decimal text; its name is unused.
    cReihenfolgeFoliePtr rf;
    bool userf = false;
    // The id of the registration for style notices.
    qint32 ShowChangedHandlerID = -1;

    // A song of the library by file name. True when the library has no entry for it
    // (nothing appended); false when the entry's song (possibly none) was appended.
    bool appendFolie(const QString& fileName);
    void appendFolie(cFoliePtr song);
    // A song named by a show file: appended as appendFolie does. A name the library does not
    // know is reported in the error list ("Das Lied "…" konnte nicht gefunden werden."); it
    // and a known name without a song are kept in `missingSongs` and written back.
    void appendNamedFolie(const QString& fileName);
    // Copies the songs (shared) and the style, geometry and name into dest; not the own
    // order, the kept XML or the fits.
    void cpCSLiedFolie(cSLiedFolie& dest) const;
    // Whether a song of the object has this file name (letter case not compared).
    bool hasRare(const QString& fileName) const;
    // The first song's book entries: 1 the first one, else all, joined by " / ".
    QString gibBuch(qint32 which) const;

    // The order in effect, or none.
    const cReihenfolgeFolie* order() const;
    // The first song, or none (also for an empty first entry).
    cFoliePtr firstSong() const;

    // File names read from the block that the library did not know, each with the number of
    // songs in `folien` before it; written back in that place.
    struct MissingSong {
        qsizetype before = 0;
        QString fileName;
    };
    QList<MissingSong> missingSongs;

    // The fit kept for a content box of this pixel size, or none.
    const ContentFit* fitFor(qint32 boxWidth, qint32 boxHeight, bool previewLine = true) const;
    qsizetype fitCount() const { return fits_.size(); }

    QString gibName() override;
    cSObjectPtr copy() override;
    qint32 gibAnzahlFolien() override;
    QString save(const QString& file) override;
    void open(QDomElement node, const QString& file) override;
    void updateChangedRare(const QString& fileName) override;
    // Drops every fit; nothing else (it runs for every song rare on each setting change).
    void updatedStyle() override;
    void appendSchrittListe(QStringList& list) override;

    // The pixel size a content-box reference size is laid out and drawn at: size (at least
    // 1) × box pixel width / 1024, fraction dropped, at least 1.
    static qint32 contentPixelSize(qint32 referenceSize, qint32 boxPixelWidth);

protected:
    bool drawShow(cDisplay& d, double fx, double fy, cSObject* box, qint32 step,
                  const cShowDrawParams* params) override;

private:
    void registerForStyle();
    const ContentFit& fitContent(cSVorlContent& box, const cReihenfolgeFolie& order,
                                 const cFolie& song, double fx, double fy, bool previewLine);
    void drawContent(cDisplay& d, double fx, double fy, cSVorlContent& box,
                     const cReihenfolgeFolie& order, const cFolie& song, qint32 step,
                     const cShowDrawParams* params);

    QList<ContentFit> fits_;
};
