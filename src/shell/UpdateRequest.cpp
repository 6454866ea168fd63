/*
 * Runs one post at a time and gathers its response in body_. Signals of the reply rearm the idle
 * timer through progress() and collect data through readSome(); the normal finish, the size limit,
 * an abort and the time-out all end in done(). There failed_ decides whether the listener gets the
 * body or an empty one. reply_ doubles as the running mark: start() sets it and done() clears it.
 */
#include "shell/UpdateRequest.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

Q_LOGGING_CATEGORY(lcUpdate, "chor.shell.update")

QNetworkAccessManager* programNetwork() {
    // The application object owns the manager; the QPointer turns null when it is destroyed, so no
    // dangling pointer is handed out.
    static QPointer<QNetworkAccessManager> nam;
    if (!nam)
        nam = new QNetworkAccessManager(QCoreApplication::instance());
    return nam;
}

} // namespace

UpdateRequest::UpdateRequest(const UpdateCheck::Access& access, QObject* parent)
    : QObject(parent), access_(access), idle_(new QTimer(this)) {
    idle_->setSingleShot(true);
    idle_->setInterval(access_.idleTimeoutMs);
    connect(idle_, &QTimer::timeout, this, [this] {
        qCInfo(lcUpdate) << "update server idle past the time-out";
        // Set before the abort, because aborting makes the reply finish and done() reads the flag
        // then.
        failed_ = true;
        if (reply_)
            reply_->abort();
    });
}

UpdateRequest::~UpdateRequest() {
    if (reply_) {
        // Disconnected first, or the abort would call done() and emit finished() from an object
        // being destroyed.
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
}

void UpdateRequest::start() {
    if (reply_)
        return;
    QNetworkAccessManager* nam = access_.network ? access_.network : programNetwork();
    QNetworkRequest request(UpdateCheck::fallbackAddress(access_.server));
    request.setRawHeader("Accept", "*/*");
    request.setRawHeader("Accept-Language", "en");
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setSslConfiguration(access_.tls);
    // The body of whatever comes back decides; a redirect is not followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    body_.clear();
    failed_ = false;
    reply_ = nam->post(request, UpdateCheck::formBody());
    connect(reply_, &QNetworkReply::readyRead, this, &UpdateRequest::readSome);
    connect(reply_, &QNetworkReply::uploadProgress, this, &UpdateRequest::progress);
    connect(reply_, &QNetworkReply::downloadProgress, this, &UpdateRequest::progress);
    connect(reply_, &QNetworkReply::metaDataChanged, this, &UpdateRequest::progress);
    connect(reply_, &QNetworkReply::encrypted, this, &UpdateRequest::progress);
    connect(reply_, &QNetworkReply::requestSent, this, &UpdateRequest::progress);
    connect(reply_, &QNetworkReply::finished, this, &UpdateRequest::done);
    idle_->start();
}

void UpdateRequest::abort() {
    // With nothing running no finished() follows, and the next start() clears the flag again.
    failed_ = true;
    if (reply_)
        reply_->abort();
}

void UpdateRequest::progress() {
    if (reply_)
        idle_->start();
}

void UpdateRequest::readSome() {
    progress();
    // Reading no more than the remaining room keeps body_ within the limit, however much has
    // arrived.
    const qint64 room = UpdateCheck::maxAnswerBytes - body_.size();
    if (room > 0)
        body_ += reply_->read(room);
    if (body_.size() >= UpdateCheck::maxAnswerBytes) {
        qCInfo(lcUpdate) << "update answer cut at" << UpdateCheck::maxAnswerBytes << "bytes";
        // What was read stands; the rest is not waited for.
        reply_->disconnect(this);
        // With the signals cut, the abort cannot reach done(), so the direct call below is the
        // only one; failed_ stays false and the shortened body is delivered.
        reply_->abort();
        done();
    }
}

void UpdateRequest::done() {
    idle_->stop();
    QNetworkReply* reply = reply_;
    if (!reply)
        return;
    // Cleared before the signal, so that isRunning() is already false for the listener and it may
    // call start() from its slot.
    reply_ = nullptr;
    reply->disconnect(this);
    if (!failed_ && body_.size() < UpdateCheck::maxAnswerBytes)
        body_ += reply->read(UpdateCheck::maxAnswerBytes - body_.size());
    // An error is only logged: an error page sent with a failing HTTP status still reaches the
    // listener as a body.
    if (reply->error() != QNetworkReply::NoError)
        qCInfo(lcUpdate) << "update request:" << reply->errorString();
    reply->deleteLater();
    // The conditional makes a copy, so a listener that starts again, which clears body_, does not
    // change the bytes it was given.
    emit finished(failed_ ? QByteArray() : body_);
}
