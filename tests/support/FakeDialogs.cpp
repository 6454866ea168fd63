/*
 * Records each call in a list instead of showing a dialog; a question takes the oldest queued
 * answer, which is returned unchecked.
 */
#include "support/FakeDialogs.h"

void FakeDialogs::reportError(const QString& message, const QString& detail) {
    errors.append({message, detail});
}

void FakeDialogs::messageBox(const QString& text) {
    messages.append(text);
}

void FakeDialogs::note(const QString& text, QObject*) {
    notes.append(text);
}

int FakeDialogs::ask(const QuestionRequest& request) {
    questions.append(request);
    if (!answers.isEmpty())
        return answers.takeFirst();
    // With no answer queued, 2 stays 2, while -1 or 3 becomes 0.
    const int d = request.defaultButton;
    return d >= 0 && d <= 2 ? d : 0;
}

void FakeDialogs::clear() {
    errors.clear();
    messages.clear();
    notes.clear();
    questions.clear();
    answers.clear();
}

FakeDialogs& FakeDialogs::instance() {
    static FakeDialogs fake;
    return fake;
}
