#pragma once
// Values kept by key within a byte budget: a find makes its entry the most recently used, an
// insert drops the least recently used entries while the budget is exceeded (never the one
// just inserted). The caller tells what a value weighs.

#include <QHash>
#include <QtGlobal>
#include <list>
#include <utility>

template <typename Key, typename Value> class BudgetCache {
public:
    using Weigh = qint64 (*)(const Value&);

    BudgetCache(qint64 budgetBytes, Weigh weigh) : budget_(budgetBytes), weigh_(weigh) {}

    // The kept value, or null; valid until the next insert or clear.
    const Value* find(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end())
            return nullptr;
        entries_.splice(entries_.begin(), entries_, it.value());
        return &entries_.front().second;
    }
    const Value& insert(const Key& key, Value value) {
        bytes_ += weigh_(value);
        entries_.emplace_front(key, std::move(value));
        index_.insert(key, entries_.begin());
        while (bytes_ > budget_ && entries_.size() > 1) {
            bytes_ -= weigh_(entries_.back().second);
            index_.remove(entries_.back().first);
            entries_.pop_back();
        }
        return entries_.front().second;
    }
    void clear() {
        entries_.clear();
        index_.clear();
        bytes_ = 0;
    }
    qsizetype size() const { return qsizetype(entries_.size()); }
    qint64 bytes() const { return bytes_; }

private:
    // Most recently used first.
    std::list<std::pair<Key, Value>> entries_;
    QHash<Key, typename std::list<std::pair<Key, Value>>::iterator> index_;
    qint64 bytes_ = 0;
    qint64 budget_;
    Weigh weigh_;
};
