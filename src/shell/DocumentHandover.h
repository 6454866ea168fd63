#pragma once
// One running copy per user: the first start listens on a local socket in the user's runtime
// folder (only the user can reach it); a second start hands its documents to the first and
// exits, so two copies never write the same preferences and caches.
//
// What a second start sends, then it closes the connection: each document's absolute path in
// UTF-8 followed by a NUL byte ("/home/a/Lied.rare\0/home/a/Gottesdienst.chsw\0"). No paths
// at all (an empty message) asks the first copy to come to the front. The first copy treats
// the paths like documents named on its own command line; a message over 1 MiB is dropped.

#include <QObject>
#include <QStringList>

class QLocalServer;

class DocumentHandover : public QObject {
    Q_OBJECT
public:
    explicit DocumentHandover(QObject* parent = nullptr);
    ~DocumentHandover() override;

    // The socket of this user's running copy.
    static QString serverName();

    // Hands the documents to the copy listening on `name`; false when none answers.
    static bool handToRunning(const QStringList& files, const QString& name = serverName());

    // Starts listening (a socket left behind by a crashed copy is replaced); false when that
    // fails, in which case the program runs without receiving hand-overs.
    bool listen(const QString& name = serverName());

    static inline constexpr qint64 maxMessageSize = 1024 * 1024;

signals:
    // The documents of one hand-over; empty when a second start named none.
    void documentsReceived(const QStringList& files);

private:
    void onConnection();
    QLocalServer* server_;
};
