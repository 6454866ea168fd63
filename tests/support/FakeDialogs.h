#pragma once
// A recording stand-in for the error list, message boxes, notes and questions. Questions
// take the answers a test queues with answerNext(); without one, the default button.

#include <QList>
#include <QString>
#include <QStringList>

#include "shell/UserDialogs.h"

class FakeDialogs final : public UserDialogs {
public:
    struct Error {
        QString message;
        QString detail;
    };

    void reportError(const QString& message, const QString& detail) override;
    void messageBox(const QString& text) override;
    void note(const QString& text, QObject* parent) override;
    int ask(const QuestionRequest& request) override;

    void answerNext(int button) { answers.append(button); }
    void clear();

    QList<Error> errors;
    QStringList messages;
    QStringList notes;
    QList<QuestionRequest> questions;
    QList<int> answers;

    // The one instance the test main installs; cleared before every test.
    static FakeDialogs& instance();
};
