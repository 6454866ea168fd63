/*
 * Calculates window positions, lightens pictures, copies files under free names and brings song
 * editors to the front. The geometry functions get the screens as a list and only return a result,
 * so the caller must apply it; screenBounds supplies the current list. fileCopy tries one name
 * after another through fileCopyAs, which leaves the writing to copyInto. FolieEdit depends on the
 * dictionary of open editors in Constant.
 */
#include "shell/ConstantWindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/PlainName.h"
#include "platform/RegularFile.h"
#include "shell/Constant.h"
#include "shell/ScreenSource.h"

Q_LOGGING_CATEGORY(lcWindows, "chor.shell.windows")

namespace {
class NoSongEditor final : public SongEditorHost {
public:
    void showEditor(QObject*) override {}
    void openSongEditor(const QString& songFileName) override {
        qCWarning(lcWindows) << "no song editor to open" << songFileName;
    }
};

// Both far edges count as inside, one pixel beyond the last column and row. With a screen of 1920
// pixels at 0 and another beside it, x = 1920 lies on both. The 64-bit sums keep extreme
// coordinates from overflowing.
bool onScreen(const QRect& s, qint64 x, qint64 y) {
    return s.left() <= x && x <= qint64(s.left()) + s.width() && s.top() <= y &&
           y <= qint64(s.top()) + s.height();
}
} // namespace

SongEditorHost::~SongEditorHost() = default;

void SongEditorHost::newSongEditor() {
    qCWarning(lcWindows) << "no song editor for a new song";
}

SongEditorHost& SongEditorHost::fallback() {
    static NoSongEditor none;
    return none;
}

