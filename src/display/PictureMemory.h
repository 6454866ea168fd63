#pragma once
// The full pictures of recently drawn picture entries, held up to a limit of memory.
//
// A picture entry keeps only its thumbnail; its full picture is decoded from the file when it
// is drawn and kept here, so that drawing it again (every step of a show, every repaint of a
// preview) does not decode again. When the pictures held exceed the limit, the least recently
// drawn go first; the most recent one always stays, however large it is. An entry decoded
// again after it went is decoded from its file as on its first draw.
//
// Main thread only. The limit is the setting prefs::bildspeicherMB, read at every keep().

#include <QImage>

namespace PictureMemory {

class Slot;

// The picture kept for `slot`, now the most recently used; null when none is kept.
QImage find(const Slot* slot);
// Keeps `picture` for `slot` as the most recently used, replacing what it had, and lets the
// least recently used go until the rest fits the limit.
void keep(const Slot* slot, const QImage& picture);
void forget(const Slot* slot);
void clear();

// The place of one picture entry's kept picture. A copy starts without one; assigning to a
// slot or destroying it lets its picture go.
class Slot {
public:
    Slot() = default;
    Slot(const Slot&) {}
    Slot& operator=(const Slot&) {
        forget(this);
        return *this;
    }
    ~Slot() { forget(this); }
};

// Bytes of the pictures kept now.
qint64 heldBytes();
qint64 limitBytes();

} // namespace PictureMemory
