#pragma once
// The help topics of the tips window and the welcome text of the first start: each a text
// whose lines are joined by CR and its style markup (format: text/StyleMarkup.h). The song
// editor and the show preparation window show topics "1" and "2" as well.

#include <QList>
#include <QString>

struct InfoTopic {
    QString nr;     // the topic's key
    QString gebiet; // "Allgemein", "Folien", "Show"
    QString inhalt; // the caption in the topic list
    QString text;
    QString markup;
};

namespace InfoTopics {

// The topics in the order of the tips window's list.
const QList<InfoTopic>& all();
// The topic with this key, or nullptr for a key that names none.
const InfoTopic* find(const QString& nr);

// The welcome text of the first start and its markup (the same as topic "0").
const QString& welcomeText();
const QString& welcomeMarkup();

} // namespace InfoTopics
