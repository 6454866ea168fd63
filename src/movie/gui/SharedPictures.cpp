/*
 * Maps a decoder's ring after checking its descriptor, then hands out images that lie directly
 * over its slots without copying pixels. Each image owns a HeldPicture with a share of the ring,
 * so the mapping ends only after the last image and the last outside owner are gone.
 */
#include "movie/gui/SharedPictures.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

namespace {

struct HeldPicture {
    std::shared_ptr<SharedPictures> ring;
    std::function<void()> released;
};

// QImage calls this on whichever thread drops the last copy. The callback is moved out first
// because deleting held may unmap the ring; off the application's thread it is queued there,
// otherwise it runs at once.
void letGo(void* data) {
    auto* held = static_cast<HeldPicture*>(data);
    std::function<void()> released = std::move(held->released);
    delete held;
    if (!released)
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread())
        QMetaObject::invokeMethod(app, std::move(released), Qt::QueuedConnection);
    else
        released();
}

} // namespace

std::shared_ptr<SharedPictures> SharedPictures::map(const MovieWire::Ring& ring, int fd,
                                                    QString* why) {
    const auto refuse = [why](const QString& reason) -> std::shared_ptr<SharedPictures> {
        if (why)
            *why = reason;
        return nullptr;
    };
    // Widened before multiplying: 8 slots of 8,294,400 bytes give 66,355,200.
    const quint64 bytes = quint64(ring.slotCount) * ring.slotBytes;
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return refuse(QStringLiteral("its pictures' memory is no shared memory"));
    // Reading a mapped page beyond the end of a file that shrank raises SIGBUS, hence the demand
    // for this seal. A file that supports no seals gives a negative result and is refused too.
    const int seals = ::fcntl(fd, F_GET_SEALS);
    if (seals < 0 || !(seals & F_SEAL_SHRINK))
        return refuse(QStringLiteral("its pictures' memory may shrink"));
    if (quint64(info.st_size) < bytes)
        return refuse(QStringLiteral("its pictures' memory is smaller than it says"));
    // The mapping does not need the descriptor afterwards, so the caller may close it. A ring of
    // zero bytes fails here, as mmap refuses an empty length.
    void* mapped = ::mmap(nullptr, bytes, PROT_READ, MAP_SHARED, fd, 0);
    if (mapped == MAP_FAILED)
        return refuse(QStringLiteral("its pictures' memory cannot be mapped"));
    std::shared_ptr<SharedPictures> made(new SharedPictures);
    made->id_ = ring.id;
    made->slots_ = ring.slotCount;
    made->slotBytes_ = ring.slotBytes;
    made->base_ = static_cast<const uchar*>(mapped);
    made->mapped_ = bytes;
    return made;
}

SharedPictures::~SharedPictures() {
    if (base_)
        ::munmap(const_cast<uchar*>(base_), mapped_);
}

// A 1920 x 1080 picture needs a stride of at least 7680, and with that 7680 * 1080 = 8,294,400
// bytes in its slot. The id turns down pictures that belong to another ring.
bool SharedPictures::holds(const MovieWire::Picture& p) const {
    return p.ring == id_ && p.slot < slots_ && p.width > 0 && p.height > 0 &&
           qint64(p.stride) >= qint64(p.width) * 4 &&
           quint64(p.stride) * quint64(p.height) <= slotBytes_;
}

QImage SharedPictures::picture(const std::shared_ptr<SharedPictures>& ring,
                               const MovieWire::Picture& p, std::function<void()> released) {
    // A refused picture drops released without calling it.
    if (!ring || !ring->holds(p))
        return {};
    auto* held = new HeldPicture{ring, std::move(released)};
    // With slots of 8,294,400 bytes, slot 3 starts 24,883,200 bytes into the mapping.
    return QImage(ring->base_ + quint64(p.slot) * ring->slotBytes_, p.width, p.height, p.stride,
                  QImage::Format_RGB32, letGo, held);
}
