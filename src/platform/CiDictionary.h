#pragma once
// A dictionary with text keys that compares them without regard to letter case, keeps its
// entries in insertion order and remembers each key as first spelt. The library's song,
// book, category and language dictionaries are of this kind: "Ref" and "REF" are one key.

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// A number no dictionary change was stamped with before (see CiDictionary::revision).
inline quint64 nextDictionaryStamp() {
    static quint64 last = 0;
    return ++last;
}

template <typename V> class CiDictionary {
public:
    struct Entry {
        QString key;
        V value;
    };

    qsizetype count() const { return entries_.size(); }
    bool isEmpty() const { return entries_.isEmpty(); }
    bool hasKey(const QString& key) const { return index_.contains(fold(key)); }

    // Changes whenever a key or a value is set, taken out or handed out for writing: two
    // reads with the same revision saw the same entries. A copy has the revision of what it
    // copies; no other dictionary has it.
    quint64 revision() const { return revision_; }

    // Sets the value; a key that exists keeps its first spelling and its place.
    void insert(const QString& key, V value) {
        revision_ = nextDictionaryStamp();
        const QString k = fold(key);
        auto it = index_.constFind(k);
        if (it != index_.constEnd()) {
            entries_[*it].value = std::move(value);
            return;
        }
        index_.insert(k, entries_.size());
        entries_.append(Entry{key, std::move(value)});
    }

    V value(const QString& key, const V& fallback = V()) const {
        auto it = index_.constFind(fold(key));
        return it == index_.constEnd() ? fallback : entries_[*it].value;
    }

    V* find(const QString& key) {
        auto it = index_.constFind(fold(key));
        if (it != index_.constEnd())
            revision_ = nextDictionaryStamp();
        return it == index_.constEnd() ? nullptr : &entries_[*it].value;
    }
    const V* find(const QString& key) const {
        auto it = index_.constFind(fold(key));
        return it == index_.constEnd() ? nullptr : &entries_[*it].value;
    }

    // The key as stored (its first spelling), or an empty text.
    QString storedKey(const QString& key) const {
        auto it = index_.constFind(fold(key));
        return it == index_.constEnd() ? QString() : entries_[*it].key;
    }

    bool remove(const QString& key) {
        auto it = index_.find(fold(key));
        if (it == index_.end())
            return false;
        revision_ = nextDictionaryStamp();
        const qsizetype at = *it;
        index_.erase(it);
        entries_.removeAt(at);
        for (auto& i : index_)
            if (i > at)
                --i;
        return true;
    }

    template <typename Pred> qsizetype removeIf(Pred pred) {
        qsizetype removed = 0;
        for (qsizetype i = entries_.size() - 1; i >= 0; --i)
            if (pred(entries_[i].key, entries_[i].value)) {
                entries_.removeAt(i);
                ++removed;
            }
        if (removed) {
            revision_ = nextDictionaryStamp();
            reindex();
        }
        return removed;
    }

    void clear() {
        revision_ = nextDictionaryStamp();
        entries_.clear();
        index_.clear();
    }

    QStringList keys() const {
        QStringList out;
        out.reserve(entries_.size());
        for (const auto& e : entries_)
            out.append(e.key);
        return out;
    }
    QList<V> values() const {
        QList<V> out;
        out.reserve(entries_.size());
        for (const auto& e : entries_)
            out.append(e.value);
        return out;
    }

    const QList<Entry>& entries() const { return entries_; }
    auto begin() const { return entries_.cbegin(); }
    auto end() const { return entries_.cend(); }

    static QString fold(const QString& key) { return key.toCaseFolded(); }

private:
    void reindex() {
        index_.clear();
        for (qsizetype i = 0; i < entries_.size(); ++i)
            index_.insert(fold(entries_[i].key), i);
    }

    QList<Entry> entries_;
    QHash<QString, qsizetype> index_;
    quint64 revision_ = nextDictionaryStamp();
};
