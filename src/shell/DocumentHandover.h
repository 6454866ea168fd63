#pragma once
// One running copy per user: the first start listens on a local socket in the user's runtime
// folder; a second start hands its documents to the first and exits, so two copies never
// write the same preferences and caches. The socket lies only in a folder that is the user's
// own and closed to everyone else (XDG_RUNTIME_DIR, or the private folder Qt makes in its
// place): a socket in a shared folder would let another user who listens first receive every
// path opened. Without such a folder each start runs on its own.
//
// What a second start sends, then it closes the connection: each document's absolute path in
// UTF-8 followed by a NUL byte, and one more NUL that ends the message
// ("/home/a/Lied.rare\0/home/a/Gottesdienst.chsw\0\0"). No paths at all (a lone "\0") asks the
// first copy to come to the front. The first copy treats the paths like documents named on its
// own command line. A message without its closing NUL (a sender cut off or too slow) and one
// over 1 MiB are dropped.

#include <QObject>
#include <QStringList>

class QLocalServer;

class DocumentHandover : public QObject {
    Q_OBJECT
public:
    explicit DocumentHandover(QObject* parent = nullptr);
    ~DocumentHandover() override;

    // The socket of this user's running copy; empty without a private runtime folder.
    static QString serverName();
    // Whether the folder is a real folder (no link) of this user that no one else may enter.
    static bool isPrivateFolder(const QString& folder);

    // Hands the documents to the copy listening on `name`; false when none answers or the
    // name is empty.
    static bool handToRunning(const QStringList& files, const QString& name = serverName());

    // Starts listening (a socket left behind by a crashed copy is replaced); false when that
    // fails or the name is empty, in which case the program runs without receiving
    // hand-overs.
    bool listen(const QString& name = serverName());

    static inline constexpr qint64 maxMessageSize = 1024 * 1024;

signals:
    // The documents of one hand-over; empty when a second start named none.
    void documentsReceived(const QStringList& files);

private:
    void onConnection();
    QLocalServer* server_;
};