namespace Constant {

QList<QRect> screenBounds() {
    QList<QRect> bounds;
    for (const ScreenInfo& screen : ScreenSource::current().screens())
        bounds.append(screen.bounds);
    return bounds;
}

// Searches from the last screen back, so on an edge shared by two screens the later one wins.
// Returns -1 when the point is on none.
int getCurrentScreen(const QList<QRect>& screens, int x, int y) {
    for (int i = int(screens.size()) - 1; i >= 0; --i)
        if (onScreen(screens[i], x, y))
            return i;
    return -1;
}

int getCurrentScreen(int x, int y) {
    return getCurrentScreen(screenBounds(), x, y);
}

// The parent's top left corner picks the screen, the first one if it lies on none. The window goes
// to the middle horizontally but a third down: 600 x 300 on 1920 x 1080 gives 660, 260. A window
// larger than the screen starts at its top left.
QPoint centeredOnParentsScreen(const QList<QRect>& screens, const QRect& window,
                               const QRect& parent) {
    int index = getCurrentScreen(screens, parent.left(), parent.top());
    if (index < 0)
        index = 0;
    // Reached with index 0 when the list is empty; the window then stays where it is.
    if (index >= screens.size())
        return window.topLeft();
    const QRect& s = screens[index];
    const double left = s.left() + std::max((s.width() - window.width()) / 2.0, 0.0);
    const double top = s.top() + std::max((s.height() - window.height()) / 3.0, 0.0);
    return QPoint(int(std::trunc(left)), int(std::trunc(top)));
}

// Unlike centeredOnParentsScreen, the parent's centre picks the screen, and the result is pushed
// back inside it. Without a screen the centred corner is returned as calculated.
QPoint centeredOverParent(const QList<QRect>& screens, const QRect& window, const QRect& parent,
                          int titleBar) {
    const int centreX = parent.left() + parent.width() / 2;
    const int centreY = parent.top() + parent.height() / 2;
    QPoint corner(centreX - window.width() / 2, centreY - window.height() / 2);
    int index = getCurrentScreen(screens, centreX, centreY);
    if (index < 0)
        index = screens.isEmpty() ? -1 : 0;
    if (index < 0)
        return corner;
    const QRect& s = screens[index];
    // Right and bottom first: a dialog larger than the screen keeps its left and top edges.
    corner.setX(std::max(s.left(), std::min(corner.x(), s.right() + 1 - window.width())));
    // titleBar pixels stay free above the window, since its rectangle does not include the bar.
    // The + 1 is needed because QRect::bottom() is the last row inside.
    corner.setY(
        std::max(s.top() + titleBar, std::min(corner.y(), s.bottom() + 1 - window.height())));
    return corner;
}

// Centres in the space below the title bar: height 1080, bar 30 and window 400 give a top of 355.
// The first screen in the list counts as the main one.
QPoint centeredOnMainScreen(const QList<QRect>& screens, const QRect& window, int titleBar) {
    if (screens.isEmpty())
        return window.topLeft();
    const QRect& s = screens.first();
    const int left = s.left() + (s.width() - window.width()) / 2;
    const int top = s.top() + titleBar + (s.height() - titleBar - window.height()) / 2;
    return QPoint(std::max(s.left(), left), std::max(s.top() + titleBar, top));
}

QRect initialWindowBounds(const QList<QRect>& screens, const QRect& window, int left, int top,
                          int width, int height, bool resize) {
    // A 0 in any of the four values means that there are no bounds to restore.
    if (left == 0 || top == 0 || width == 0 || height == 0)
        return window;
    QRect result = window;
    const int corner = getCurrentScreen(screens, left, top);
    if (corner >= 0) {
        const QRect& s = screens[corner];
        // The stored corner is used if the window stays reachable: either its upper right end is
        // on a screen, or more than 100 pixels to the right and 10 below the corner are. On a
        // single 1920 screen with width 400, left 1800 is taken and left 1850 is not.
        const bool rightCornerOnScreen = getCurrentScreen(screens, left + width, top + 10) >= 0;
        const bool enoughOnScreen = qint64(left) < qint64(s.left()) + s.width() - 100 &&
                                    qint64(top) < qint64(s.top()) + s.height() - 10;
        if (rightCornerOnScreen || enoughOnScreen)
            result.moveTo(left, top);
    }
    if (!resize)
        return result;
    // Looks up the screen for the position finally chosen, which may still be the window's own;
    // the right end decides if the corner is off screen.
    int index = getCurrentScreen(screens, result.left(), result.top());
    if (index < 0)
        index = getCurrentScreen(screens, result.left() + result.width(), result.top() + 10);
    if (index >= 0) {
        const QRect& s = screens[index];
        const qint64 bottom = qint64(s.top()) + s.height();
        // Cuts the height at the screen's lower edge: top 900 and height 400 on 1080 rows leave
        // 180. The width is taken over uncut.
        if (qint64(result.top()) + height > bottom)
            result.setHeight(int(bottom - result.top()));
        else
            result.setHeight(height);
    }
    result.setWidth(width);
    return result;
}

namespace {

// The screen that holds the largest part of the rectangle, else the nearest one.
int bestScreen(const QList<QRect>& screens, const QRect& r) {
    int best = -1;
    qint64 bestArea = 0;
    for (int i = 0; i < screens.size(); ++i) {
        const QRect common = screens[i].intersected(r);
        const qint64 area = common.isEmpty() ? 0 : qint64(common.width()) * common.height();
        // Strictly greater, so with equal areas the earlier screen wins.
        if (area > bestArea) {
            bestArea = area;
            best = i;
        }
    }
    if (best >= 0)
        return best;
    // No overlap at all: compares squared distances from the rectangle's centre, in 64 bits
    // because the squares can exceed an int. The result stays -1 only for an empty list.
    qint64 nearest = std::numeric_limits<qint64>::max();
    const QPoint c = r.center();
    for (int i = 0; i < screens.size(); ++i) {
        const QRect& s = screens[i];
        const qint64 dx =
            std::max<qint64>({qint64(s.left()) - c.x(), 0, qint64(c.x()) - s.right()});
        const qint64 dy =
            std::max<qint64>({qint64(s.top()) - c.y(), 0, qint64(c.y()) - s.bottom()});
        if (dx * dx + dy * dy < nearest) {
            nearest = dx * dx + dy * dy;
            best = i;
        }
    }
    return best;
}

} // namespace

QRect clampedToScreens(const QList<QRect>& screens, const QRect& bounds, int titleBar,
                       int frameBottom, int frameSide) {
    // The frame is added for this choice, so a window whose title bar reaches onto another screen
    // is judged by its full size.
    const int index =
        bestScreen(screens, bounds.adjusted(-frameSide, -titleBar, frameSide, frameBottom));
    if (index < 0)
        return bounds;
    // The part of the screen the client area may use: inside the frame's borders.
    const int side = std::max(frameSide, 0);
    const QRect room =
        screens[index].adjusted(side, std::max(titleBar, 0), -side, -std::max(frameBottom, 0));
    QRect r = bounds;
    // The size has to shrink before the move: it keeps the upper limit of each clamp from falling
    // below the lower one, which std::clamp does not allow. On 1080 rows with a bar of 30 and no
    // other frame, a height of 1200 becomes 1050 at top 30.
    r.setWidth(std::min(r.width(), room.width()));
    r.setHeight(std::min(r.height(), room.height()));
    r.moveLeft(std::clamp(r.left(), room.left(), room.left() + room.width() - r.width()));
    r.moveTop(std::clamp(r.top(), room.top(), room.top() + room.height() - r.height()));
    return r;
}

QPoint cascaded(const QList<QRect>& screens, const QRect& bounds, const QList<QPoint>& taken,
                int step, int titleBar) {
    // Without a positive step the corner would never get away from the taken ones.
    if (step <= 0)
        return bounds.topLeft();
    const int index = bestScreen(screens, bounds);
    const QRect screen = index >= 0 ? screens[index] : QRect();
    QRect r = bounds;
    int row = 0;
    // Each corner can be taken once; one more try than there are windows always finds a free one.
    for (int tries = 0; tries <= taken.size() && taken.contains(r.topLeft()); ++tries) {
        r.translate(step, step);
        // Past the right or lower edge the cascade starts anew near the screen's top left, one
        // step further in each time: with step 20 and bar 30 the first restart is at 20, 50. With
        // no screen known it just keeps going.
        if (!screen.isNull() && (r.right() > screen.right() || r.bottom() > screen.bottom())) {
            ++row;
            r.moveTopLeft(screen.topLeft() + QPoint(row * step, titleBar + row * step));
        }
    }
    return r.topLeft();
}

QImage lightenPicture(const QImage& picture) {
    if (picture.isNull())
        return {};
    // This format holds one QRgb per pixel, with colours not multiplied by alpha, which the direct
    // access to the lines below depends on.
    QImage light = picture.convertToFormat(QImage::Format_ARGB32);
    if (light.isNull())
        return {};
    // Shrinks the distance to white to 40 percent: 0 becomes 153, 255 stays 255. Alpha is carried
    // over unchanged.
    const auto lighten = [](int c) { return int((c - 255) * 0.4 + 255.0); };
    for (int y = 0; y < light.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(light.scanLine(y));
        for (int x = 0; x < light.width(); ++x) {
            const QRgb px = line[x];
            line[x] = qRgba(lighten(qRed(px)), lighten(qGreen(px)), lighten(qBlue(px)), qAlpha(px));
        }
    }
    return light;
}

namespace {

// Writes the file's bytes to a temporary file in the folder and renames it to `name`; the
// rename never replaces an existing item. Returns Failed, leaving nothing behind, when the
// file is no regular file (checked right before it is opened: a FIFO would wait for good, a
// link to /dev/zero never end), holds more than `limit` bytes, or the copy fails.
enum class CopyOutcome { Done, NameTaken, Failed };

CopyOutcome copyInto(const QString& file, const QDir& folder, const QString& name, qint64 limit) {
    QFile source;
    if (RegularFile::open(file, source) != RegularFile::Ok || source.size() > limit)
        return CopyOutcome::Failed;
    // Created in the target folder so that the rename stays on one file system. Until auto-remove
    // is switched off, each early return deletes it.
    QTemporaryFile target(folder.filePath(QStringLiteral(".%1.XXXXXX").arg(name)));
    if (!target.open())
        return CopyOutcome::Failed;
    if (RegularFile::copyBounded(source, target, limit) != RegularFile::Ok || !target.flush())
        return CopyOutcome::Failed;
    const QFileInfo info(file);
    // Permissions and time are set before the rename, so the file appears under its final name
    // complete; the time comes after the flush because writing would change it again.
    target.setPermissions(info.permissions());
    target.setFileTime(info.lastModified(), QFileDevice::FileModificationTime);
    const QString finalPath = folder.filePath(name);
    if (QFileInfo::exists(finalPath))
        return CopyOutcome::NameTaken;
    // Asks again after a failed rename, as the name may have been taken since the check above.
    if (!target.rename(finalPath))
        return QFileInfo::exists(finalPath) ? CopyOutcome::NameTaken : CopyOutcome::Failed;
    // The object still owns the renamed file and would delete it on return.
    target.setAutoRemove(false);
    return CopyOutcome::Done;
}

} // namespace

// Returns 2 for a copy under the first candidate name, 1 under a later one, -10 for unusable
// arguments, -4 for a failed copy and -5 when all 102 candidates are taken. copied is set only on
// success.
int fileCopy(const QString& file, const QString& folder, QString& copied, qint64 limit) {
    if (file.isEmpty() || folder.isEmpty() || !QFileInfo::exists(file) ||
        !QFileInfo(folder).isDir())
        return -10;
    const QString name = QFileInfo(file).fileName();
    for (int prefix = -1; prefix <= 100; ++prefix) {
        const QString candidate = numberedName(name, prefix);
        switch (fileCopyAs(file, folder, candidate, limit)) {
        case 2:
            copied = QDir(QFileInfo(folder).absoluteFilePath()).filePath(candidate);
            return prefix < 0 ? 2 : 1;
        case 0:
            break; // taken: try the next name
        default:
            // A failed copy ends the search, since only a taken name is a reason to try another.
            return -4;
        }
    }
    return -5;
}

// Returns 2 when copied, 0 when the name is taken, -10 for unusable arguments and -4 after a
// failure, which is also logged.
int fileCopyAs(const QString& file, const QString& folder, const QString& name, qint64 limit) {
    const QFileInfo source(file);
    const QFileInfo target(folder);
    if (file.isEmpty() || folder.isEmpty() || !source.exists() || !target.isDir())
        return -10;
    const QDir dir(target.absoluteFilePath());
    // Spares the copying when the name is already taken; copyInto checks again because that can
    // change meanwhile.
    if (QFileInfo::exists(dir.filePath(name)))
        return 0;
    switch (copyInto(source.absoluteFilePath(), dir, name, limit)) {
    case CopyOutcome::Done:
        return 2;
    case CopyOutcome::NameTaken:
        return 0;
    case CopyOutcome::Failed:
        break;
    }
    qCWarning(lcWindows) << "copy failed:" << file << "into" << folder << "as" << name;
    return -4;
}

// Keeps the dot and takes the last one: "a.b.rare" gives ".rare", a name without a dot gives an
// empty string.
QString getFileExtension(const QString& file) {
    const QString name = QFileInfo(file).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

void FolieEdit(const QString& songFileName) {
    SongEditorHost& host = SongEditorHost::current();
    // An entry whose window is gone holds a null pointer and leads to a new editor, just like a
    // missing entry.
    if (const QPointer<QObject>* editor = fensterRareEdit().find(songFileName); editor && *editor)
        host.showEditor(*editor);
    else
        host.openSongEditor(songFileName);
}

} // namespace Constant
