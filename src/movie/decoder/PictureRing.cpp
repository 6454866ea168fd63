#include "movie/decoder/PictureRing.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// A pool whose buffers are the ring's slots, one buffer a slot, allocated all at once. The pool
// holds the mapping: every buffer of it holds the pool, so the memory stays while a picture in
// it is anywhere.
struct ChorRingPool {
    GstBufferPool parent;
    guint8* base;
    quint64 slotBytes;
    quint32 slotCount;
    quint32 made;
};

struct ChorRingPoolClass {
    GstBufferPoolClass parent_class;
};

G_DEFINE_TYPE(ChorRingPool, chor_ring_pool, GST_TYPE_BUFFER_POOL)

ChorRingPool* ringPoolOf(GstBufferPool* pool) {
    return reinterpret_cast<ChorRingPool*>(pool);
}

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

void ringPoolFinalize(GObject* object) {
    ChorRingPool* self = reinterpret_cast<ChorRingPool*>(object);
    // The buffers waiting in the pool go first.
    G_OBJECT_CLASS(chor_ring_pool_parent_class)->finalize(object);
    if (self->base)
        munmap(self->base, self->slotBytes * self->slotCount);
}

void chor_ring_pool_init(ChorRingPool* self) {
    self->base = nullptr;
    self->slotBytes = 0;
    self->slotCount = 0;
    self->made = 0;
}

void chor_ring_pool_class_init(ChorRingPoolClass* klass) {
    GST_BUFFER_POOL_CLASS(klass)->alloc_buffer = ringPoolAlloc;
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
    gst_buffer_pool_config_set_params(config, caps, guint(GST_VIDEO_INFO_SIZE(&info)), slotCount,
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
