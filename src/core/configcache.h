#pragma once

#include <QHash>
#include <QString>

namespace morvena {

// In-memory copy of configuration values, keyed by section + " " + key.
class ConfigCache {
public:
    static QString keyOf(const QString& section, const QString& key) { return section + u' ' + key; }
    bool lookup(const QString& k, QString& value) const
    {
        auto it = map_.constFind(k);
        if (it == map_.constEnd())
            return false;
        value = *it;
        return true;
    }
    // Adds only when not present yet.
    void add(const QString& k, const QString& value)
    {
        if (!map_.contains(k))
            map_.insert(k, value);
    }
    void remove(const QString& k) { map_.remove(k); }
    void clear() { map_.clear(); }
    int size() const { return int(map_.size()); }

private:
    QHash<QString, QString> map_;
};

}  // namespace morvena
