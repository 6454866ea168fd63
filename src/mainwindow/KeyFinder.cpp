#include "mainwindow/KeyFinder.h"

#include <string.h>
#ifdef __SSE2__
#include <emmintrin.h>
#include <immintrin.h>
#endif

KeyGrams KeyGrams::of(const QByteArray& text) {
    auto symbol = [](char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'z')
            return c - 'a' + 10;
        return -1;
    };
    KeyGrams grams;
    auto set = [&](int bit) { grams.bits_[bit / 64] |= quint64(1) << (bit % 64); };
    int previous = -1;
    for (const char c : text) {
        const int s = symbol(c);
        if (s >= 0) {
            set(s);
            if (previous >= 0)
                set(symbols + previous * symbols + s);
        }
        previous = s;
    }
    return grams;
}

KeyFinder::KeyFinder(const QByteArray& key, Width width)
    : key_(key.constData(), size_t(key.size())), wide_(width == Width::Widest && hasWideSteps()),
      searcher_(key_.cbegin(), key_.cend()) {}

#ifdef __SSE2__
namespace {

// Whether the processor has the 32-byte instructions (checked once).
bool hasAvx2() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}

// The places of the 32 from `at` on where the text has the key's first byte, and its last
// byte k - 1 places further on.
__attribute__((target("avx2"), always_inline)) inline __m256i
candidatesAt(const char* at, size_t k, __m256i first, __m256i last) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + k - 1));
    return _mm256_and_si256(_mm256_cmpeq_epi8(a, first), _mm256_cmpeq_epi8(b, last));
}

} // namespace

bool KeyFinder::hasWideSteps() {
    return hasAvx2();
}

// Where the text from `i` on holds the key, sixty-four places at a time and then thirty-two,
// as `find` searches sixteen; `i` is left at the first place not searched.
__attribute__((target("avx2"))) size_t KeyFinder::findAvx2(const char* t, size_t n,
                                                           size_t& i) const {
    const size_t k = key_.size();
    const __m256i first = _mm256_set1_epi8(key_.front());
    const __m256i last = _mm256_set1_epi8(key_.back());
    // Whether the key starts at one of the places of `mask` counted from `at`; sets `hit`.
    const auto confirm = [&](quint64 mask, size_t at, size_t& hit) {
        for (; mask; mask &= mask - 1) {
            const size_t place = at + size_t(__builtin_ctzll(mask));
            if (middleEqual(t + place)) {
                hit = place;
                return true;
            }
        }
        return false;
    };
    size_t hit = 0;
    // Two blocks a step, tested together: most steps find no candidate. A long text is read
    // to its end (a key found late, or not at all), so the lines ten ahead are asked for now.
    for (; i + k - 1 + 64 <= n; i += 64) {
        prefetchLine(t + i + 640);
        const __m256i low = candidatesAt(t + i, k, first, last);
        const __m256i high = candidatesAt(t + i + 32, k, first, last);
        const __m256i any = _mm256_or_si256(low, high);
        if (_mm256_testz_si256(any, any))
            continue;
        const quint64 mask = quint64(unsigned(_mm256_movemask_epi8(low))) |
                             (quint64(unsigned(_mm256_movemask_epi8(high))) << 32);
        if (confirm(mask, i, hit))
            return hit;
    }
    for (; i + k - 1 + 32 <= n; i += 32)
        if (confirm(unsigned(_mm256_movemask_epi8(candidatesAt(t + i, k, first, last))), i, hit))
            return hit;
    return std::string_view::npos;
}
#endif

#ifndef __SSE2__
bool KeyFinder::hasWideSteps() {
    return false;
}
#endif

size_t KeyFinder::find(std::string_view whole, size_t from) const {
    constexpr size_t none = std::string_view::npos;
    const size_t k = key_.size();
    if (k == 0 || from > whole.size() || whole.size() - from < k)
        return none;
    const std::string_view text = whole.substr(from);
    if (k == 1) {
        const void* hit = memchr(text.data(), key_.front(), text.size());
        return hit ? from + size_t(static_cast<const char*>(hit) - text.data()) : none;
    }
#ifdef __SSE2__
    // Sixteen places at a time (thirty-two where the processor can, first): where the text has
    // the key's first byte, and its last byte k - 1 places further on, the bytes between are
    // compared. Short keys are common (a keystroke's first letters) and are the slowest for a
    // skipping search.
    const char* t = text.data();
    const size_t n = text.size();
    size_t i = 0;
    if (wide_)
        if (const size_t at = findAvx2(t, n, i); at != none)
            return from + at;
    const __m128i first = _mm_set1_epi8(key_.front());
    const __m128i last = _mm_set1_epi8(key_.back());
    for (; i + k - 1 + 16 <= n; i += 16) {
        // A text is read from start to end: the lines a few ahead are asked for now, so the
        // processor need not wait for each in turn.
        prefetchLine(t + i + 320);
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i + k - 1));
        unsigned mask = unsigned(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
        while (mask) {
            const unsigned bit = unsigned(__builtin_ctz(mask));
            if (middleEqual(t + i + bit))
                return from + i + bit;
            mask &= mask - 1;
        }
    }
    for (; i + k <= n; ++i)
        if (t[i] == key_.front() && t[i + k - 1] == key_.back() && middleEqual(t + i))
            return from + i;
    return none;
#else
    const auto hit = std::search(text.begin(), text.end(), searcher_);
    return hit == text.end() ? none : from + size_t(hit - text.begin());
#endif
}

bool KeyFinder::middleEqual(const char* at) const {
    // The bytes between the first and the last; a short key's few are compared here rather
    // than through a call.
    const size_t k = key_.size();
    if (k <= 2)
        return true;
    if (k <= 10) {
        for (size_t j = 1; j + 1 < k; ++j)
            if (at[j] != key_[j])
                return false;
        return true;
    }
    return memcmp(at + 1, key_.data() + 1, k - 2) == 0;
}
