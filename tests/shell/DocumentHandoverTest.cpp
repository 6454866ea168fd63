/*
 * Checks how a second start of the program passes its documents to the copy already running, over
 * a local socket. Sender and receiver live in the same thread here, so the receiver gets its turn
 * only when the test runs the event loop, through the spy's wait or processEvents. Tests with bad
 * input send a good message afterwards: its arrival shows that the receiver still works, and the
 * spy shows whether anything else came through.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "shell/DocumentHandover.h"

namespace {

struct Handover : ::testing::Test {
    QTemporaryDir dir;
    // Built from dir, which must therefore be declared first. Each test gets its own socket path,
    // away from that of a running program.
    QString name = dir.filePath("chorallumiant.socket");
};

TEST_F(Handover, SecondStartHandsItsDocumentsToTheFirst) {
    DocumentHandover first;
    ASSERT_TRUE(first.listen(name));
    QSignalSpy received(&first, &DocumentHandover::documentsReceived);
    const QString song = dir.filePath("Lied mit Ä.rare");
    ASSERT_TRUE(DocumentHandover::handToRunning({song, "/tmp/Gottesdienst.chsw"}, name));
    ASSERT_TRUE(received.wait(5000));
    EXPECT_EQ(received.at(0).at(0).toStringList(), (QStringList{song, "/tmp/Gottesdienst.chsw"}));

    // A start without documents still hands over (the first comes to the front).
    ASSERT_TRUE(DocumentHandover::handToRunning({}, name));
    // The spy keeps earlier calls, so this hand-over is the one at index 1.
    ASSERT_TRUE(received.wait(5000));
    EXPECT_TRUE(received.at(1).at(0).toStringList().isEmpty());
}

TEST_F(Handover, NoRunningCopyMeansThisOneRuns) {
    EXPECT_FALSE(DocumentHandover::handToRunning({"/tmp/a.rare"}, name));
    // A socket left behind by a copy that crashed does not keep the next one from listening.
    {
        QLocalServer crashed;
        ASSERT_TRUE(crashed.listen(name));
    }
    // QLocalServer removes its socket file when it is closed, so a plain file is put in its place
    // if needed. The name is then taken though nobody listens, and listen has to cope with that.
    QFile stale(name);
    if (!stale.exists()) {
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.close();
    }
    DocumentHandover next;
    EXPECT_TRUE(next.listen(name));
}

TEST_F(Handover, AnOversizedMessageIsDropped) {
    DocumentHandover first;
    ASSERT_TRUE(first.listen(name));
    QSignalSpy received(&first, &DocumentHandover::documentsReceived);
    QLocalSocket peer;
    peer.connectToServer(name);
    ASSERT_TRUE(peer.waitForConnected(3000));
    const QByteArray chunk(64 * 1024, 'a');
    // Sends until more than the allowed size is written or the receiver hangs up. Without
    // processEvents the receiver could not read in between, and the short wait keeps a full socket
    // buffer from stalling the loop.
    for (qint64 sent = 0;
         sent <= DocumentHandover::maxMessageSize && peer.state() == QLocalSocket::ConnectedState;
         sent += chunk.size()) {
        peer.write(chunk);
        peer.waitForBytesWritten(100);
        QCoreApplication::processEvents();
    }
    peer.disconnectFromServer();
    ASSERT_TRUE(DocumentHandover::handToRunning({"/tmp/danach.rare"}, name));
    ASSERT_TRUE(received.wait(5000));
    // Only the well-formed hand-over arrives.
    for (const QList<QVariant>& call : received)
        EXPECT_EQ(call.at(0).toStringList(), QStringList{"/tmp/danach.rare"});
}

// One NUL after a path does not complete a message. The second sample is 14 characters plus that
// NUL; its length of 15 is given because QByteArray would otherwise stop before it. A connection
// that sends nothing is dropped as well, unlike a hand-over with an empty list.
TEST_F(Handover, OnlyCompleteMessagesAreHandedOn) {
    DocumentHandover first;
    ASSERT_TRUE(first.listen(name));
    QSignalSpy received(&first, &DocumentHandover::documentsReceived);
    // A sender that stops in the middle of a path, or after a path without the closing NUL.
    for (const QByteArray& cut :
         {QByteArray("/tmp/halb.ra"), QByteArray("/tmp/ganz.rare\0", 15), QByteArray()}) {
        QLocalSocket peer;
        peer.connectToServer(name);
        ASSERT_TRUE(peer.waitForConnected(3000));
        peer.write(cut);
        peer.waitForBytesWritten(3000);
        peer.disconnectFromServer();
    }
    ASSERT_TRUE(DocumentHandover::handToRunning({"/tmp/danach.rare"}, name));
    ASSERT_TRUE(received.wait(5000));
    // Lets signals still pending arrive before the calls are counted.
    QCoreApplication::processEvents();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.at(0).at(0).toStringList(), QStringList{"/tmp/danach.rare"});
}

TEST_F(Handover, TheSocketLiesOnlyInAFolderOfTheUsersOwn) {
    QTemporaryDir runtime;
    ASSERT_TRUE(QFile::setPermissions(
        runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    EXPECT_TRUE(DocumentHandover::isPrivateFolder(runtime.path()));
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    EXPECT_EQ(DocumentHandover::serverName(), runtime.filePath("chorallumiant.socket"));
    qputenv("XDG_RUNTIME_DIR", saved);

    // Starts from the owner's rights and adds reading and entering for others, which is enough to
    // be refused. The link leads to the very folder accepted above, so it is turned down for being
    // a link.
    QDir(runtime.path()).mkdir("offen");
    QFile::setPermissions(runtime.filePath("offen"), QFile::permissions(runtime.path()) |
                                                         QFileDevice::ReadOther |
                                                         QFileDevice::ExeOther);
    QFile::link(runtime.path(), runtime.filePath("verweis"));
    for (const QString& shared :
         {QStringLiteral("/tmp"), runtime.filePath("offen"), runtime.filePath("verweis"),
          runtime.filePath("fehlt"), QString()})
        EXPECT_FALSE(DocumentHandover::isPrivateFolder(shared)) << shared.toStdString();
    // Without a name nothing is sent and nothing listens: the program runs on its own.
    EXPECT_FALSE(DocumentHandover::handToRunning({"/tmp/a.rare"}, QString()));
    DocumentHandover alone;
    EXPECT_FALSE(alone.listen(QString()));
}

} // namespace
