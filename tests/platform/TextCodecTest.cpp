/*
 * Checks the conversion between text and two single-byte encodings, Mac Roman and Windows Latin 1.
 * Fixed pairs of byte and character are tried in both directions, then all 256 byte values go
 * through a round trip, and the last tests encode characters that have no byte of their own or
 * come in decomposed form. The tests share no state.
 */
#include <gtest/gtest.h>

#include "platform/TextCodec.h"

namespace {

struct Known {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    TextEncoding encoding;
    unsigned char byte;
    char16_t unicode;
};

class KnownBytes : public ::testing::TestWithParam<Known> {};

TEST_P(KnownBytes, DecodeAndEncodeAgree) {
    const Known k = GetParam();
    const QByteArray bytes(1, char(k.byte));
    const QString text = TextCodec::decode(bytes, k.encoding);
    // Stops here on a wrong length, since text[0] must not be read from an empty string.
    ASSERT_EQ(text.size(), 1);
    EXPECT_EQ(text[0].unicode(), k.unicode);
    EXPECT_EQ(TextCodec::encode(QString(QChar(k.unicode)), k.encoding), bytes);
}

// The same byte means different things: 0x80 is Ä in Mac Roman but € in Windows Latin 1. The
// unassigned 0x81 maps to U+0081, so it can still be turned back.
INSTANTIATE_TEST_SUITE_P(
    Tables, KnownBytes,
    ::testing::Values(Known{"mac_A_umlaut", TextEncoding::MacRoman, 0x80, u'Ä'},
                      Known{"mac_o_umlaut", TextEncoding::MacRoman, 0x9A, u'ö'},
                      Known{"mac_sharp_s", TextEncoding::MacRoman, 0xA7, u'ß'},
                      Known{"mac_euro", TextEncoding::MacRoman, 0xDB, u'€'},
                      Known{"mac_nbsp", TextEncoding::MacRoman, 0xCA, 0x00A0},
                      Known{"mac_apple", TextEncoding::MacRoman, 0xF0, 0xF8FF},
                      Known{"mac_caron", TextEncoding::MacRoman, 0xFF, 0x02C7},
                      Known{"mac_ascii", TextEncoding::MacRoman, 'z', u'z'},
                      Known{"win_euro", TextEncoding::WindowsLatin1, 0x80, u'€'},
                      Known{"win_unassigned", TextEncoding::WindowsLatin1, 0x81, 0x0081},
                      Known{"win_Z_caron", TextEncoding::WindowsLatin1, 0x8E, 0x017D},
                      Known{"win_A_umlaut", TextEncoding::WindowsLatin1, 0xC4, u'Ä'},
                      Known{"win_y_umlaut", TextEncoding::WindowsLatin1, 0xFF, u'ÿ'}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextCodec, EveryByteRoundTripsInBothSingleByteEncodings) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    for (TextEncoding e : {TextEncoding::MacRoman, TextEncoding::WindowsLatin1}) {
        const QString text = TextCodec::decode(all, e);
        ASSERT_EQ(text.size(), 256);
        // Equality also proves that no two bytes decode to the same character, as one of them
        // would come back changed.
        EXPECT_EQ(TextCodec::encode(text, e), all);
    }
}

TEST(TextCodec, CharactersWithoutAByteBecomeQuestionMarks) {
    // Greek alpha, a CJK character and an emoji (two UTF-16 units, one "?").
    const QString text = QStringLiteral("a\u03B1b\u4E2Dc") + QString::fromUtf8("\xF0\x9F\x98\x80");
    EXPECT_EQ(TextCodec::encode(text, TextEncoding::WindowsLatin1), QByteArray("a?b?c?"));
    // pi exists in Mac Roman but not in Windows Latin 1.
    EXPECT_EQ(TextCodec::encode(QStringLiteral("\u03C0"), TextEncoding::MacRoman),
              QByteArray("\xB9"));
    EXPECT_EQ(TextCodec::encode(QStringLiteral("\u03C0"), TextEncoding::WindowsLatin1),
              QByteArray("?"));
}

TEST(TextCodec, DecomposedLettersFindTheirPrecomposedByte) {
    const QString decomposed = QStringLiteral("U\u0308ber");
    // U and U+0308 become the one byte 0x86, so five UTF-16 units give four bytes. The literal is
    // split because "b" and "e" are hex digits and would extend the escape.
    EXPECT_EQ(TextCodec::encode(decomposed, TextEncoding::MacRoman), QByteArray("\x86"
                                                                                "ber"));
}

} // namespace
