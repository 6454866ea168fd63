#pragma once
// One form post of the update check, asynchronous: finished() carries the response body, or
// an empty body when no answer came (no connection, TLS failure, idle past the time-out, or
// aborted). The idle time-out starts again with every sign of progress. At most
// UpdateCheck::maxAnswerBytes of the body are kept.

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>

#include "shell/UpdateCheck.h"

class QTimer;

class UpdateRequest : public QObject {
    Q_OBJECT
public:
    explicit UpdateRequest(const UpdateCheck::Access& access, QObject* parent = nullptr);
    ~UpdateRequest() override;

    void start();
    // Stops the request; finished() follows with an empty body.
    void abort();
    bool isRunning() const { return reply_ != nullptr; }

signals:
    void finished(const QByteArray& body);

private:
    void progress();
    void readSome();
    void done();

    UpdateCheck::Access access_;
    QPointer<QNetworkReply> reply_;
    QTimer* idle_;
    QByteArray body_;
    bool failed_ = false;
};
