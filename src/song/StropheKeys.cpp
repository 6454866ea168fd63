/*
 * Picks strophe keys by taking the greatest number the existing keys begin with and counting up to
 * a free one. The free functions scan the whole list on each call, while NewStropheKeys carries a
 * set of case-folded keys and the greatest number from call to call.
 */
#include "song/StropheKeys.h"

#include <algorithm>
#include <climits>

namespace StropheKeys {

int leadingNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    while (i < text.size() && text[i].isDigit())
        ++i;
    bool ok = false;
    const long long n = text.mid(start, i - start).toLongLong(&ok);
    // A text without digits, a lone sign or a number too long for long long fails to convert and
    // counts as 0.
    if (!ok)
        return 0;
    return int(std::clamp<long long>(n, INT_MIN, INT_MAX));
}

namespace {
bool hasKey(const QStringList& keys, const QString& key, qsizetype skip = -1) {
    for (qsizetype i = 0; i < keys.size(); ++i)
        if (i != skip && QString::compare(keys[i], key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
} // namespace

QString automaticKey(const QStringList& keys) {
    // Starting at 0 keeps negative keys from lowering the result: "-3" alone gives "1", and "2"
    // with "7a" gives "8". long long leaves room to count past INT_MAX, where leadingNumber
    // clamps.
    long long m = 0;
    for (const QString& key : keys)
        m = std::max<long long>(m, leadingNumber(key));
    do
        ++m;
    while (hasKey(keys, QString::number(m)));
    return QString::number(m);
}

QString keyForNewStrophe(const QStringList& keys, const QString& wanted) {
    if (wanted.isEmpty() || hasKey(keys, wanted))
        return automaticKey(keys);
    return wanted;
}

NewStropheKeys::NewStropheKeys(const QStringList& keys) {
    for (const QString& key : keys) {
        folded_.insert(key.toCaseFolded());
        greatest_ = std::max<long long>(greatest_, leadingNumber(key));
    }
}

bool NewStropheKeys::has(const QString& key) const {
    return folded_.contains(key.toCaseFolded());
}

QString NewStropheKeys::next(const QString& wanted) {
    QString key = wanted;
    if (wanted.isEmpty() || has(wanted)) {
        long long m = greatest_;
        do
            ++m;
        while (has(QString::number(m)));
        key = QString::number(m);
    }
    folded_.insert(key.toCaseFolded());
    // A wanted key raises the maximum as well: after "12b" the next automatic key is at least 13.
    greatest_ = std::max<long long>(greatest_, leadingNumber(key));
    return key;
}

QStringList keysForRebuild(const QStringList& keys) {
    QStringList out = keys;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (!out[i].isEmpty())
            continue;
        const QString index = QString::number(i);
        // The check runs on the partly filled list, so keys given earlier in this loop count as
        // taken. For "1" followed by an empty key, index 1 is taken and the automatic key "2" is
        // used.
        out[i] = hasKey(out, index, i) ? automaticKey(out) : index;
    }
    return out;
}

} // namespace StropheKeys
