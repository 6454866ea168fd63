/*
 * Gives tests their files, a cap on file size, and checks of results against golden bytes or by
 * the drawn area of an image. A file that cannot be opened is recorded as a test failure without
 * ending the test, so callers go on with empty bytes.
 */
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <sys/resource.h>

namespace TestSupport {

QString fixturePath(const QString& relative) {
    const QString path = QStringLiteral(CHOR_FIXTURES "/") + relative;
    if (!QFile::exists(path))
        ADD_FAILURE() << "missing fixture " << path.toStdString();
    return path;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return f.readAll();
}

QByteArray readFixture(const QString& relative) {
    return readFile(fixturePath(relative));
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return;
    }
    f.write(bytes);
}

ScopedFileSizeLimit::ScopedFileSizeLimit(qint64 bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    oldSoft_ = qint64(limit.rlim_cur);
    // Without this, a write past the limit raises SIGXFSZ, which by default ends the process
    // instead of letting the write fail.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit drops; the hard one stays, so the destructor may raise the soft one
    // again without privileges.
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

ScopedFileSizeLimit::~ScopedFileSizeLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(oldSoft_);
    // The limit goes up before the old handler returns, so no write meets the low limit with the
    // signal active.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler_);
}

QString homeDir() {
    return QString::fromLocal8Bit(qgetenv("HOME"));
}

::testing::AssertionResult goldenMatch(const char* actualExpr, const char*,
                                       const QByteArray& actual, const QString& fixture) {
    const QByteArray expected = readFixture(fixture);
    if (actual == expected)
        return ::testing::AssertionSuccess();
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    auto result = ::testing::AssertionFailure();
    result << actualExpr << " differs from " << fixture.toStdString() << "\n";
    int shown = 0;
    // Lines are compared by position, so one inserted line makes those after it differ too; the
    // report stops after eight.
    for (qsizetype i = 0; i < std::max(a.size(), e.size()) && shown < 8; ++i) {
        const QByteArray al = i < a.size() ? a[i] : QByteArray("<missing>");
        const QByteArray el = i < e.size() ? e[i] : QByteArray("<missing>");
        if (al != el) {
            result << "line " << (i + 1) << "\n  expected: " << el.toStdString()
                   << "\n  actual:   " << al.toStdString() << "\n";
            ++shown;
        }
    }
    return result;
}

QRect inkBounds(const QImage& image, QRgb background) {
    // The box starts inside out, so the first ink pixel sets all four sides, and right stays -1
    // when there is none.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == background)
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            // Rows run downwards, so the latest row with ink is the lowest.
            bottom = y;
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace TestSupport
