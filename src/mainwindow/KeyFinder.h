#pragma once
// The search's work on bytes: what a key is made of (`KeyGrams`), where a text holds it
// (`KeyFinder`), the bytes that follow a place (`FollowingBytes`) and the fetches ahead of a
// read (`prefetchLine`, `prefetchBytes`). A search key and the texts it is looked for in hold
// only the bytes of the search form (0-9, a-z, and separators no key holds).

#include <QByteArray>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <string_view>

// Asks the processor to fetch the cache line that holds `at`. The compiler may drop a
// __builtin_prefetch as having no effect (GCC 12 dropped every fetch of the search's texts
// ahead of their reading), so on x86 the instruction is written out.
inline void prefetchLine(const char* at) {
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetcht0 %0" : : "m"(*at));
#else
    __builtin_prefetch(at);
#endif
}

// Asks the processor to fetch the bytes from `from` up to `to`, a cache line at a time.
inline void prefetchBytes(const char* from, const char* to) {
    if (from >= to)
        return;
    for (const char* at = from; at < to; at += 64)
        prefetchLine(at);
    prefetchLine(to - 1);
}

// Which characters and pairs of adjacent characters of a search key (0-9, a-z) a text holds.
// A text can hold a key only when it holds all of the key's, so most texts that cannot hold a
// key are passed over without searching them.
class KeyGrams {
public:
    static constexpr int symbols = 36;
    // One bit per character, then one per pair.
    static constexpr int words = (symbols + symbols * symbols + 63) / 64;

    static KeyGrams of(const QByteArray& text);
    quint64 word(int w) const { return bits_[size_t(w)]; }
    bool operator==(const KeyGrams&) const = default;

private:
    std::array<quint64, words> bits_{};
};

// A search key prepared once per keystroke and looked for in many texts.
//
// A text is read in steps of several bytes: at each place where the text has the key's first
// byte, and its last byte k - 1 places further on, the bytes between are compared. The steps
// are 64 bytes (two 32-byte blocks tested together), then 32, where the processor has the
// 32-byte instructions, else 16; the last few places one at a time. `Width` chooses the widest
// step a finder may take, so that every path can be checked on a machine that has the wider.
//
// While it reads a long text the finder asks the processor to fetch the cache lines ten (64-
// byte steps) or five (16-byte steps) ahead of the step it reads. Those lines may lie past the
// text's end (in the next text, or outside the block): a fetch never faults and is never read
// from, so it reaches past the end only in time, never in what is found.
class KeyFinder {
public:
    enum class Width {
        Widest,  // 64 and 32 bytes a step where the processor can, else 16
        Bytes16, // 16 bytes a step on every processor
    };
    explicit KeyFinder(const QByteArray& key, Width width = Width::Widest);
    // Whether this processor takes the 64- and 32-byte steps.
    static bool hasWideSteps();
    // The searcher refers into key_.
    KeyFinder(const KeyFinder&) = delete;
    KeyFinder& operator=(const KeyFinder&) = delete;
    // False for an empty key.
    bool in(std::string_view text) const { return find(text) != std::string_view::npos; }
    // The first place at `from` or later where the text holds the key; npos for none, and for
    // an empty key.
    size_t find(std::string_view text, size_t from = 0) const;

private:
    // Whether the key's bytes between its first and its last are those at `at`.
    bool middleEqual(const char* at) const;
#ifdef __SSE2__
    size_t findAvx2(const char* text, size_t size, size_t& from) const;
#endif

    std::string key_;
    bool wide_ = false;
    std::boyer_moore_horspool_searcher<std::string::const_iterator> searcher_;
};

// Up to seven bytes of a text from a place in it on, and how many there are. A search whose
// key is the previous key with letters typed after it compares them with the bytes that
// followed the previous key's place, kept from the previous keystroke, without reading the
// text again.
class FollowingBytes {
public:
    static constexpr int most = 7;

    FollowingBytes() = default;
    // The bytes of `text` from `from` on, as many as there are up to `most`.
    static FollowingBytes of(std::string_view text, size_t from) {
        FollowingBytes f;
        const size_t n = from < text.size() ? std::min<size_t>(most, text.size() - from) : 0;
        for (size_t j = 0; j < n; ++j)
            f.bits_ |= quint64(quint8(text[from + j])) << (8 * j);
        f.bits_ |= quint64(n) << 56;
        return f;
    }
    int count() const { return int(bits_ >> 56); }
    // Whether these bytes begin with all of `letters`.
    bool startsWith(const FollowingBytes& letters) const {
        const int n = letters.count();
        return count() >= n && ((bits_ ^ letters.bits_) & low(n)) == 0;
    }
    // The bytes after the first `n` (n <= count()).
    FollowingBytes dropped(int n) const {
        FollowingBytes f;
        const int left = count() - n;
        f.bits_ = ((bits_ & low(count())) >> (8 * n)) | (quint64(left) << 56);
        return f;
    }

private:
    // The lowest n bytes (n <= most).
    static quint64 low(int n) { return (quint64(1) << (8 * n)) - 1; }
    // Byte j in bits 8j to 8j + 7, the count in the top byte.
    quint64 bits_ = 0;
};
