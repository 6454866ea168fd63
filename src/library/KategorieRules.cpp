/*
 * Applies the category and language dialogs' actions directly to the dictionaries in App().
 * Deleting a category does not remove its entry but sets its level to 0, so managerRows still
 * lists it, in italics. Adding works through the same dictionary, where the level decides what
 * loeschen will later ask.
 */
#include "library/KategorieRules.h"

#include "shell/AppState.h"
#include "shell/Constant.h"
#include "shell/UserDialogs.h"

QList<KategorieRules::Row> KategorieRules::managerRows() {
    QList<Row> rows;
    for (const auto& entry : App().kategorien)
        rows.append(Row{entry.key, entry.value < 1});
    return rows;
}

bool KategorieRules::loeschen(const QString& name) {
    // Null for an unknown name, which ends the call without a message. The pointer is used only up
    // to the question; after the dialog the entry is looked up afresh.
    qint32* level = App().kategorien.find(name);
    if (!level)
        return false;
    const QString explanation =
        QStringLiteral("Wenn nach dem nächsten Programmstart noch Lieder existieren, die in "
                       "diese Kategorie gehören, wird sie trotzdem angezeigt.");
    QString question;
    switch (*level) {
    case -1:
    case 0:
        Constant::myMsgBox(QStringLiteral("Die Kategorie ") + name +
                           QStringLiteral(" wird nach einem Programmstart nur dann erscheinen, "
                                          "wenn es Lieder gibt, die in dieser Kategorie "
                                          "enthalten sind."));
        return false;
    case 1:
        question = QStringLiteral("Es existieren vermutlich Lieder, die in dieser Kategorie "
                                  "angehören. Wollen Sie die Kategorie trotzdem löschen?");
        break;
    case 2:
        question = QStringLiteral("Wollen Sie die Kategorie ") + name +
                   QStringLiteral(" wirklich löschen?");
        break;
    default:
        return false;
    }
    const int answer = defaultDialog(QStringLiteral("Abbrechen"), QStringLiteral("Löschen"),
                                     QString(), question, explanation, 1, false, 0, 0);
    // The answer is the button's position counted from 0, so 1 is "Löschen"; with any other answer
    // the level stays as it is.
    if (answer != 1)
        return false;
    // The dialog may have let other work run; look the entry up again.
    if (qint32* stored = App().kategorien.find(name))
        *stored = 0;
    // Also reached when the entry disappeared while the dialog was open; there is then no level
    // left to set.
    return true;
}

bool KategorieRules::hinzufuegen(const QString& name) {
    if (name.isEmpty())
        return false;
    App().kategorieappend(name, 2);
    return true;
}

bool KategorieRules::spracheHinzufuegen(const QString& name) {
    if (name.isEmpty())
        return false;
    // Without this test a language already listed would have its own code replaced by
    // userLanguageCode.
    if (!App().sprachen.hasKey(name))
        App().sprachen.insert(name, userLanguageCode);
    return true;
}
