#pragma once
// The windows behind the model's reports and questions, installed at start: the error list,
// the plain message box, the note window and both question variants.

#include <QPointer>
#include <array>
#include <memory>

#include "shell/UserDialogs.h"

class QAbstractButton;
class QMessageBox;

class GuiDialogs final : public UserDialogs {
public:
    void reportError(const QString& message, const QString& detail) override;
    // Shown modally; the text is plain text, never markup.
    void messageBox(const QString& text) override;
    // The note window over its parent; it does not keep the caller waiting.
    void note(const QString& text, QObject* parent) override;
    int ask(const QuestionRequest& request) override;

    // The system variant's dialog, filled but not shown; `buttons` receives buttons 0, 1 and
    // 2 (nullptr for a hidden one).
    static std::unique_ptr<QMessageBox> systemQuestion(const QuestionRequest& request,
                                                       std::array<QAbstractButton*, 3>& buttons);
    // The index of `clicked` among `buttons`; 0 when it is none of them.
    static int systemAnswer(const QAbstractButton* clicked,
                            const std::array<QAbstractButton*, 3>& buttons);
};
