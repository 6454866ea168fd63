#include "movie/decoder/PictureRing.h"

#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

// The slots given back, the one given back last on top: it is taken first, so a ring whose
// pictures come back as fast as they go out touches only the slots it needs, and the memory of
// the others is never taken.
struct FreeSlots {
    std::mutex lock;
    std::condition_variable freed;
    std::vector<GstBuffer*> stack;
    bool flushing = false;
};

// A pool whose buffers are the ring's slots, one buffer a slot, each made when it is first
// needed. The pool holds the mapping: every buffer of it holds the pool, so the memory stays
// while a picture in it is anywhere.
struct ChorRingPool {
    GstBufferPool parent;
    guint8* base;
    quint64 slotBytes;
    quint32 slotCount;
    // Slots made into buffers, under the free slots' lock.
    quint32 made;
    FreeSlots* free;
};

struct ChorRingPoolClass {
    GstBufferPoolClass parent_class;
};

G_DEFINE_TYPE(ChorRingPool, chor_ring_pool, GST_TYPE_BUFFER_POOL)

ChorRingPool* ringPoolOf(GstBufferPool* pool) {
    return reinterpret_cast<ChorRingPool*>(pool);
}

// The next slot as a buffer; called with the free slots' lock held.
GstFlowReturn ringPoolAlloc(GstBufferPool* pool, GstBuffer** buffer, GstBufferPoolAcquireParams*) {
    ChorRingPool* self = ringPoolOf(pool);
    GstStructure* config = gst_buffer_pool_get_config(pool);
    guint size = 0;
    const gboolean known =
        gst_buffer_pool_config_get_params(config, nullptr, &size, nullptr, nullptr);
    gst_structure_free(config);
    if (!known || self->made >= self->slotCount || size > self->slotBytes)
        return GST_FLOW_ERROR;
    guint8* slot = self->base + self->made * self->slotBytes;
    ++self->made;
    *buffer = gst_buffer_new_wrapped_full(GstMemoryFlags(0), slot, gsize(self->slotBytes), 0, size,
                                          nullptr, nullptr);
    return GST_FLOW_OK;
}

GstFlowReturn ringPoolAcquire(GstBufferPool* pool, GstBuffer** buffer,
                              GstBufferPoolAcquireParams* params) {
    ChorRingPool* self = ringPoolOf(pool);
    FreeSlots& free = *self->free;
    std::unique_lock locked(free.lock);
    for (;;) {
        if (free.flushing)
            return GST_FLOW_FLUSHING;
        if (!free.stack.empty()) {
            *buffer = free.stack.back();
            free.stack.pop_back();
            return GST_FLOW_OK;
        }
        if (self->made < self->slotCount)
            return ringPoolAlloc(pool, buffer, params);
        if (params && (params->flags & GST_BUFFER_POOL_ACQUIRE_FLAG_DONTWAIT))
            return GST_FLOW_EOS;
        // Every slot is out: the program shows one, the others are on their way to it.
        free.freed.wait(locked);
    }
}

void ringPoolRelease(GstBufferPool* pool, GstBuffer* buffer) {
    FreeSlots& free = *ringPoolOf(pool)->free;
    const std::lock_guard locked(free.lock);
    free.stack.push_back(buffer);
    free.freed.notify_one();
}

void ringPoolFlushStart(GstBufferPool* pool) {
    FreeSlots& free = *ringPoolOf(pool)->free;
    const std::lock_guard locked(free.lock);
    free.flushing = true;
    free.freed.notify_all();
}

void ringPoolFlushStop(GstBufferPool* pool) {
    FreeSlots& free = *ringPoolOf(pool)->free;
    const std::lock_guard locked(free.lock);
    free.flushing = false;
}

// Every buffer is back by now: they go, and the slots may be made anew.
gboolean ringPoolStop(GstBufferPool* pool) {
    ChorRingPool* self = ringPoolOf(pool);
    std::vector<GstBuffer*> back;
    {
        const std::lock_guard locked(self->free->lock);
        back.swap(self->free->stack);
        self->made = 0;
    }
    for (GstBuffer* buffer : back)
        gst_buffer_unref(buffer);
    return GST_BUFFER_POOL_CLASS(chor_ring_pool_parent_class)->stop(pool);
}

void ringPoolFinalize(GObject* object) {
    ChorRingPool* self = reinterpret_cast<ChorRingPool*>(object);
    // The buffers waiting in the pool go first.
    G_OBJECT_CLASS(chor_ring_pool_parent_class)->finalize(object);
    for (GstBuffer* buffer : self->free->stack)
        gst_buffer_unref(buffer);
    delete self->free;
    if (self->base)
        munmap(self->base, self->slotBytes * self->slotCount);
}

void chor_ring_pool_init(ChorRingPool* self) {
    self->base = nullptr;
    self->slotBytes = 0;
    self->slotCount = 0;
    self->made = 0;
    self->free = new FreeSlots;
}

