#pragma once
// Helpers shared by the tests: fixture paths, golden-file comparison and the test's home.

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <gtest/gtest.h>

namespace TestSupport {

// tests/fixtures/<relative>; a missing fixture fails the test rather than skipping it.
QString fixturePath(const QString& relative);
QByteArray readFixture(const QString& relative);

QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);

// The bounding box of every pixel of a 32-bit image that is not `background` (null when
// there is none): where a draw put ink.
QRect inkBounds(const QImage& image, QRgb background);

// The test's own temporary home folder (HOME and XDG_* point into it).
QString homeDir();

// While it lives, no file of this process may grow beyond the given size: writes past it
// fail short, as on a full disk (and also for root, whom permissions do not stop).
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(qint64 bytes);
    ~ScopedFileSizeLimit();
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    qint64 oldSoft_ = 0;
    void (*oldHandler_)(int) = nullptr;
};

::testing::AssertionResult goldenMatch(const char* actualExpr, const char* fixtureExpr,
                                       const QByteArray& actual, const QString& fixture);

} // namespace TestSupport

// Compares bytes with tests/fixtures/<fixture> and prints the first differing lines.
#define EXPECT_MATCHES_GOLDEN(actualBytes, fixture)                                                \
    EXPECT_PRED_FORMAT2(::TestSupport::goldenMatch, actualBytes, fixture)

// Waits, processing events, until the condition holds (at most 5 s); fails the test otherwise.
// (Qt's QTRY_ macros record their failures in Qt Test, which gtest never sees.)
#define EXPECT_SOON(condition) EXPECT_SOON_WITHIN(condition, 5000)
#define EXPECT_SOON_WITHIN(condition, milliseconds)                                                \
    EXPECT_TRUE(QTest::qWaitFor([&] { return bool(condition); }, milliseconds))                    \
        << "still false after " << (milliseconds) << " ms: " #condition
