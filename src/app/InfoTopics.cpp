#include "app/InfoTopics.h"

#include <QStringList>

#include "text/StyleMarkup.h"

namespace {

QString joinLines(const QStringList& lines) {
    return lines.join(QChar(0x0D));
}

// One markup from its seven sections, each given as its entries (the first entry carries the
// section's name).
QString sections(const QList<QStringList>& parts) {
    QStringList joined;
    for (const QStringList& entries : parts)
        joined << entries.join(StyleMarkup::entrySeparator);
    return joined.join(StyleMarkup::sectionSeparator);
}

// The font, colour and alignment that every topic sets over its whole text.
QList<QStringList> withCommonTail(QList<QStringList> parts, int end) {
    const QString e = QString::number(end);
    parts << QStringList{QStringLiteral("Font0;<FVerdana>"), e + QStringLiteral(";</F>")}
          << QStringList{QStringLiteral("Colr0;<C0:0:0>"), e + QStringLiteral(";</C>")}
          << QStringList{QStringLiteral("Algn0;<A0>"), e + QStringLiteral(";</A>")};
    return parts;
}

struct Texts {
    const QString welcome = joinLines({
        QStringLiteral("Herzlich Willkommen!"),
        QString(),
        QStringLiteral("Zu Beginn gibt es hier kurz einige Infos zur Bedienung von chorallumiant. "
                       "Wenn Sie das erste Mal chorallumiant benutzen, soll dies ihnen Helfen, "
                       "schnell mit der Arbeit zu beginnen."),
        QString(),
        QStringLiteral(
            "chorallumiant funktioniert von der Grundidee praktisch genau so wie ihre \"normale\" "
            "Foliensammlung für Overheadfolien. Sie schreiben einmal ihre Folien und können diese "
            "dann später zur Präsentation einfach heraussuchen und anzeigen."),
        QString(),
        QStringLiteral(
            "Legen Sie also zuerst neue Folien an, danach beginnen Sie eine neue Präsentation und "
            "fügen dort ihre Folie hinzu - und schon kann es los gehen."),
        QStringLiteral("Dazu können Sie entweder die Buttons im Hauptfenster benutzen oder sie "
                       "wählen aus dem Menu die entsprechenden Befehle."),
        QString(),
        QStringLiteral("Später finden Sie diese Tips auch unter Hilfe->Tipps. Sie sollten auch die "
                       "Dokumentation lesen und die Datei \"Tastaturbefehle.pdf\" ansehen."),
    });

    const QString topic1 = joinLines({
        QStringLiteral("Folien erstellen einfach gemacht:"),
        QString(),
        QStringLiteral("Wenn Sie das erste Mal eine Folie selbst schreiben wollen, finden Sie hier "
                       "Tips, wie Sie am besten dabei vorgehen."),
        QString(),
        QStringLiteral("Geben Sie zunächst einen oder mehrere Titel ein, unter denen Sie das Lied "
                       "später anzeigen wollen."),
        QStringLiteral(
            "Danach können Sie Informationen zum Lied an sich eingeben, wie Quellen oder Autor."),
        QString(),
        QStringLiteral(
            "Nachdem Sie diese Informationen eingetragen haben, sind Sie bereit, die Strophen des "
            "Liedes einzugeben - wechseln Sie dazu zum Reiter \"Strophen\"."),
        QStringLiteral("Legen Sie nun die erste Strophe oder den Refrain an und geben Sie ein "
                       "Kürzel für diese an."),
        QString(),
        QStringLiteral("Zum Schluss geben Sie die Reihenfolge an, in der die Strophen angezeigt "
                       "werden sollen. Sie können die Strophen einzeln zu der Reihenfolge "
                       "hinzufügen, sie können aber auch die Automatik verwenden. Kennzeichnen Sie "
                       "den Refrain dazu mit \"Ref\" statt einer Nummer."),
    });

    const QString topic2 = joinLines({
        QStringLiteral("So gelingt die Show!"),
        QString(),
        QStringLiteral("Damit bei der Show alles gut läuft, finden Sie hier einige Tipps dazu:"),
        QString(),
        QStringLiteral("Nachdem Sie Folien hinzugefügt haben, können Sie diesen eine andere "
                       "Reihenfolge zuweisen als der Standard-Reihenfolge. Wählen Sie dazu die "
                       "Folie aus und aktivieren Sie den Punkt \"Reihenfolge\"."),
        QString(),
        QStringLiteral("Während der Show sollten Sie beachten, dass Sie mit den Pfeiltasten zur "
                       "nächsten Strophe kommen, mit der Tabulator-Taste direkt zum nächsten Lied "
                       "(mit Shift-Tab zum vorherigen)."),
        QString(),
        QStringLiteral("Aktivieren Sie die Punkte \"Maussteuerung\" und \"Automatisch zum nächsten "
                       "Lied wechseln\", wenn Sie sich wie in PowerPoint bewegen wollen."),
    });

