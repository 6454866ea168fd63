#include "shell/DocumentHandover.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTimer>

namespace {
Q_LOGGING_CATEGORY(lcHandover, "chor.shell.handover")

constexpr int timeoutMs = 3000;
} // namespace

DocumentHandover::DocumentHandover(QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &DocumentHandover::onConnection);
}

DocumentHandover::~DocumentHandover() = default;

QString DocumentHandover::serverName() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/chorallumiant.socket");
}

bool DocumentHandover::handToRunning(const QStringList& files, const QString& name) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray message;
    for (const QString& f : files)
        message += QFileInfo(f).absoluteFilePath().toUtf8() + '\0';
    socket.write(message);
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(timeoutMs))
            return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

bool DocumentHandover::listen(const QString& name) {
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

void DocumentHandover::onConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        auto* buffer = new QByteArray;
        auto finish = [this, socket, buffer] {
            if (buffer->size() <= maxMessageSize) {
                QStringList files;
                for (const QByteArray& part : buffer->split('\0'))
                    if (!part.isEmpty())
                        files << QString::fromUtf8(part);
                emit documentsReceived(files);
            } else {
                qCWarning(lcHandover) << "Übergabe zu groß, verworfen";
            }
            delete buffer;
            socket->deleteLater();
        };
        connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer] {
            if (buffer->size() <= maxMessageSize)
                buffer->append(socket->readAll());
            else
                socket->abort();
        });
        connect(socket, &QLocalSocket::disconnected, this, [socket, buffer, finish] {
            buffer->append(socket->readAll());
            finish();
        });
        // A peer that never finishes is dropped.
        QTimer::singleShot(timeoutMs * 3, socket, [socket] { socket->abort(); });
    }
}