void chor_ring_pool_class_init(ChorRingPoolClass* klass) {
    GstBufferPoolClass* pool = GST_BUFFER_POOL_CLASS(klass);
    pool->alloc_buffer = ringPoolAlloc;
    pool->acquire_buffer = ringPoolAcquire;
    pool->release_buffer = ringPoolRelease;
    pool->flush_start = ringPoolFlushStart;
    pool->flush_stop = ringPoolFlushStop;
    pool->stop = ringPoolStop;
    G_OBJECT_CLASS(klass)->finalize = ringPoolFinalize;
}

quint64 pageRounded(quint64 bytes) {
    const quint64 page = quint64(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

} // namespace

std::shared_ptr<PictureRing> PictureRing::make(quint32 id, const GstVideoInfo& info,
                                               quint32 slotCount) {
    const quint64 slotBytes = pageRounded(GST_VIDEO_INFO_SIZE(&info));
    if (slotBytes == 0 || slotCount == 0)
        return nullptr;
    const int fd = memfd_create("chorallumiant-bilder", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0)
        return nullptr;
    const quint64 total = slotBytes * slotCount;
    void* mapped = MAP_FAILED;
    if (ftruncate(fd, off_t(total)) == 0 &&
        fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) == 0)
        mapped = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mapped == MAP_FAILED) {
        ::close(fd);
        return nullptr;
    }
    auto* made = static_cast<ChorRingPool*>(g_object_new(chor_ring_pool_get_type(), nullptr));
    gst_object_ref_sink(made);
    made->base = static_cast<guint8*>(mapped);
    made->slotBytes = slotBytes;
    made->slotCount = slotCount;
    GstBufferPool* pool = GST_BUFFER_POOL(made);
    GstStructure* config = gst_buffer_pool_get_config(pool);
    GstCaps* caps = gst_video_info_to_caps(&info);
    gst_buffer_pool_config_set_params(config, caps, guint(GST_VIDEO_INFO_SIZE(&info)), 0,
                                      slotCount);
    gst_caps_unref(caps);
    if (!gst_buffer_pool_set_config(pool, config)) {
        gst_object_unref(pool);
        ::close(fd);
        return nullptr;
    }
    std::shared_ptr<PictureRing> ring(new PictureRing);
    ring->id_ = id;
    ring->slots_ = slotCount;
    ring->slotBytes_ = slotBytes;
    ring->info_ = info;
    ring->fd_ = fd;
    ring->base_ = made->base;
    ring->pool_ = pool;
    return ring;
}

PictureRing::~PictureRing() {
    if (pool_)
        gst_object_unref(pool_);
    if (fd_ >= 0)
        ::close(fd_);
}

bool PictureRing::fits(const GstVideoInfo& info) const {
    return GST_VIDEO_INFO_FORMAT(&info) == GST_VIDEO_INFO_FORMAT(&info_) &&
           GST_VIDEO_INFO_WIDTH(&info) == GST_VIDEO_INFO_WIDTH(&info_) &&
           GST_VIDEO_INFO_HEIGHT(&info) == GST_VIDEO_INFO_HEIGHT(&info_) &&
           GST_VIDEO_INFO_SIZE(&info) <= slotBytes_;
}

GstBufferPool* PictureRing::pool() {
    return GST_BUFFER_POOL(gst_object_ref(pool_));
}

std::optional<quint32> PictureRing::slotOf(GstBuffer* buffer) const {
    if (gst_buffer_n_memory(buffer) != 1)
        return std::nullopt;
    GstMemory* memory = gst_buffer_peek_memory(buffer, 0);
    GstMapInfo map;
    if (!gst_memory_map(memory, &map, GST_MAP_READ))
        return std::nullopt;
    const guint8* at = map.data;
    gst_memory_unmap(memory, &map);
    if (at < base_ || at >= base_ + slotBytes_ * slots_)
        return std::nullopt;
    const quint64 offset = quint64(at - base_);
    if (offset % slotBytes_ != 0)
        return std::nullopt;
    return quint32(offset / slotBytes_);
}

GstBuffer* PictureRing::copied(GstBuffer* picture, const GstVideoInfo& info) {
    // Activated here where no converter took it (which would have configured and activated it
    // itself).
    GstBufferPool* free = pool();
    if (!gst_buffer_pool_is_active(free) && !gst_buffer_pool_set_active(free, TRUE)) {
        gst_object_unref(free);
        return nullptr;
    }
    GstBuffer* slot = nullptr;
    GstBufferPoolAcquireParams params{};
    params.flags = GST_BUFFER_POOL_ACQUIRE_FLAG_DONTWAIT;
    const GstFlowReturn got = gst_buffer_pool_acquire_buffer(free, &slot, &params);
    gst_object_unref(free);
    if (got != GST_FLOW_OK || !slot)
        return nullptr;
    GstVideoFrame from;
    GstVideoFrame to;
    bool done = false;
    if (gst_video_frame_map(&from, &info, picture, GST_MAP_READ)) {
        if (gst_video_frame_map(&to, &info_, slot, GST_MAP_WRITE)) {
            done = gst_video_frame_copy(&to, &from);
            gst_video_frame_unmap(&to);
        }
        gst_video_frame_unmap(&from);
    }
    if (!done) {
        gst_buffer_unref(slot);
        return nullptr;
    }
    gst_buffer_copy_into(slot, picture, GST_BUFFER_COPY_METADATA, 0, -1);
    return slot;
}
