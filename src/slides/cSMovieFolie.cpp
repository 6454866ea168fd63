/*
 * Plays a movie on a show item by steering a window's player instead of painting frames. A draw
 * into a content box finds the display's player, compares its movie id with the object's own, and
 * on a mismatch loads the file, places the player and, on the output, starts it. Later draws see
 * the matching id and leave playback alone. Callbacks left with the player report back the length
 * or a refusal, and a remembered refusal makes later draws paint the blue box. Saving and reading
 * nest the file block and the base block inside this class's own element.
 */
#include "slides/cSMovieFolie.h"

#include <QFileInfo>
#include <QPainter>
#include <atomic>

#include "display/XmlBlock.h"
#include "display/cDisplay.h"
#include "display/cShowDrawParams.h"
#include "shell/Constant.h"
#include "slides/MoviePlayerID.h"
#include "slides/MovieStills.h"
#include "slides/TextBlockValues.h"
#include "slides/cSTitle.h"
#include "slides/cSVorlContent.h"

namespace {

// A player with a controller bar is this many pixels taller than the box (room for the bar).
constexpr int controllerHeight = 16;

} // namespace

// The counter is atomic, so concurrent callers get different ids. Zero is skipped even after the
// counter wraps around, because drawShow takes a `MovieID` of 0 to mean that no id has been given
// yet.
qint32 cSMovieFolie::nextMovieID() {
    static std::atomic<qint32> counter{0};
    qint32 id = ++counter;
    while (id == 0)
        id = ++counter;
    return id;
}

QString cSMovieFolie::gibName() {
    if (!itemname.isEmpty())
        return itemname;
    if (movie)
        return movie->gibName();
    return itemname;
}

qint32 cSMovieFolie::gibAnzahlFolien() {
    return movie ? 1 : 0;
}

cSObjectPtr cSMovieFolie::copy() {
    auto o = std::make_shared<cSMovieFolie>();
    cpSMovieFolie(*o);
    return o;
}

// The file object is duplicated, so changing the copy's movie does not touch this one. `MovieID`,
// `movieLen` and the refused file stay behind: the copy draws its own id on its first content
// draw, and a player holding the original's movie does not count as holding the copy's.
void cSMovieFolie::cpSMovieFolie(cSMovieFolie& dst) const {
    dst.autocontinue = autocontinue;
    dst.controller = controller;
    dst.looping = looping;
    if (movie)
        dst.movie = movie->copyFileItem();
    dst.palindrome = palindrome;
    dst.dontscale = dontscale;
    dst.shellskript = shellskript;
    cpObject(dst);
}

QString cSMovieFolie::save(const QString& docFile) {
    QString s = QStringLiteral("<csmovie>") + XmlBlock::lineEnd;
    s += XmlBlock::line(QStringLiteral("autocontinue"), Constant::b2s(autocontinue));
    s += XmlBlock::line(QStringLiteral("controller"), QString::number(controller));
    s += XmlBlock::line(QStringLiteral("looping"), Constant::b2s(looping));
    s += XmlBlock::line(QStringLiteral("palindrome"), Constant::b2s(palindrome));
    s += XmlBlock::line(QStringLiteral("dontscale"), Constant::b2s(dontscale));
    s += XmlBlock::line(QStringLiteral("noautostart"), Constant::b2s(noautostart));
    s += XmlBlock::line(QStringLiteral("shellskript"), XmlBlock::base64Lines(shellskript.toUtf8()));
    if (movie)
        s += movie->save(docFile);
    // Called with its class name, since the virtual call would enter this method again. `xmladd`
    // below is this class's list; the base block has already written its own.
    s += cSObject::save(docFile);
    s += XmlBlock::keptLines(xmladd);
    s += QStringLiteral("</csmovie>") + XmlBlock::lineEnd;
    return s;
}