    const QString topic3 = joinLines({
        QStringLiteral("Maussteuerung:"),
        QString(),
        QStringLiteral("Klicken:"),
        QStringLiteral(
            "Klicken mit der linken Maustaste bewirkt ein Springen zur nächsten Strophe."),
        QStringLiteral(
            "Klicken mit der rechten Maustaste bewirkt ein Springen zur letzten Strophe."),
    });

    const QString topic4 = joinLines({
        QStringLiteral("Automatisch zur nächsten Folie wechseln:"),
        QString(),
        QStringLiteral("Beim automatischen Wechseln wird nach der letzten Strophe eine leere Folie "
                       "angezeigt, danach wird zum nächsten Lied gewechselt."),
        QString(),
        QStringLiteral(
            "Aktivieren Sie diese Option, um eine Bedienung wie bei PowerPoint zu aktivieren."),
    });

    const QString topic5 = joinLines({
        QStringLiteral("Vorschau auf die nächste Strophe anzeigen:"),
        QString(),
        QStringLiteral(
            "Als Vorschau wird unterhalb der aktuellen Strophe die nächste Strophe eingeblendet."),
        QString(),
        QStringLiteral(
            "Sie können die Anzeige-Einstellungen ändern, indem Sie die Vorlage anpassen."),
    });

    const QString topic7 = joinLines({
        QStringLiteral("Vorlagen benutzen"),
        QString(),
        QStringLiteral("Wenn Sie Vorlagen benutzen, können Sie bequem die Standard-Einstellungen "
                       "für Folien festlegen."),
        QString(),
        QStringLiteral("Um Vorlagen für Präsentationen zu erstellen, erstellen Sie eine neue "
                       "Präsentation und wählen die Einstellungen nach Ihrem Geschmack. Speichern "
                       "Sie die Präsentation im Ordner \"Vorlagen\" ab. Der Ordner befindet sich "
                       "in dem Ordner, in dem sich auch dieses Programm befindet."),
        QString(),
        QStringLiteral("Wenn Sie nun eine neue Präsentation erstellen, können Sie im Dialog "
                       "\"Vorlage auswählen\" unter \"Eigene\" nun ihre Vorlage auswählen."),
        QStringLiteral("Soll diese Vorlage automatisch für neue Präsentationen verwendet werden, "
                       "aktivieren Sie die Einstellung \"Diese Auswahl als Standard merken\"."),
        QString(),
        QStringLiteral("Möchten Sie das automatische Laden der Standard-Vorlage abschalten, öffnen "
                       "Sie die Voreinstellungen (Menu: \"Bearbeiten\"->\"Voreinstellungen\"), und "
                       "deaktivieren dort unter \"Präsentationen\" die Einstellung "
                       "\"Vorlagenauswahl bei neuen Präsentationen nicht zeigen\"."),
        QString(),
    });

