/*
 * Raises Qt's glyph cache limit through the environment; an empty variable counts as unset.
 */
#include "display/GlyphCache.h"

#include <QByteArray>
#include <QtGlobal>

namespace GlyphCache {

void allowLargeGlyphs() {
    if (qEnvironmentVariableIsEmpty("QT_MAX_CACHED_GLYPH_SIZE"))
        qputenv("QT_MAX_CACHED_GLYPH_SIZE", "256");
}

} // namespace GlyphCache
