#pragma once
// A decoder process's ring of pictures, as the program sees it: the shared memory the decoder
// made (PictureRing), mapped read-only. The program takes it only sealed against shrinking and
// as large as the decoder says, so that no picture it paints can lie beyond it; what the
// decoder writes into it is only ever pixels.

#include <QImage>
#include <QString>
#include <functional>
#include <memory>

#include "movie/MovieWire.h"

class SharedPictures {
public:
    // Maps the ring beside `ring`'s message (the descriptor stays the caller's); null, with the
    // reason, where the memory is not what the message says.
    static std::shared_ptr<SharedPictures> map(const MovieWire::Ring& ring, int fd, QString* why);
    ~SharedPictures();
    SharedPictures(const SharedPictures&) = delete;
    SharedPictures& operator=(const SharedPictures&) = delete;

    quint32 id() const { return id_; }
    // Whether the picture lies within one of the ring's slots.
    bool holds(const MovieWire::Picture& picture) const;
    // The picture as an image over the shared memory (read-only: it is copied before anything
    // changes it). The ring stays mapped while the image or a copy of it exists; `released`
    // runs on the window's thread once the last of them has gone. Null where it does not lie
    // within a slot.
    static QImage picture(const std::shared_ptr<SharedPictures>& ring,
                          const MovieWire::Picture& picture, std::function<void()> released);

private:
    SharedPictures() = default;

    quint32 id_ = 0;
    quint32 slots_ = 0;
    quint64 slotBytes_ = 0;
    const uchar* base_ = nullptr;
    quint64 mapped_ = 0;
};