    const QString topic8 = joinLines({
        QStringLiteral("Tastaturkürzel während der Show"),
        QString(),
        QStringLiteral("Sie können während einer Show mit verschiedenen Tastaturkürzeln arbeiten, "
                       "um einfacher zu navigieren oder die Show zu bearbeiten.  "),
        QString(),
        QStringLiteral("Folgende Tasten sind mit Aktionen belegt:"),
        QStringLiteral("Tabulator: Zum nächsten ShowItem wechseln"),
        QStringLiteral("Shift-Tabulator: Zum vorherigen ShowItem wechseln"),
        QStringLiteral("Pfeil rechts, links: Innerhalb eines ShowItems (Strophen etc) navigieren"),
        QString(),
        QStringLiteral("L: Liste der ShowItems (schnelles wechseln)"),
        QStringLiteral("S: Liste der Strophen eines ShowItems (wechseln, Reihenfolge ändern)"),
        QStringLiteral("F: Zu einer verknüpften Folie wechseln"),
        QStringLiteral(
            "Umschalt-F: Direkt zu der ersten verknüpften Folie wechseln (Umschalt = Shift)"),
        QStringLiteral("E: Lied in Show einfügen"),
        QString(),
        QStringLiteral("B: Bildschirm schwarz schalten (black)"),
        QStringLiteral("W: Bildschirm weiss schalten"),
        QStringLiteral("I: Inhalt ausblenden"),
        QStringLiteral("V: Vorschau ein / ausblenden"),
        QString(),
        QStringLiteral("Esc: Show beenden"),
        QString(),
        QStringLiteral("Shift: Gedrückt halten, um den Mauszeiger zu zeigen"),
    });
};

const Texts& texts() {
    static const Texts t;
    return t;
}

QString welcomeMarkupText() {
    return sections(withCommonTail({{"Bold"},
                                    {"Ital0;20"},
                                    {"Ulin"},
                                    {"FSiz0;<S20>", "21;</S>", "21;<S14>", "22;</S>", "22;<S16>",
                                     "202;</S>", "202;<S14>", "850;</S>"}},
                                   850));
}

QList<InfoTopic> makeTopics() {
    const Texts& t = texts();
    QList<InfoTopic> list;
    list << InfoTopic{"0", "Allgemein", "Erste Informationen", t.welcome, welcomeMarkupText()};
    list << InfoTopic{"1", "Folien", "Folien erstellen", t.topic1,
                      sections(withCommonTail({{"Bold"},
                                               {"Ital0;33"},
                                               {"Ulin"},
                                               {"FSiz0;<S20>", "34;</S>", "34;<S14>", "35;</S>",
                                                "35;<S16>", "150;</S>", "150;<S14>", "839;</S>"}},
                                              839))};
    list << InfoTopic{"2", "Show", "Show erstellen und anzeigen", t.topic2,
                      sections(withCommonTail({{"Bold"},
                                               {"Ital0;20"},
                                               {"Ulin"},
                                               {"FSiz0;<S20>", "21;</S>", "21;<S16>", "93;</S>",
                                                "93;<S12>", "94;</S>", "94;<S14>", "611;</S>"}},
                                              611))};
    list << InfoTopic{
        "8", "Show", "Tastenkürzel während der Show", t.topic8,
        sections(withCommonTail(
            {{"Bold208;218;250;267;300;320;374;376;418;421;487;490;526;538;605;608;631;633;670;"
              "673;699;701;720;722;750;754;769;775"},
             {"Ital0;31"},
             {"Ulin377;378;431;432;511;512;571;572;621;622;663;664;684;685"},
             {"FSiz0;<S24>", "31;</S>", "31;<S12>", "33;</S>", "33;<S16>", "162;</S>", "162;<S12>",
              "165;</S>", "165;<S16>", "207;</S>", "207;<S14>", "832;</S>"}},
            832))};
    list << InfoTopic{"3", "Show", "Informationen zur Maussteuerung", t.topic3,
                      sections(withCommonTail({{"Bold16;24"},
                                               {"Ital0;14"},
                                               {"Ulin"},
                                               {"FSiz0;<S20>", "15;</S>", "15;<S12>", "16;</S>",
                                                "16;<S14>", "178;</S>"}},
                                              178))};
    list << InfoTopic{"4", "Show", "Informationen zum automatischen Wechseln", t.topic4,
                      sections(withCommonTail({{"Bold"},
                                               {"Ital0;40"},
                                               {"Ulin"},
                                               {"FSiz0;<S18>", "40;</S>", "40;<S20>", "41;</S>",
                                                "41;<S12>", "42;</S>", "42;<S14>", "254;</S>"}},
                                              254))};
    list << InfoTopic{"5", "Show", "Informationen zum Anzeigen der nächsten Strophe als Vorschau",
                      t.topic5,
                      sections(withCommonTail({{"Bold"},
                                               {"Ital0;42"},
                                               {"Ulin"},
                                               {"FSiz0;<S18>", "42;</S>", "42;<S12>", "44;</S>",
                                                "44;<S14>", "210;</S>"}},
                                              210))};
    list << InfoTopic{
        "7", "Allgemein", "Vorlagen", t.topic7,
        sections(withCommonTail({{"Bold"},
                                 {"Ital0;17"},
                                 {"Ulin"},
                                 {"FSiz0;<S24>", "17;</S>", "17;<S12>", "19;</S>", "19;<S16>",
                                  "113;</S>", "113;<S12>", "114;</S>", "114;<S14>", "939;</S>"}},
                                939))};
    return list;
}

} // namespace

namespace InfoTopics {

const QList<InfoTopic>& all() {
    static const QList<InfoTopic> topics = makeTopics();
    return topics;
}

const InfoTopic* find(const QString& nr) {
    for (const InfoTopic& t : all())
        if (t.nr == nr)
            return &t;
    return nullptr;
}

const QString& welcomeText() {
    return texts().welcome;
}

const QString& welcomeMarkup() {
    static const QString markup = welcomeMarkupText();
    return markup;
}

} // namespace InfoTopics
