#include "support/TestSupport.h"
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

// What a decoder process gives up before it reads a movie: it opens no file beyond the libraries
// and what the sound output reads, writes none, opens no network socket, starts no program and
// no process of its own, and signals no process outside it; it may still start threads and open
// the local socket the sound server listens on. (What the kernel has no Landlock for, it cannot
// give up: the line "landlock 0" says so, and the file and signal lines then do not hold.)

namespace {

TEST(DecoderSandboxTest, AConfinedProcessDoesOnlyWhatADecoderNeeds) {
    QTemporaryDir dir;
    const QString elsewhere = dir.filePath(QStringLiteral("geheim.txt"));
    {
        QFile secret(elsewhere);
        ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
        secret.write("geheim");
    }
    QProcess probe;
    probe.start(QStringLiteral(CHOR_SANDBOX_PROBE), {elsewhere, dir.path()});
    ASSERT_TRUE(probe.waitForFinished(20000));
    ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    QMap<QString, QString> said;
    for (const QByteArray& line : probe.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 2)
            said.insert(QString::fromLatin1(words[0]), QString::fromLatin1(words[1]));
    }
    EXPECT_EQ(said.value(QStringLiteral("seccomp")), QStringLiteral("1"));
    const bool landlock = said.value(QStringLiteral("landlock")).toInt() > 0;
    const struct {
        const char* what;
        const char* outcome;
        bool needsLandlock;
    } cases[] = {
        {"open-elsewhere", "denied", true},
        {"create-elsewhere", "denied", true},
        {"open-library", "done", false},
        {"socket-inet", "denied", false},
        {"socket-inet6", "denied", false},
        {"socket-local", "done", false},
        {"socket-abstract-own", "done", false},
        {"exec", "denied", false},
        {"fork", "denied", false},
        {"thread", "done", false},
        {"signal-parent", "denied", true},
    };
    for (const auto& c : cases) {
        if (c.needsLandlock && !landlock)
            continue;
        EXPECT_EQ(said.value(QLatin1String(c.what)), QLatin1String(c.outcome)) << c.what;
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("neu.txt"))));
}

} // namespace
