/*
 * Works out picture sizes from the stored frame, its pixel shape, its turn and a box. display
 * gives the natural size, fitted the largest one inside the box, and target chooses between them,
 * then turns the result back to the way the frame is stored.
 */
#include "movie/MovieFit.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace MovieFit {

QSize fitted(QSize stored, int parN, int parD, int quarterTurns, QSize box) {
    if (stored.isEmpty() || box.isEmpty())
        return {};
    // A ratio of 0:0 counts as 1:1. With 16:15, 720 × 576 becomes 768 × 576, which a 1920 × 1080
    // box scales by 1.875 to 1440 × 1080.
    double width = double(stored.width()) * std::max(parN, 1) / std::max(parD, 1);
    double height = stored.height();
    if (quarterTurns % 2)
        std::swap(width, height);
    const double scale = std::min(box.width() / width, box.height() / height);
    // Keeps a very thin picture at least one pixel wide or high.
    return QSize(std::clamp(int(std::lround(width * scale)), 1, box.width()),
                 std::clamp(int(std::lround(height * scale)), 1, box.height()));
}

QSize display(QSize stored, int parN, int parD, int quarterTurns) {
    if (stored.isEmpty())
        return {};
    const QSize own(std::max(1, int(std::lround(double(stored.width()) * std::max(parN, 1) /
                                                std::max(parD, 1)))),
                    stored.height());
    return quarterTurns % 2 ? own.transposed() : own;
}

QSize target(QSize stored, int parN, int parD, int quarterTurns, QSize box, bool enlarge) {
    if (stored.isEmpty())
        return {};
    QSize shown;
    if (box.isEmpty()) {
        shown = display(stored, parN, parD, quarterTurns);
        // Pixel shape and turn are already in `shown`, so they must not be applied twice.
        if (shown.width() > unboxed.width() || shown.height() > unboxed.height())
            shown = fitted(shown, 1, 1, 0, unboxed);
    } else {
        shown = fitted(stored, parN, parD, quarterTurns, box);
        const QSize own = display(stored, parN, parD, quarterTurns);
        if (!enlarge && own.width() <= shown.width() && own.height() <= shown.height())
            shown = own;
    }
    return quarterTurns % 2 ? shown.transposed() : shown;
}

} // namespace MovieFit
