#include "song/cFolie.h"

#include <QDateTime>
#include <QFileInfo>
#include <cmath>

#include "platform/TickClock.h"
#include "shell/AppState.h"
#include "song/SongIds.h"

const QString cFolie::keinBuch = QStringLiteral("** Kein Buch **");

namespace {
const QChar unitSeparator(31);
} // namespace

cFolie::cFolie() {
    buchhinweis.append(BuchhinweisRow{});
    auto standard = std::make_shared<cReihenfolgeFolie>();
    standard->name = QStringLiteral("Standard");
    rf.append(standard);
}

QString cFolie::gibName() const {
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
    const BuchhinweisRow& r = buchhinweis[row];
    return r.nummer.isEmpty() ? r.name : r.name + QStringLiteral(" Nr. ") + r.nummer;
}

QString cFolie::gibbuchhinweis(qint32 mode) const {
    if (buchhinweis.isEmpty())
        return {};
    const qsizetype last = mode == 1 ? 0 : buchhinweis.size() - 1;
    QString text;
    for (qsizetype row = 0; row <= last; ++row)
        text += gibBucheintrag(qint32(row)) + QStringLiteral(" / ");
    text.chop(3);
    return text;
}

QString cFolie::getSortBucheintrag(qint32 row) {
    Q_ASSERT(row >= 0);
    if (row < 0)
        return {};
    while (buchhinweis.size() < qsizetype(row) + 1)
        buchhinweis.append(BuchhinweisRow{});
    const BuchhinweisRow& r = buchhinweis[row];
    QString key = r.name;
    if (!r.nummer.isEmpty()) {
        const double number = std::trunc(Constant::val(r.nummer));
        const qint32 whole = std::fabs(number) < 2147483647.0 ? qint32(number) : 0;
        key += QStringLiteral(" Nr.") + Constant::formatSortNumber(whole, 4);
    }
    return key;
}

QList<std::pair<QString, QString>> cFolie::buchhinweisListRows() const {
    QList<std::pair<QString, QString>> rows;
    for (const BuchhinweisRow& r : buchhinweis) {
        if (r.name.isEmpty() && r.nummer.isEmpty())
            rows.append({keinBuch, QString()});
        else
            rows.append({r.name, r.nummer});
    }
    if (rows.isEmpty())
        rows.append({keinBuch, QString()});
    return rows;
}

bool cFolie::istInBuch(const QString& book) const {
    for (const BuchhinweisRow& r : buchhinweis)
        if (r.name.compare(book, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool cFolie::istInKategorie(const QString& category) const {
    for (const QString& k : kategorien)
        if (k.compare(category, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void cFolie::Kategorie_Aktua() const {
    for (const QString& k : kategorien)
        App().kategorieappend(k, 1);
}

qint32 cFolie::gibAnzahlFolien() const {
    return rf.isEmpty() || !rf.first() ? 0 : qint32(rf.first()->item.size());
}

QString cFolie::getStrophenKey(qint32 index) const {
    if (index < 0 || index >= strophen.size() || !strophen[index])
        return {};
    return strophen[index]->key;
}

void cFolie::setid() {
    id = SongIds::uniqueId(SongIds::stamp(QDateTime::currentDateTime()),
                           SongIds::tickSuffix(TickClock::ticks()));
}
