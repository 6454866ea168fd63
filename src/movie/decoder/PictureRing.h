#pragma once
// The pictures a decoder process hands to the program, in shared memory: a ring of a few slots
// in a memfd, each one picture of BGRx at the size it is shown, which the program maps
// read-only. The memfd is sealed before the program gets it: it can neither shrink (a mapping
// of the program's would fault past its end) nor grow, nor be sealed otherwise.
//
// The converter in front of the sink draws each picture straight into a slot (the ring's
// buffer pool, offered to it when it asks the sink how to allocate); a picture that comes from
// elsewhere is copied into one. A slot handed to the program stays its own until it gives it
// back; the converter then draws into it again.

// GStreamer's headers first: GLib names members `signals`, which Qt's keywords would replace.
#include <gst/gst.h>
#include <gst/video/video.h>

#include <QtGlobal>
#include <memory>
#include <optional>

class PictureRing {
public:
    // A ring for pictures of this format, `slotCount` of them; null where no memory is had.
    static std::shared_ptr<PictureRing> make(quint32 id, const GstVideoInfo& info,
                                             quint32 slotCount);
    ~PictureRing();
    PictureRing(const PictureRing&) = delete;
    PictureRing& operator=(const PictureRing&) = delete;

    quint32 id() const { return id_; }
    quint32 slotCount() const { return slots_; }
    quint64 slotBytes() const { return slotBytes_; }
    // The sealed memfd, for the program.
    int fd() const { return fd_; }
    // The pictures' format the ring was made for.
    const GstVideoInfo& info() const { return info_; }
    // Whether a picture of this format fits the ring's slots as they are laid out.
    bool fits(const GstVideoInfo& info) const;

    // The pool whose buffers are the slots, configured for the ring's format and not yet
    // active (the converter it is offered to configures and activates it); the caller gets a
    // reference of its own. The pool holds the memory: it stays as long as the pool or a
    // buffer of it, whatever becomes of the ring.
    GstBufferPool* pool();
    // The slot a buffer lies in; none for a buffer of other memory.
    std::optional<quint32> slotOf(GstBuffer* buffer) const;
    // A slot's buffer, with the picture copied into it; null where no slot is free at once.
    GstBuffer* copied(GstBuffer* picture, const GstVideoInfo& info);

private:
    PictureRing() = default;

    quint32 id_ = 0;
    quint32 slots_ = 0;
    quint64 slotBytes_ = 0;
    GstVideoInfo info_{};
    int fd_ = -1;
    guint8* base_ = nullptr;
    GstBufferPool* pool_ = nullptr;
};
