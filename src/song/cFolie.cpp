/*
 * Sets up a new song's starting state and answers questions about its names, texts, books,
 * categories and strophe keys. Book and category methods hand the song's lists to BookRows. The
 * const methods leave the song unchanged, while getSortBucheintrag may lengthen the book table and
 * setid replaces the id.
 */
#include "song/cFolie.h"

#include <QDateTime>
#include <QFileInfo>
#include <cmath>

#include "platform/TickClock.h"
#include "shell/AppState.h"
#include "song/SongIds.h"

namespace {
// Stands between joined texts so that ordinary search words cannot match across the end of one
// text and the start of the next.
const QChar unitSeparator(31);
} // namespace

cFolie::cFolie() {
    buchhinweis.append(BuchhinweisRow{});
    auto standard = std::make_shared<cReihenfolgeFolie>();
    standard->name = QStringLiteral("Standard");
    rf.append(standard);
}

QString cFolie::gibName() const {
    // Without titles the file name is returned as it is, and versionsinfo is not added.
    if (titel.isEmpty())
        return file.isEmpty() ? QString() : QFileInfo(file).fileName();
    QString name = titel.join(QStringLiteral(" / "));
    if (!versionsinfo.isEmpty())
        name += QStringLiteral(" (") + versionsinfo + u')';
    return name;
}

QString cFolie::gibName(bool all) const {
    if (titel.isEmpty())
        return file.isEmpty() ? QString() : QFileInfo(file).fileName();
    return all ? titel.join(QStringLiteral(" / ")) : titel.first();
}

QString cFolie::gibText() const {
    QStringList texts;
    // Null strophes are skipped, so a text's position in the result can differ from its strophe's
    // index.
    for (const cStrophePtr& s : strophen)
        if (s)
            texts.append(s->text);
    return texts.join(unitSeparator);
}

QString cFolie::gibGanzenText() const {
    QString all;
    for (const QString& t : titel)
        all += t + unitSeparator;
    for (const cStrophePtr& s : strophen)
        if (s)
            all += s->text + unitSeparator;
    all += Copyright + unitSeparator + gibbuchhinweis(0);
    return all;
}

QString cFolie::gibBucheintrag(qint32 row) const {
    if (row < 0 || row >= buchhinweis.size())
        return {};
    return BookRows::entry(buchhinweis[row]);
}

QString cFolie::gibbuchhinweis(qint32 mode) const {
    return BookRows::entries(buchhinweis, mode == 1 ? 1 : -1);
}

QString cFolie::getSortBucheintrag(qint32 row) {
    return BookRows::growToSortKey(buchhinweis, row);
}

QList<std::pair<QString, QString>> cFolie::buchhinweisListRows() const {
    return BookRows::listRows(buchhinweis);
}

bool cFolie::istInBuch(const QString& book) const {
    return BookRows::inBook(buchhinweis, book);
}

bool cFolie::istInKategorie(const QString& category) const {
    return BookRows::inCategory(kategorien, category);
}

void cFolie::Kategorie_Aktua() const {
    BookRows::registerCategories(kategorien);
}

qint32 cFolie::gibAnzahlFolien() const {
    // Counts the entries of the song's own order, not its strophes; a missing or null first order
    // gives 0.
    return rf.isEmpty() || !rf.first() ? 0 : qint32(rf.first()->item.size());
}

QString cFolie::getStrophenKey(qint32 index) const {
    if (index < 0 || index >= strophen.size() || !strophen[index])
        return {};
    return strophen[index]->key;
}

void cFolie::setid() {
    // With the stamp "2009.3.7.9.5.12" and tick count 123456 the id is "2009.3.7.9.5.12.3456",
    // unless that one was already issued.
    id = SongIds::uniqueId(SongIds::stamp(QDateTime::currentDateTime()),
                           SongIds::tickSuffix(TickClock::ticks()));
}
