#include <gtest/gtest.h>

#include "widgets/CutTextDelegate.h"

namespace {

TEST(CutTextDelegate, KeepsWhatACellCanShowAndNeverHalfACharacter) {
    constexpr qsizetype max = CutTextDelegate::maxShownCharacters;
    const QString clef = QStringLiteral("\U0001D11E"); // two UTF-16 units
    const struct Case {
        QString text;
        QString shown;
    } cases[] = {
        {QString(), QString()},
        {QStringLiteral("Lobt den Herrn"), QStringLiteral("Lobt den Herrn")},
        {QString(max, u'a'), QString(max, u'a')},
        {QString(max + 1, u'a'), QString(max, u'a') + QChar(0x2026)},
        // The cut would fall between the two halves of the clef: it goes before it.
        {QString(max - 1, u'a') + clef + u'b', QString(max - 1, u'a') + QChar(0x2026)},
        {QString(max - 2, u'a') + clef + u'b', QString(max - 2, u'a') + clef + QChar(0x2026)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CutTextDelegate::shown(c.text), c.shown) << c.text.size();
}

} // namespace
