#include "platform/TextCodec.h"

#include <QHash>

namespace {

// Upper halves (bytes 0x80 to 0xFF); the lower half is ASCII in both encodings.
constexpr char16_t kMacRoman[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3,
    0x00E5, 0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3,
    0x00A7, 0x2022, 0x00B6, 0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA,
    0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D,
    0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, 0x00CB, 0x00C8, 0x00CD, 0x00CE,
    0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};

constexpr char16_t kWinLatin1High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t toUnicode(unsigned char b, TextEncoding enc) {
    if (b < 0x80)
        return b;
    if (enc == TextEncoding::MacRoman)
        return kMacRoman[b - 0x80];
    if (b < 0xA0)
        return kWinLatin1High[b - 0x80];
    return b;
}

const QHash<char16_t, char>& reverseTable(TextEncoding enc) {
    static const auto build = [](TextEncoding e) {
        QHash<char16_t, char> table;
        for (int b = 0x80; b < 0x100; ++b)
            table.insert(toUnicode(static_cast<unsigned char>(b), e), static_cast<char>(b));
        return table;
    };
    static const QHash<char16_t, char> mac = build(TextEncoding::MacRoman);
    static const QHash<char16_t, char> win = build(TextEncoding::WindowsLatin1);
    return enc == TextEncoding::MacRoman ? mac : win;
}

} // namespace

QString TextCodec::decode(const QByteArray& bytes, TextEncoding encoding) {
    if (encoding == TextEncoding::UTF8)
        return QString::fromUtf8(bytes);
    QString out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(toUnicode(static_cast<unsigned char>(bytes[i]), encoding));
    return out;
}

QByteArray TextCodec::encode(const QString& text, TextEncoding encoding) {
    if (encoding == TextEncoding::UTF8)
        return text.toUtf8();
    const QString composed = text.normalized(QString::NormalizationForm_C);
    const auto& table = reverseTable(encoding);
    QByteArray out;
    out.reserve(composed.size());
    for (qsizetype i = 0; i < composed.size(); ++i) {
        const char16_t c = composed[i].unicode();
        if (c < 0x80) {
            out.append(static_cast<char>(c));
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < composed.size() &&
            composed[i + 1].isLowSurrogate())
            ++i; // one "?" for the whole character
        out.append(table.value(c, '?'));
    }
    return out;
}
