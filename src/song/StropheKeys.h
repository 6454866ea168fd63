#pragma once
// The keys of a song's strophes: the number a key or an order row begins with, and the key a
// new strophe gets. The song editor and the SongSelect import give new strophes their keys by
// the same rule.

#include <QSet>
#include <QString>
#include <QStringList>

namespace StropheKeys {

// The whole number an order row or a key begins with (blanks before it skipped); 0 when it
// begins with none.
int leadingNumber(const QString& text);

// The key a new strophe gets when none or a taken one is asked for: one above the greatest
// number the keys begin with (at least 0), further up while that number is a key already.
QString automaticKey(const QStringList& keys);
// `wanted` when it is not empty and no key equals it (letter case ignored), else automaticKey.
QString keyForNewStrophe(const QStringList& keys, const QString& wanted);
// keyForNewStrophe for many strophes appended one after another, each key counting as taken
// for the next: the same keys in time linear in the number of strophes.
class NewStropheKeys {
public:
    explicit NewStropheKeys(const QStringList& keys);
    // The key the next appended strophe gets; it is taken from then on.
    QString next(const QString& wanted);

private:
    bool has(const QString& key) const;
    QSet<QString> folded_;
    long long greatest_ = 0;
};
// The keys after the list was rebuilt: an empty key becomes the strophe's index as text unless
// another strophe has that key; then the automatic key. No two strophes end with one key when
// none had it before.
QStringList keysForRebuild(const QStringList& keys);

} // namespace StropheKeys