void cSMovieFolie::open(QDomElement node, const QString& docFile) {
    using namespace TextBlockValues;
    if (!isBlock(node, QStringLiteral("csmovie")))
        return;
    consume(
        node,
        [&](const QString& name, const QDomElement& c) {
            const bool content = XmlBlock::hasContent(c);
            // Picks the member that belongs to the element name, so the yes/no fields share one
            // reading path. An element without content leaves the member as it was.
            bool* flag = name == QLatin1String("autocontinue")  ? &autocontinue
                         : name == QLatin1String("looping")     ? &looping
                         : name == QLatin1String("palindrome")  ? &palindrome
                         : name == QLatin1String("dontscale")   ? &dontscale
                         : name == QLatin1String("noautostart") ? &noautostart
                                                                : nullptr;
            if (flag) {
                if (content)
                    *flag = readBool(c);
            } else if (name == QLatin1String("controller")) {
                if (content)
                    controller = readInt(c);
            } else if (name == QLatin1String("shellskript")) {
                if (content)
                    shellskript = QString::fromUtf8(XmlBlock::fromBase64Lines(XmlBlock::text(c)));
            } else if (name == QLatin1String("csfileitem")) {
                // A fresh object for each such element: if the block holds several, the last one
                // stays.
                movie = std::make_shared<csFileItem>();
                movie->open(c, docFile);
            } else if (name == QLatin1String("csobject")) {
                cSObject::open(c, docFile);
            } else {
                // Tells `consume` that the name is not one of ours, so that the element is kept in
                // `xmladd` and written back by save.
                return false;
            }
            return true;
        },
        xmladd);
}

void cSMovieFolie::drawObject(cDisplay& d, double fx, double fy) {
    if (!d.foreground)
        return;
    const QColor blue(0, 0, 255);
    d.foreground->setPen(blue);
    d.foreground->fillRect(QRect(int(x * fx), int(y * fy), int(width() * fx), int(height() * fy)),
                           blue);
}

bool cSMovieFolie::drawShowPreview(cDisplay& d, double fx, double fy, cSObject* box, qint32 step,
                                   const cShowDrawParams* params) {
    return drawShow(d, fx, fy, box, step, params);
}

bool cSMovieFolie::drawShow(cDisplay& d, double fx, double fy, cSObject* box, qint32 step,
                            const cShowDrawParams* params) {
    if (!box)
        return false;
    // The object has a single step. With `stp` 3, step 3 draws and step 4 gives 4 - 3 = 1 and is
    // turned away. Without params the step is not checked.
    if (params && step - params->stp > 0)
        return false;
    if (auto* title = dynamic_cast<cSTitle*>(box)) {
        title->draw(d, fx, fy, gibName());
        return true;
    }
    if (!dynamic_cast<cSVorlContent*>(box))
        return false;
    // Comes after the title box, so previews still get the name, and before the id is given, so a
    // preview neither uses up an id nor touches a player.
    if (d.isPreview)
        return false;
    if (MovieID == 0)
        MovieID = nextMovieID();

    // Where the movie plays, in the display's pixels: the content box. The object's own box
    // plays no part here (a movie inserted as an item has a box of 0 x 0).
    const QRect area(int(box->x * fx), int(box->y * fy), int(box->width() * fx),
                     int(box->height() * fy));
    cMoviePlayerHost* window = d.win ? d.win.get() : d.winVorb.get();
    MoviePlayerID* player = window ? window->theMoviePlayer() : nullptr;
    // Stills are a fallback for a missing player only; a display with a player never gets here,
    // even if `movieStillRead` is set.
    if (!player && d.movieStillRead)
        return drawStill(d, area);
    if (!player) {
        fillArea(d, area, QColor(0, 0, 255));
        return false;
    }
    const bool inPreparation = d.winVorb != nullptr;
    const bool holdsOurs = player->movieID == MovieID;
    // The file is checked only before loading. A player that already holds this movie skips the
    // test, so a redraw does not ask about the file again.
    if (!holdsOurs) {
        const QString path = movie ? movie->file() : QString();
        if (path.isEmpty() || !player->canOpenAsMovie(path) || refused(path)) {
            fillArea(d, area, QColor(0, 0, 255));
            return false;
        }
    }
    // The player's room: only a player with a controller bar has one below the movie.
    const QRect room = area.adjusted(0, 0, 0, player->playerType() == 1 ? controllerHeight : 0);
    // Under the player the item's picture is black, as the player is until the movie's first
    // picture: nothing of what the display showed before stays in the movie's room, and the
    // control window's preview of the output shows the movie's place.
    fillArea(d, room, Qt::black);
    // The output redraws repeatedly; returning here keeps the running movie from being reloaded,
    // moved or restarted.
    if (holdsOurs && !inPreparation)
        return true;
    // `movie` cannot be null here: without a file object the path above is empty and the draw has
    // already returned.
    if (!holdsOurs)
        loadInto(*player, movie->file(), inPreparation);

    // The player is a control of its window; on the layout canvas the box lies in canvas
    // coordinates.
    player->setBounds(room.translated(window->cvPreviewOrigin()));
    // In the preparation window a held movie only follows its box; showing and starting belong to
    // the first load.
    if (holdsOurs)
        return true;
    player->setVisible(true);
    // The preparation window shows the loaded movie without starting it; only a display with `win`
    // plays, unless `noautostart` is set.
    if (d.win && !noautostart)
        player->play();
    return true;
}

