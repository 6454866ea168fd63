#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <latch>
#include <string>
#include <thread>
#include <vector>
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

#if defined(M_ARENA_MAX) && !defined(CHOR_OWN_ALLOCATOR)
// Keeps the compiler from leaving out a block that is only written and freed.
void use(void* block) {
    asm volatile("" : : "g"(block) : "memory");
}

// The allocator's arenas, as it lists them.
int arenas() {
    char* text = nullptr;
    std::size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    malloc_info(0, out);
    std::fclose(out);
    const std::string info(text, size);
    std::free(text);
    int count = 0;
    for (std::size_t at = info.find("<heap nr="); at != std::string::npos;
         at = info.find("<heap nr=", at + 1))
        ++count;
    return count;
}
#endif

} // namespace

// The test main has made the program's start-up settings.
TEST(StartupSettingsTest, AMoviesThreadsShareTheAllocatorsArenas) {
#if !defined(M_ARENA_MAX) || defined(CHOR_OWN_ALLOCATOR)
    GTEST_SKIP() << "not glibc's allocator";
#else
    // As many threads at once as a movie starts, each with pictures of its own.
    constexpr int threads = 12;
    std::latch allocated(threads);
    std::latch counted(1);
    std::vector<std::thread> running;
    for (int i = 0; i < threads; ++i)
        running.emplace_back([&] {
            void* picture = std::malloc(1920 * 1080 * 4);
            use(picture);
            allocated.count_down();
            counted.wait();
            std::free(picture);
        });
    allocated.wait();
    EXPECT_LE(arenas(), 2);
    counted.count_down();
    for (std::thread& t : running)
        t.join();
#endif
}
