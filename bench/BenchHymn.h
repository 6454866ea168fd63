#pragma once
// The song the drawing benchmarks show: six strophes of six lines as a hymn has them, sung in
// order, with two titles, a copyright line and two song-book entries. With `longFirst` the
// first strophe has fourteen lines, too many for a 1920 × 1080 content box at its size.

#include <QStringList>

#include "song/cFolie.h"

inline cFoliePtr benchHymn(bool longFirst = false) {
    const QStringList lines = {
        QStringLiteral("Großer Gott, wir loben dich,"),
        QStringLiteral("Herr, wir preisen deine Stärke;"),
        QStringLiteral("vor dir neigt die Erde sich"),
        QStringLiteral("und bewundert deine Werke."),
        QStringLiteral("Wie du warst vor aller Zeit,"),
        QStringLiteral("so bleibst du in Ewigkeit."),
        QStringLiteral("Alles, was dich preisen kann, Cherubim und Seraphinen,")};
    auto song = std::make_shared<cFolie>();
    song->titel = {QStringLiteral("Großer Gott, wir loben dich"), QStringLiteral("Te Deum")};
    song->Copyright = QStringLiteral("Text: Ignaz Franz 1771, Melodie: Wien 1776");
    song->buchhinweis = {{QStringLiteral("Gotteslob"), QStringLiteral("380"), {}},
                         {QStringLiteral("EG"), QStringLiteral("331"), {}}};
    song->rf[0]->item.clear();
    for (int s = 0; s < 6; ++s) {
        QStringList text;
        const int count = longFirst && s == 0 ? 14 : 6;
        for (int i = 0; i < count; ++i)
            text.append(lines[(s + i) % lines.size()]);
        auto strophe = std::make_shared<cStrophe>();
        strophe->key = QString::number(s + 1);
        strophe->text = text.join(u'\n');
        song->strophen.append(strophe);
        song->rf[0]->item.append(QString::number(s));
    }
    return song;
}