bool cSMovieFolie::drawStill(cDisplay& d, const QRect& area) {
    const QString path = movie ? movie->file() : QString();
    QImage still;
    const auto state = path.isEmpty()
                           ? MovieStills::State::NoMovie
                           : MovieStills::current().firstPicture(path, still, d.movieStillRead);
    if (state == MovieStills::State::NoMovie) {
        fillArea(d, area, QColor(0, 0, 255));
        return false;
    }
    // Black until the picture has been read, and around it, as the player shows the movie.
    fillArea(d, area, Qt::black);
    if (still.isNull() || !d.foreground)
        return true;
    // The picture keeps its proportions: 1920 x 1080 in an area of 800 x 800 becomes 800 x 450,
    // centred with black bands above and below.
    QSize size = still.size();
    size.scale(area.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(), size);
    target.moveCenter(area.center());
    // Saved and restored so that the smoothing hint does not carry over to whatever is drawn next
    // with this painter.
    d.foreground->save();
    d.foreground->setRenderHint(QPainter::SmoothPixmapTransform);
    d.foreground->drawImage(target, still);
    d.foreground->restore();
    return true;
}

void cSMovieFolie::fillArea(cDisplay& d, const QRect& area, const QColor& colour) {
    // A display may have no painter; the fill is then left out, while drawShow still loads and
    // places the player.
    if (d.foreground)
        d.foreground->fillRect(area, colour);
}

// Size and time of change must both match the refusal. A file replaced under the same name
// therefore gets another try.
bool cSMovieFolie::refused(const QString& path) const {
    if (refused_.path != path)
        return false;
    const QFileInfo info(path);
    return info.size() == refused_.size && info.lastModified() == refused_.modified;
}

void cSMovieFolie::loadInto(MoviePlayerID& player, const QString& path, bool inPreparation) {
    player.setLooping(looping);
    player.setPalindrome(palindrome);
    player.setController(0);
    if (player.playerType() == 1)
        player.setController(inPreparation ? 2 : controller);
    const qint32 id = MovieID;
    // The callbacks stay with the player and may run after this object is gone, so they hold it
    // weakly and do nothing once it has been destroyed.
    std::weak_ptr<cSMovieFolie> self = weak_from_this();
    MoviePlayerID* p = &player;
    player.lengthKnown = [self, id, p](double seconds) {
        const auto object = self.lock();
        // A length that arrives after the player has gone on to another movie is dropped, since
        // the ids then differ.
        if (object && p->movieID == id && seconds > 0)
            object->movieLen = Constant::doubl2Zeitstr(seconds);
    };
    player.cannotPlay = [self, path] {
        const auto object = self.lock();
        if (!object)
            return;
        const QFileInfo info(path);
        object->refused_ = {path, info.size(), info.lastModified()};
    };
    // The callbacks are in place before this call, so a refusal during loading is caught. The id
    // is set only afterwards: a length reported while loading is ignored by the check above, and
    // `duration()` is read instead.
    player.setMovie(path);
    player.movieID = MovieID;
    const double length = player.duration();
    // "-" stands until `lengthKnown` delivers a length above zero.
    movieLen = length > 0 ? Constant::doubl2Zeitstr(length) : QStringLiteral("-");
    player.setPosition(0);
}
