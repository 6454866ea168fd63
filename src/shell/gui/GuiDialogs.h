#pragma once
// The windows behind the model's reports and questions.

#include "shell/UserDialogs.h"

class GuiDialogs final : public UserDialogs {
public:
    void reportError(const QString& message, const QString& detail) override;
    void messageBox(const QString& text) override;
    void note(const QString& text, QObject* parent) override;
    int ask(const QuestionRequest& request) override;
};
