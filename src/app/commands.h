#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <vector>

namespace morvena {

// The commands of the menu and the tool bar, by id. Each area registers
// what it has built; an id nobody handles stays disabled in the menu.
// Ids of a kind carry their argument after a colon: "form:TFPSicil",
// "list:PDEPARTMAN", "report:HRFL.RPR".
class CommandRegistry {
public:
    using Handler = std::function<void()>;
    // `condition` is the extra condition a form command opens with.
    using KindHandler = std::function<void(const QString& argument, const QString& condition)>;
    using KindAvailable = std::function<bool(const QString& argument)>;

    // A command; `available` (when given) decides at each look whether it
    // can run, for commands that lead to a form of another area.
    void add(const QString& id, Handler run, std::function<bool()> available = {});
    // Handles the ids "<kind>:<argument>" for which `available` says yes.
    void addKind(const QString& kind, KindAvailable available, KindHandler run);

    bool available(const QString& id) const;
    // Runs a command; false when nobody handles it. A handled id that is not
    // available now (its target is not built) goes to the missing-target
    // notice instead and counts as run, so no answer ends in silence.
    bool run(const QString& id, const QString& condition = {}) const;
    void setMissingTarget(std::function<void(const QString& id)> tell) { missingTarget_ = std::move(tell); }

private:
    struct Kind {
        KindAvailable available;
        KindHandler run;
    };
    struct Command {
        Handler run;
        std::function<bool()> available;
    };
    bool handles(const QString& id) const;

    QHash<QString, Command> commands_;
    QHash<QString, Kind> kinds_;
    std::function<void(const QString& id)> missingTarget_;
};

}  // namespace morvena
