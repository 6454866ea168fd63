#include "shell/gui/GuiDialogs.h"

#include <QMessageBox>
#include <QPushButton>

void GuiDialogs::reportError(const QString& message, const QString& detail) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Fehler"), message);
    box.setDetailedText(detail.isEmpty() ? message : detail);
    box.exec();
}

void GuiDialogs::messageBox(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Chorallumiant"), text);
    box.exec();
}

void GuiDialogs::note(const QString& text, QObject* parent) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Chorallumiant"), text,
                    QMessageBox::Ok, qobject_cast<QWidget*>(parent));
    box.exec();
}

int GuiDialogs::ask(const QuestionRequest& request) {
    QMessageBox box(qobject_cast<QWidget*>(request.parent));
    box.setText(request.question);
    box.setInformativeText(request.explanation);
    const QMessageBox::Icon icons[] = {QMessageBox::Information, QMessageBox::Warning,
                                       QMessageBox::Critical};
    box.setIcon(request.icon >= 0 && request.icon <= 2 ? icons[request.icon] : QMessageBox::NoIcon);
    const QString captions[] = {request.caption0, request.caption1, request.caption2};
    const QString standard[] = {QStringLiteral("OK"), QStringLiteral("Abbrechen"),
                                QStringLiteral(" ")};
    QPushButton* buttons[3] = {};
    for (int i = 0; i < 3; ++i) {
        const QString& c = captions[i];
        if (c.isEmpty() && i > 0)
            continue;
        buttons[i] =
            box.addButton(c.isEmpty() || c == u" " ? standard[i] : c, QMessageBox::ActionRole);
    }
    if (request.defaultButton >= 0 && request.defaultButton <= 2 && buttons[request.defaultButton])
        box.setDefaultButton(buttons[request.defaultButton]);
    if (request.cancelButton >= 0 && request.cancelButton <= 2 && buttons[request.cancelButton])
        box.setEscapeButton(buttons[request.cancelButton]);
    box.exec();
    for (int i = 0; i < 3; ++i)
        if (buttons[i] && box.clickedButton() == buttons[i])
            return i;
    return 0;
}
