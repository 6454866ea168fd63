#pragma once
// The song chooser's preview of the selected song, 581 x 172 pixels at 11 px: on the left the
// titles (each cut at 222 pixels), "Version: " (wrapped at 222) and "Buch: " (one entry a
// row), labels in bold ending at x = 60; on the right, from x = 294, one paragraph per strophe
// with its lines joined by " / ", wrapped at 280, each followed by a rule. Without a song the
// three labels show "-" and the right half stays empty.

#include <QSize>

class QPainter;
class cRareNode;

namespace SongChooserPreview {

// Draws over the whole of `size`, in the painter's font at 11 px. `withStrophes`: the right
// column is drawn from the entry's song (loaded through the entry when it is not yet).
void paint(QPainter& g, const QSize& size, cRareNode* entry, bool withStrophes);

} // namespace SongChooserPreview
