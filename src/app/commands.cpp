/*
 * Looks up menu and tool bar ids, first as exact commands and then as "kind:argument" pairs, and
 * runs them or reports them.
 */
#include "app/commands.h"

namespace morvena {

void CommandRegistry::add(const QString& id, Handler run, std::function<bool()> available)
{
    commands_.insert(id, {std::move(run), std::move(available)});
}

void CommandRegistry::addKind(const QString& kind, KindAvailable available, KindHandler run)
{
    kinds_.insert(kind, {std::move(available), std::move(run)});
}

// An exact command wins over a kind, and one added without a predicate is always available.
// Otherwise the id splits at its first colon, so "list:A:B" asks kind "list" about "A:B"; an id
// without a colon is never available.
bool CommandRegistry::available(const QString& id) const
{
    if (const auto c = commands_.constFind(id); c != commands_.constEnd())
        return !c->available || c->available();
    const int colon = id.indexOf(u':');
    if (colon < 0)
        return false;
    const auto k = kinds_.constFind(id.left(colon));
    return k != kinds_.constEnd() && k->available(id.mid(colon + 1));
}

bool CommandRegistry::handles(const QString& id) const
{
    return commands_.contains(id) || (id.contains(u':') && kinds_.contains(id.section(u':', 0, 0)));
}

bool CommandRegistry::run(const QString& id, const QString& condition) const
{
    if (!available(id)) {
        if (!handles(id) || !missingTarget_)
            return false;
        missingTarget_(id);
        return true;
    }
    if (const auto c = commands_.constFind(id); c != commands_.constEnd()) {
        c->run();
        return true;
    }
    const int colon = id.indexOf(u':');
    // available() has already found this kind, so value() never yields an empty entry here.
    kinds_.value(id.left(colon)).run(id.mid(colon + 1), condition);
    return true;
}

}  // namespace morvena
