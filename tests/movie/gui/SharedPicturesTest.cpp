#include <gtest/gtest.h>

#include <QImage>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "movie/gui/SharedPictures.h"

// The program takes a decoder's shared pictures only as memory that cannot shrink under it (a
// mapping past the memory's end would fault in the program) and as large as the decoder says,
// and a picture only where it lies within a slot; what it shows of one is what lies there.

namespace {

// A memfd of `bytes`, sealed against shrinking where `sealed`; -1 where none can be made.
int sharedMemory(qint64 bytes, bool sealed) {
    const int fd = memfd_create("test-bilder", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0 || ftruncate(fd, bytes) != 0)
        return -1;
    if (sealed && fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW) != 0)
        return -1;
    return fd;
}

TEST(SharedPicturesTest, OnlySealedMemoryAsLargeAsItSaysIsTaken) {
    const MovieWire::Ring ring{1, 3, 64 * 48 * 4};
    const struct {
        const char* what;
        qint64 bytes;
        bool sealed;
        bool taken;
    } cases[] = {
        {"sealed, as large as it says", 3 * 64 * 48 * 4, true, true},
        {"may shrink", 3 * 64 * 48 * 4, false, false},
        {"smaller than it says", 2 * 64 * 48 * 4, true, false},
    };
    for (const auto& c : cases) {
        const int fd = sharedMemory(c.bytes, c.sealed);
        ASSERT_GE(fd, 0);
        QString why;
        EXPECT_EQ(SharedPictures::map(ring, fd, &why) != nullptr, c.taken) << c.what;
        EXPECT_EQ(why.isEmpty(), c.taken) << c.what;
        ::close(fd);
    }
    int pipeEnds[2] = {-1, -1};
    ASSERT_EQ(::pipe(pipeEnds), 0);
    EXPECT_FALSE(SharedPictures::map(ring, pipeEnds[0], nullptr));
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}

TEST(SharedPicturesTest, APictureIsShownOnlyWithinItsSlotAndItsSlotGoesBackOnce) {
    const MovieWire::Ring ring{7, 2, 64 * 48 * 4};
    const int fd = sharedMemory(2 * 64 * 48 * 4, true);
    ASSERT_GE(fd, 0);
    auto* written = static_cast<uchar*>(
        mmap(nullptr, 2 * 64 * 48 * 4, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
    ASSERT_NE(written, MAP_FAILED);
    // The second slot's first pixel, BGRx.
    written[64 * 48 * 4 + 0] = 0x30;
    written[64 * 48 * 4 + 1] = 0x20;
    written[64 * 48 * 4 + 2] = 0x10;
    const auto mapped = SharedPictures::map(ring, fd, nullptr);
    ::close(fd);
    ASSERT_TRUE(mapped);

    MovieWire::Picture picture;
    picture.ring = 7;
    picture.slot = 1;
    picture.width = 64;
    picture.height = 48;
    picture.stride = 64 * 4;
    int released = 0;
    {
        const QImage shown = SharedPictures::picture(mapped, picture, [&released] { ++released; });
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown.pixel(0, 0) & 0xffffff, 0x102030u);
        const QImage copy = shown;
        EXPECT_EQ(released, 0);
    }
    EXPECT_EQ(released, 1);

    const auto beyond = [&](auto change) {
        MovieWire::Picture p = picture;
        change(p);
        return SharedPictures::picture(mapped, p, [] {}).isNull();
    };
    EXPECT_TRUE(beyond([](MovieWire::Picture& p) { p.slot = 2; }));
    EXPECT_TRUE(beyond([](MovieWire::Picture& p) { p.height = 49; }));
    EXPECT_TRUE(beyond([](MovieWire::Picture& p) { p.stride = 64 * 4 + 4; }));
    EXPECT_TRUE(beyond([](MovieWire::Picture& p) { p.ring = 8; }));
    munmap(written, 2 * 64 * 48 * 4);
}

} // namespace
