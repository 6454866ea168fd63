/*
 * Carries questions and reports from model code to whichever UserDialogs object is current. Both
 * defaultDialog variants pack their arguments into a QuestionRequest and pass it to ask(), whose
 * button index goes back unchanged; askRemoval chooses between the variants and reduces the index
 * to yes or no. The log-only implementation serves as the fallback and returns without waiting for
 * anyone.
 */
#include "shell/UserDialogs.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcShell, "chor.shell")

namespace {

class LogOnlyDialogs final : public UserDialogs {
public:
    void reportError(const QString& message, const QString& detail) override {
        qCWarning(lcShell).noquote() << "Fehler:" << message << detail;
    }
    void messageBox(const QString& text) override { qCInfo(lcShell).noquote() << text; }
    void note(const QString& text, QObject*) override { qCInfo(lcShell).noquote() << text; }
    int ask(const QuestionRequest& request) override {
        qCInfo(lcShell).noquote() << "Frage ohne Fenster:" << request.question;
        const int d = request.defaultButton;
        // The result must be a valid button index, so a default outside 0 to 2 becomes 0: both -1
        // and 3 give 0.
        return d >= 0 && d <= 2 ? d : 0;
    }
};

} // namespace

UserDialogs::~UserDialogs() = default;

UserDialogs& UserDialogs::fallback() {
    static LogOnlyDialogs logOnly;
    return logOnly;
}

namespace {
// Fills the fields common to both variants and leaves parent, withinWindow and the keys at their
// defaults, which describe the system variant. Several neighbouring parameters share a type, so
// the compiler does not notice swapped arguments; keep the order the same as in defaultDialog.
QuestionRequest makeRequest(const QString& caption0, const QString& caption1,
                            const QString& caption2, const QString& question,
                            const QString& explanation, int icon, bool beep, int defaultButton,
                            int cancelButton) {
    QuestionRequest r;
    r.caption0 = caption0;
    r.caption1 = caption1;
    r.caption2 = caption2;
    r.question = question;
    r.explanation = explanation;
    r.icon = icon;
    r.beep = beep;
    r.defaultButton = defaultButton;
    r.cancelButton = cancelButton;
    return r;
}
} // namespace

int defaultDialog(const QString& caption0, const QString& caption1, const QString& caption2,
                  const QString& question, const QString& explanation, int icon, bool beep,
                  int defaultButton, int cancelButton) {
    return UserDialogs::current().ask(makeRequest(caption0, caption1, caption2, question,
                                                  explanation, icon, beep, defaultButton,
                                                  cancelButton));
}

bool askRemoval(const QString& question, int icon, QObject* parent) {
    const QString cancel = QStringLiteral("Abbrechen"), remove = QStringLiteral("Löschen");
    const QString explanation = QStringLiteral("Dieses kann nicht wiederrufen werden!");
    // Cancel is button 0 and also both the default and the cancel button, so only an explicit
    // press of button 1 removes anything. The log-only fallback therefore answers no. The empty
    // third caption hides the third button.
    const int answer =
        parent ? defaultDialog(cancel, remove, QString(), question, explanation, icon, false, 0, 0,
                               parent, QString(), QString(), QString())
               : defaultDialog(cancel, remove, QString(), question, explanation, icon, false, 0, 0);
    return answer == 1;
}

int defaultDialog(const QString& caption0, const QString& caption1, const QString& caption2,
                  const QString& question, const QString& explanation, int icon, bool beep,
                  int defaultButton, int cancelButton, QObject* parent, const QString& keys0,
                  const QString& keys1, const QString& keys2) {
    QuestionRequest r = makeRequest(caption0, caption1, caption2, question, explanation, icon, beep,
                                    defaultButton, cancelButton);
    r.parent = parent;
    // Set even when parent is null, so this flag and not the pointer marks the window variant.
    r.withinWindow = true;
    r.keys0 = keys0;
    r.keys1 = keys1;
    r.keys2 = keys2;
    return UserDialogs::current().ask(r);
}
