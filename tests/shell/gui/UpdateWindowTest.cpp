/*
 * Runs the update window against a real TLS exchange on the loopback interface. The fixture starts
 * the server, points the check's access settings at it and records the addresses handed to the
 * browser; a test then prepares an answer, opens the window and looks at the page, the messages
 * and the raw request. The answer has to be prepared before the event loop runs, as the check
 * sends its request from there. The window is one shared instance, so the fixture's end waits
 * until it is gone and the next test starts with a new one.
 */
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "shell/UpdateCheck.h"
#include "shell/gui/winUpdateChecking.h"
#include "support/FakeDialogs.h"
#include "support/RecordingUrlOpener.h"
#include "support/TestSupport.h"

namespace {

// An update server on 127.0.0.1 with the certificate of tests/fixtures/tls. It answers each
// complete request with `response`, or stays silent when `silent` is set.
class LocalUpdateServer : public QObject {
public:
    QByteArray response;
    bool silent = false;
    // Raw bytes of the complete requests, headers and body; a silent server records them too.
    QList<QByteArray> requests;

    LocalUpdateServer() {
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setLocalCertificate(certificate());
        conf.setPrivateKey(QSslKey(TestSupport::readFixture("tls/update-server.key"), QSsl::Rsa));
        server_.setSslConfiguration(conf);
        // Port 0 lets the system pick a free port, so url() is right only after this call.
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
        connect(&server_, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection())
                serve(s);
        });
    }
    static QSslCertificate certificate() {
        return QSslCertificate(TestSupport::readFixture("tls/update-server.crt"));
    }
    QUrl url() const { return QUrl(QString("https://127.0.0.1:%1").arg(server_.serverPort())); }

    void respond(const QByteArray& status, const QByteArray& body) {
        response = "HTTP/1.0 " + status + "\r\nContent-Type: text/xml\r\nContent-Length: " +
                   QByteArray::number(body.size()) + "\r\n\r\n" + body;
    }

private:
    void serve(QTcpSocket* socket) {
        auto* buffer = new QByteArray;
        // The buffer has to live as long as the socket, whose readyRead handler keeps appending to
        // it; the socket in turn deletes itself after the disconnect.
        connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            // A request may arrive in pieces: until the blank line is there, the handler returns
            // and the next readyRead goes on with the same buffer.
            const qsizetype headerEnd = buffer->indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            // Stays 0 for a request without the header, which is then complete at its blank line.
            // 15 is the length of "content-length:", and trimmed() drops the carriage return that
            // splitting at the line feed leaves.
            qsizetype length = 0;
            for (const QByteArray& line : buffer->left(headerEnd).split('\n'))
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            // The 4 bytes are the blank line's separator: with headers of 200 bytes and a body of
            // 53, the request is complete at 257.
            if (buffer->size() < headerEnd + 4 + length)
                return;
            requests << *buffer;
            if (silent)
                return;
            socket->write(response);
            // Bytes still waiting to be written go out before the connection closes.
            socket->disconnectFromHost();
        });
    }

    QSslServer server_;
};

struct UpdateWindow : ::testing::Test {
    LocalUpdateServer server;
    QNetworkAccessManager network;
    RecordingUrlOpener browser;
    QList<QUrl>& opened = browser.opened;
    UpdateCheck::Access a;
    // Declared after the settings, the network and the server, so it is destroyed before them and
    // the settings are no longer installed when they go.
    UpdateCheck::Access::Scope installed{a};

    UpdateWindow() {
        a.network = &network;
        a.server = server.url();
        a.tls = QSslConfiguration::defaultConfiguration();
        // Makes the handshake succeed with the fixture's own certificate; the default
        // configuration alone ends in the no-answer message.
        a.tls.addCaCertificate(LocalUpdateServer::certificate());
        // Short, so that the test with the silent server ends soon.
        a.idleTimeoutMs = 500;
    }
    ~UpdateWindow() override {
        if (winUpdateChecking* w = winUpdateChecking::existing()) {
            w->isrunning = false;
            w->close();
        }
        EXPECT_SOON(!winUpdateChecking::existing());
    }

    // Opens the window and waits until the check has ended (page shown or window closed).
    QPointer<winUpdateChecking> check() {
        QPointer<winUpdateChecking> w = winUpdateChecking::instance();
        // Page 0 is the one shown while the check runs. The null test comes first because the
        // window may delete itself while this waits; callers then get a null pointer.
        EXPECT_SOON(!w || (w->panel->currentIndex() != 0 && !w->isrunning));
        return w;
    }
    QByteArray answer(const QByteArray& children) {
        return "<?xml version=\"1.0\"?><chorallumiantupdate>" + children + "</chorallumiantupdate>";
    }
};

} // namespace

TEST_F(UpdateWindow, UpToDatePageAndTheRequest) {
    // The same version as the one the request reports, so nothing newer is offered.
    server.respond("200 OK", answer("<currentversion>00300.000091</currentversion>"));
    auto w = check();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QString("VersionCheck"));
    EXPECT_EQ(w->panel->currentIndex(), 1);
    EXPECT_EQ(w->height(), 129);
    EXPECT_EQ(w->stInfo1->text(), QString("Sie haben die aktuellste Programmversion installiert."));
    EXPECT_TRUE(FakeDialogs::instance().messages.isEmpty());

    ASSERT_EQ(server.requests.size(), 1);
    const QByteArray& r = server.requests[0];
    EXPECT_TRUE(r.startsWith("POST /index.php HTTP/1.")) << r.toStdString();
    EXPECT_TRUE(r.contains("\r\nAccept-Language: en\r\n"));
    EXPECT_TRUE(r.contains("\r\nAccept: */*\r\n"));
    EXPECT_TRUE(r.toLower().contains("\r\ncontent-type: application/x-www-form-urlencoded\r\n"));
    EXPECT_TRUE(r.endsWith("\r\n\r\nuser=chorallumiant&version=00300.000091&system=MacOSX"));

    // A second menu command brings the same window forward and sends nothing.
    EXPECT_EQ(winUpdateChecking::instance(), w.data());
    // Gives a wrongly sent second request time to arrive before the count is read.
    QTest::qWait(50);
    EXPECT_EQ(server.requests.size(), 1);

    QTest::mouseClick(w->pbClose, Qt::LeftButton);
    EXPECT_SOON(!w);
}

