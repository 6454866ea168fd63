#pragma once
// A save-as chooser for the song export tests: records each request and answers with the
// path it was given (an empty path is a cancel). Installs itself for the test's lifetime.

#include <QList>
#include <QString>

#include "shell/SaveAsDialog.h"

class FakeSaveAs final : public SaveAsDialog {
public:
    explicit FakeSaveAs(QString answer) : answer_(std::move(answer)) { install(this); }
    ~FakeSaveAs() override { install(nullptr); }
    QString ShowModalWithin(const SaveAsRequest& request) override {
        requests.append(request);
        return answer_;
    }
    QList<SaveAsRequest> requests;

private:
    QString answer_;
};
