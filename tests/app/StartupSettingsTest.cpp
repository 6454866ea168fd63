#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define CHOR_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CHOR_OWN_ALLOCATOR 1
#endif
#endif

namespace {

// Keeps the compiler from leaving out a block that is only written and freed.
void use(void* block) {
    asm volatile("" : : "g"(block) : "memory");
}

} // namespace

// The test main has made the program's start-up settings.
TEST(StartupSettingsTest, APicturesBlockIsGivenBackWhenFreed) {
#if !defined(M_MMAP_THRESHOLD) || defined(CHOR_OWN_ALLOCATOR)
    GTEST_SKIP() << "not glibc's allocator";
#else
    constexpr std::size_t picture = 1920 * 1080 * 4;
    // One picture freed: left to itself, the allocator would keep the next one in its heap.
    void* first = std::malloc(picture);
    std::memset(first, 1, picture);
    use(first);
    std::free(first);
    const auto pagesOfTheirOwn = mallinfo2().hblks;
    void* second = std::malloc(picture);
    std::memset(second, 2, picture);
    use(second);
    EXPECT_EQ(mallinfo2().hblks, pagesOfTheirOwn + 1);
    std::free(second);
    EXPECT_EQ(mallinfo2().hblks, pagesOfTheirOwn);
#endif
}
