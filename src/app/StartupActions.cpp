#include "app/StartupActions.h"

#include <QDir>
#include <QFileInfo>

#include "app/InfoTopics.h"
#include "app/activation.h"
#include "prefs/prefs.h"
#include "shell/Constant.h"

namespace {

class MissingTargets final : public StartupActionTargets {
public:
    void showInfo(const QString&, const QString&) override {
        reportMissing(QStringLiteral("winInfo"), QStringLiteral("winInfo.showInfo"));
    }
    void buchConvertBegin(const QList<cRareNodePtr>& songs) override {
        reportMissing(QStringLiteral("winBuchConvert"),
                      QStringLiteral("winBuchConvert.begin (%1 Lieder)").arg(songs.size()));
    }
    void importBegin(const QString& folder) override {
        reportMissing(QStringLiteral("winImport"), QStringLiteral("winImport.begin ") + folder);
    }
};

} // namespace

StartupActionTargets::~StartupActionTargets() = default;

StartupActionTargets& StartupActionTargets::fallback() {
    static MissingTargets missing;
    return missing;
}

// Without the windows (a run without the wiring) the error list says which one was missing.
void StartupActionTargets::reportMissing(const QString& window, const QString& operation) {
    Constant::gibFehler(QStringLiteral("Das Fenster „%1“ ist noch nicht verfügbar.").arg(window),
                        operation);
}

StartupActions::StartupActions(QObject* parent) : QObject(parent) {}

bool StartupActions::isinlist(const QString& action) const {
    for (const ActionRow& r : rows_)
        if (r.action.compare(action, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void StartupActions::append(const ActionRow& row) {
    rows_.append(row);
    emit changed();
}

void StartupActions::sortByPriority() {
    std::stable_sort(rows_.begin(), rows_.end(), [](const ActionRow& a, const ActionRow& b) {
        return QString::compare(a.priority, b.priority, Qt::CaseInsensitive) < 0;
    });
    emit changed();
}

void StartupActions::removeAt(qsizetype index) {
    if (index < 0 || index >= rows_.size())
        return;
    rows_.removeAt(index);
    emit changed();
}

void StartupActions::clear() {
    rows_.clear();
    emit changed();
}

void StartupActions::doAction(qsizetype index) {
    if (index < 0 || index >= rows_.size())
        return;
    const QString action = rows_[index].action;
    // Removed before it runs: a modal message of the action lets later activations add rows,
    // which would move the index.
    removeAt(index);
    runAction(action);
}

void StartupActions::runAction(const QString& action) {
    StartupActionTargets& t = StartupActionTargets::current();
    if (action == QLatin1String("2")) {
        prefs::InfosAllgemeinShown = true;
        t.showInfo(InfoTopics::welcomeText(), InfoTopics::welcomeMarkup());
    } else if (action == QLatin1String("3")) {
        Constant::myMsgBox(
            QStringLiteral("Das Programm befindet sich auf einem Schreibgeschützten Medium.") +
            Constant::platformEndOfLine + Constant::platformEndOfLine +
            QStringLiteral("Bitte kopieren Sie es unbedingt auf ihre Festplatte bzw. entfernen "
                           "Sie den Schreibschutz für die Programmordner, da sonst schwere "
                           "Fehler auftreten können!"));
    } else if (action == QLatin1String("4")) {
        t.buchConvertBegin(liste);
    } else if (action == QLatin1String("5")) {
        const QString folder = activation::importFolder();
        if (folder.isEmpty())
            return;
        if (!QFileInfo(folder).exists()) {
            QDir().mkpath(folder);
            return;
        }
        const QDir dir(folder);
        if (!dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                 .isEmpty())
            t.importBegin(folder);
    }
}

QColor StartupActions::background(const QString& priority, bool selected) {
    if (priority == QLatin1String("1"))
        return QColor(255, 0, 0);
    if (priority == QLatin1String("2"))
        return QColor(255, 255, 0);
    if (priority == QLatin1String("3"))
        return selected ? QColor(120, 146, 197) : QColor(255, 255, 255);
    if (priority.compare(QLatin1String("a"), Qt::CaseInsensitive) == 0)
        return QColor(0, 255, 0);
    return QColor(255, 255, 255);
}

int StartupActions::pageFor(const QString& action) {
    return int(Constant::val(action));
}

QString StartupActions::explanation(int page) {
    switch (page) {
    case 0:
        return QStringLiteral("In dieser Liste finden Sie wichtige Aktionen und Hinweise. Rot "
                              "unterlegt deutet auf besondere Wichtigkeit hin.");
    case 2:
        return QStringLiteral("Zu Beginn gibt es hier kurz einige Infos zur Bedienung von "
                              "Chorallumiant. Wenn Sie das erste Mal Chorallumiant benutzen, soll "
                              "dies ihnen Helfen, schnell mit der Arbeit zu beginnen.");
    case 3:
        return QStringLiteral("Das Programm befindet sich auf einem Schreibgeschützten Medium. "
                              "Bitte kopieren Sie es unbedingt auf ihre Festplatte bzw. entfernen "
                              "Sie den Schreibschutz für die Programmordner!");
    case 4:
        return QStringLiteral("Mit Version 2.3 hat sich das Format der Bucheinträge geändert. "
                              "Konvertieren Sie die Einträge jetzt, um sie anzupassen.");
    case 5:
        return QStringLiteral("Sie haben Dateien zum Importieren vorbereitet. Sie können diese "
                              "nun in Chorallumiant-Lieder umwandeln.");
    default:
        return QString();
    }
}

int StartupActions::explanationSize(int page) {
    return page == 2 || page == 3 ? 10 : 12;
}
