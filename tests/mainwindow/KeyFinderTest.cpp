#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <vector>

#include "mainwindow/KeyFinder.h"

namespace {

void findsWhatAPlainSearchFinds(KeyFinder::Width width) {
    const int w = int(width);
    const std::string filler = "lobe den herrn meine seele und was in mir ist ";
    const std::vector<std::string> keys = {"a",  "go",        "gott",      "ott",
                                           "gx", "halleluja", "hallelujx", filler + "!"};
    for (const std::string& key : keys)
        for (size_t length :
             {size_t(0), size_t(1), size_t(2), size_t(15), size_t(16), size_t(17), size_t(31),
              size_t(33), size_t(63), size_t(64), size_t(100), size_t(130), size_t(200)}) {
            std::string base;
            while (base.size() < length)
                base += filler;
            base.resize(length);
            for (size_t at = 0; at <= length; ++at) {
                // The key, or the key with its last byte or its first byte changed, put at `at`.
                for (int variant = 0; variant < 3; ++variant) {
                    std::string k = key;
                    if (variant == 1)
                        k.back() = '#';
                    if (variant == 2)
                        k.front() = '#';
                    const std::string text = base.substr(0, at) + k + base.substr(at);
                    const KeyFinder finder(QByteArray::fromStdString(key), width);
                    EXPECT_EQ(finder.in(text), text.find(key) != std::string::npos)
                        << "width " << w << " key " << key << " in \"" << text << '"';
                    // Searched from a later place: the first hit there, or none.
                    for (const size_t from : {size_t(1), at, at + 1, text.size(), text.size() + 1})
                        EXPECT_EQ(finder.find(text, from),
                                  from > text.size() ? std::string::npos : text.find(key, from))
                            << "width " << w << " key " << key << " from " << from << " in \""
                            << text << '"';
                }
            }
            const KeyFinder finder(QByteArray::fromStdString(key), width);
            EXPECT_EQ(finder.in(base), base.find(key) != std::string::npos) << key << " " << length;
        }
    EXPECT_FALSE(KeyFinder(QByteArray(), width).in("abc"));
    EXPECT_FALSE(KeyFinder("abc", width).in(std::string_view()));
}

// The finder reads the text 64, 32 or 16 bytes at a time: a key at the start, across a
// block's end, at the very end, longer than the text, and near misses in every position must
// come out as a plain search says, also when the search starts further on. Every step width
// this processor has is checked.
TEST(KeyFinder, FindsWhatAPlainSearchFindsAtEveryStepWidth) {
    std::vector<KeyFinder::Width> widths = {KeyFinder::Width::Bytes16};
    if (KeyFinder::hasWideSteps())
        widths.push_back(KeyFinder::Width::Widest);
    else
        std::cout << "[ INFO     ] no 64- and 32-byte steps on this processor\n";
    for (const KeyFinder::Width width : widths)
        findsWhatAPlainSearchFinds(width);
}

} // namespace