TEST_F(UpdateWindow, NewerVersionPageAndDownloadOnTheUpdateHost) {
    const QString download = server.url().toString() + "/laden/chorallumiant-3.1.zip";
    // The error status is deliberate: the body is still evaluated. The update text travels as
    // Base64, its &BR; turns into a line break and its tags stay visible as plain text.
    server.respond("500 Internal Server Error",
                   answer("<currentversion>00300.000092</currentversion>"
                          "<currentversionstring>3.1</currentversionstring><update>" +
                          QString("<b>Neu</b>&BR;Besser").toUtf8().toBase64() +
                          "</update><downloadpath>" + download.toUtf8() + "</downloadpath>"));
    auto w = check();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->panel->currentIndex(), 2);
    // 341 more than the 129 of the up-to-date page, which moves the download button from y 89 to
    // 430.
    EXPECT_EQ(w->height(), 470);
    EXPECT_EQ(w->efUpdate->toPlainText(),
              QString("Es ist eine neuere Programmversion erhältlich:\nVerfügbare Version: 3.1\n"
                      "Verwendete Version: 3.0.6\n\n<b>Neu</b>\nBesser"));
    EXPECT_TRUE(w->efUpdate->isReadOnly());
    // The buttons moved down with the bottom edge.
    EXPECT_EQ(w->pbLaden->mapTo(w, QPoint(0, 0)), QPoint(366, 89 + 470 - 129));
    QTest::mouseClick(w->pbLaden, Qt::LeftButton);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(download)});
    EXPECT_SOON(!w);
}

TEST_F(UpdateWindow, DownloadAddressElsewhereIsNotOpened) {
    server.respond("200 OK", answer("<currentversion>00400.000000</currentversion>"
                                    "<downloadpath>https://elsewhere.example.com/x.zip"
                                    "</downloadpath>"));
    auto w = check();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->panel->currentIndex(), 2);
    QTest::mouseClick(w->pbLaden, Qt::LeftButton);
    // An address on another host is replaced by the update server's own page.
    EXPECT_EQ(opened, QList<QUrl>{QUrl(server.url().toString() + "/index.php")});
}

TEST_F(UpdateWindow, InvalidAnswerShowsTheMessageAndCloses) {
    server.respond("200 OK", "<html>Wartung</html>");
    auto w = check();
    EXPECT_FALSE(w);
    EXPECT_EQ(FakeDialogs::instance().messages,
              QStringList{"Der Server hat ungültig geantwortet:\n\n<html>Wartung</html>"});
}

TEST_F(UpdateWindow, SilentServerTimesOut) {
    server.silent = true;
    auto w = check();
    EXPECT_FALSE(w);
    // The request did arrive, so the message comes from the missing answer and not from a failed
    // connection.
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_EQ(FakeDialogs::instance().messages, QStringList{UpdateCheck::noAnswerMessage()});
}

TEST_F(UpdateWindow, UntrustedCertificateIsNoAnswer) {
    // Drops the added certificate before the window opens. The handshake then fails and no HTTP
    // request reaches the server, although a newer version is waiting there.
    UpdateCheck::Access::current().tls = QSslConfiguration::defaultConfiguration();
    server.respond("200 OK", answer("<currentversion>00400.000000</currentversion>"));
    auto w = check();
    EXPECT_FALSE(w);
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_EQ(FakeDialogs::instance().messages, QStringList{UpdateCheck::noAnswerMessage()});
}

TEST_F(UpdateWindow, CancelDuringTheRequestClosesWithoutMessage) {
    server.silent = true;
    QPointer<winUpdateChecking> w = winUpdateChecking::instance();
    // check() would wait for the end of the check; here the cancel has to fall between the
    // request's arrival and the 500 ms timeout.
    EXPECT_SOON(server.requests.size() == 1);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isrunning);
    QTest::mouseClick(w->pbCancel, Qt::LeftButton);
    EXPECT_SOON(!w);
    EXPECT_TRUE(FakeDialogs::instance().messages.isEmpty());
}

TEST_F(UpdateWindow, CancelBeforeTheTimerSendsNothing) {
    server.respond("200 OK", answer(""));
    QPointer<winUpdateChecking> w = winUpdateChecking::instance();
    // Called directly, before the event loop has run, so the request has not started yet.
    w->pbCancel_Action();
    EXPECT_SOON(!w);
    QTest::qWait(100);
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_TRUE(FakeDialogs::instance().messages.isEmpty());
}

TEST_F(UpdateWindow, LongAnswerIsCutAt64KiB) {
    // The valid answer begins after 100000 bytes, beyond the 65536 that are kept, so only the
    // filler is judged and shown as invalid.
    server.respond("200 OK", QByteArray(100000, 'x') +
                                 answer("<currentversion>00400.000000</currentversion>"));
    auto w = check();
    EXPECT_FALSE(w);
    ASSERT_EQ(FakeDialogs::instance().messages.size(), 1);
    const QString prefix = "Der Server hat ungültig geantwortet:\n\n";
    EXPECT_EQ(FakeDialogs::instance().messages[0], prefix + QString(64 * 1024, 'x'));
}
