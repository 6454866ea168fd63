/*
 * Puts the model's reports and questions on the screen. A question asked within a window runs in a
 * defDialog and is answered through App().dialogback; any other is built by systemQuestion, run
 * modally and turned into a button index by systemAnswer. Both ways return the same kind of int,
 * so the caller need not know which dialog was shown. Only the note returns before its window is
 * closed.
 */
#include "shell/gui/GuiDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "shell/AppState.h"
#include "shell/DialogRules.h"
#include "shell/gui/winFehler.h"
#include "widgets/defDialog.h"
#include "widgets/messageBox.h"

void GuiDialogs::reportError(const QString& message, const QString& detail) {
    winFehler::instance()->add(message, detail);
}

void GuiDialogs::messageBox(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Chorallumiant"), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// A `parent` that is no widget casts to null, and the note then stands on its own without blocking
// any window.
void GuiDialogs::note(const QString& text, QObject* parent) {
    // The leading :: is needed: inside this class the plain name means the method messageBox, not
    // the widget class.
    auto* box = new ::messageBox(qobject_cast<QWidget*>(parent));
    // Nobody keeps the pointer once this method returns, so the window has to free itself when it
    // is closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->t->setText(text);
    if (box->parentWidget())
        box->setWindowModality(Qt::WindowModal);
    box->show();
}

std::unique_ptr<QMessageBox> GuiDialogs::systemQuestion(const QuestionRequest& request,
                                                        std::array<QAbstractButton*, 3>& buttons) {
    auto box = std::make_unique<QMessageBox>();
    box->setTextFormat(Qt::PlainText);
    box->setText(request.question);
    box->setInformativeText(request.explanation);
    const QMessageBox::Icon icons[] = {QMessageBox::Information, QMessageBox::Warning,
                                       QMessageBox::Critical, QMessageBox::Question};
    // An icon number outside 0 to 3 gives no icon: 2 shows Critical, while -1 and 4 show none.
    box->setIcon(request.icon >= 0 && request.icon <= 3 ? icons[request.icon]
                                                        : QMessageBox::NoIcon);
    // The platform dialog's action, cancel and alternate buttons.
    const QMessageBox::StandardButton kinds[] = {QMessageBox::Ok, QMessageBox::Cancel,
                                                 QMessageBox::Discard};
    const QString standardCaptions[] = {QStringLiteral("OK"), QStringLiteral("Abbrechen"),
                                        QStringLiteral("Nicht sichern")};
    const DialogRules::ButtonLooks looks = DialogRules::systemButtons(request);
    for (size_t i = 0; i < 3; ++i) {
        // A hidden button keeps its place as nullptr, so the indexes of the others do not shift:
        // with button 1 hidden, the third button is still 2.
        buttons[i] = nullptr;
        if (!looks[i].visible)
            continue;
        // The box owns the button, so the pointers in `buttons` are good only as long as the
        // returned box lives.
        QPushButton* b = box->addButton(kinds[i]);
        b->setText(looks[i].standardCaption ? standardCaptions[i] : looks[i].caption);
        buttons[i] = b;
    }
    const DialogRules::Roles roles =
        DialogRules::systemRoles(request.defaultButton, request.cancelButton);
    // The cast gives null for a hidden button, and the box then gets no default from here. Both
    // roles must lie within 0 to 2, as they index the array unchecked.
    if (auto* d = qobject_cast<QPushButton*>(buttons[size_t(roles.defaultButton)]))
        box->setDefaultButton(d);
    // No cancel button: Escape does nothing rather than picking a button by itself.
    box->setEscapeButton(buttons[size_t(roles.cancelButton)]);
    return box;
}

// The test of `clicked` keeps a null pointer from matching a hidden button's nullptr; with button
// 1 hidden it would otherwise answer 1.
int GuiDialogs::systemAnswer(const QAbstractButton* clicked,
                             const std::array<QAbstractButton*, 3>& buttons) {
    for (int i = 0; i < 3; ++i)
        if (clicked && buttons[size_t(i)] == clicked)
            return i;
    return 0;
}

int GuiDialogs::ask(const QuestionRequest& request) {
    if (request.withinWindow) {
        defDialog dialog(qobject_cast<QWidget*>(request.parent));
        // Cleared before the dialog runs, so that an earlier question's answer cannot be returned
        // for this one.
        App().dialogback = 0;
        dialog.prepare(request);
        if (request.beep)
            QApplication::beep();
        if (dialog.parentWidget())
            dialog.setWindowModality(Qt::WindowModal);
        dialog.exec();
        return App().dialogback;
    }
    std::array<QAbstractButton*, 3> buttons{};
    const std::unique_ptr<QMessageBox> box = systemQuestion(request, buttons);
    if (request.beep)
        QApplication::beep();
    box->exec();
    return systemAnswer(box->clickedButton(), buttons);
}
