/*
 * Passes document paths from a newly started copy to one that already listens on a local socket.
 * The sender writes a single message with blocking waits and closes; the receiver collects the
 * bytes through signals and judges them only when the connection ends. A start has to try
 * handToRunning before listen, because listen removes a socket name that is in use and takes it
 * over.
 */
#include "shell/DocumentHandover.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTimer>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {
Q_LOGGING_CATEGORY(lcHandover, "chor.shell.handover")

constexpr int timeoutMs = 3000;
} // namespace

DocumentHandover::DocumentHandover(QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)) {
    // Limits the socket to this user; it takes effect only when set before listen.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &DocumentHandover::onConnection);
}

DocumentHandover::~DocumentHandover() = default;

QString DocumentHandover::serverName() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty() || !isPrivateFolder(folder)) {
        qCWarning(lcHandover) << "kein privater Laufzeitordner, jeder Start läuft für sich";
        return {};
    }
    return folder + QStringLiteral("/chorallumiant.socket");
}

bool DocumentHandover::isPrivateFolder(const QString& folder) {
    struct stat s {};
    // lstat looks at a link itself, so a link to a private folder fails the directory test below.
    if (folder.isEmpty() || ::lstat(QFile::encodeName(folder).constData(), &s) != 0)
        return false;
    // The mask 077 covers the bits of group and others: mode 0700 passes, 0750 does not.
    return S_ISDIR(s.st_mode) && s.st_uid == ::geteuid() && (s.st_mode & 077) == 0;
}

bool DocumentHandover::handToRunning(const QStringList& files, const QString& name) {
    if (name.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    // The running copy may have another working directory, hence absolute paths. An empty list
    // leaves just the closing NUL.
    QByteArray message;
    for (const QString& f : files)
        message += QFileInfo(f).absoluteFilePath().toUtf8() + '\0';
    message += '\0';
    socket.write(message);
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(timeoutMs))
            return false;
    socket.disconnectFromServer();
    // The socket may already be closed at this point. The result stays true even if this wait
    // times out, since all bytes have been written.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

bool DocumentHandover::listen(const QString& name) {
    if (name.isEmpty())
        return false;
    if (server_->listen(name))
        return true;
    if (server_->serverError() == QAbstractSocket::AddressInUseError) {
        QLocalServer::removeServer(name);
        if (server_->listen(name))
            return true;
    }
    qCWarning(lcHandover) << "Übergabe von Dokumenten nicht möglich:" << server_->errorString();
    return false;
}

namespace {

// A lone NUL, or the NUL after the last path and the one that ends the message.
bool isComplete(const QByteArray& message) {
    // The explicit lengths are needed because a NUL would otherwise end the literal.
    return message == QByteArrayView("\0", 1) || message.endsWith(QByteArrayView("\0\0", 2));
}

} // namespace

void DocumentHandover::onConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        auto buffer = std::make_shared<QByteArray>();
        // Shares the buffer with the handlers below, which keep it alive until the socket is
        // deleted.
        auto finish = [this, socket, buffer] {
            if (buffer->size() > maxMessageSize) {
                qCWarning(lcHandover) << "Übergabe zu groß, verworfen";
            } else if (!isComplete(*buffer)) {
                qCWarning(lcHandover) << "Übergabe unvollständig, verworfen";
            } else {
                QStringList files;
                // "/a\0\0" splits into "/a" and two empty parts, which are skipped; a lone NUL
                // gives an empty list.
                for (const QByteArray& part : buffer->split('\0'))
                    if (!part.isEmpty())
                        files << QString::fromUtf8(part);
                emit documentsReceived(files);
            }
            socket->deleteLater();
        };
        connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer] {
            // The size is tested before the append, so one read may carry the buffer past the
            // limit; finish then drops the message.
            if (buffer->size() <= maxMessageSize)
                buffer->append(socket->readAll());
            else
                socket->abort();
        });
        connect(socket, &QLocalSocket::disconnected, this, [socket, buffer, finish] {
            if (socket->isOpen())
                buffer->append(socket->readAll());
            finish();
        });
        // A peer that never finishes is dropped.
        QTimer::singleShot(timeoutMs * 3, socket, [socket] { socket->abort(); });
    }
}
