#pragma once

#include "core/prompter.h"

#include <QList>
#include <memory>

namespace morvena {

class TFSDM;

// Holds back the boxes of notices (information, warnings, errors) for a
// scope that keeps the database locked, and shows them in order when it
// ends: on SQLite a box read inside a write transaction keeps every other
// workstation waiting. Status lines, progress and questions pass at once,
// so the scope must ask its questions before it starts.
class HeldNotices {
public:
    explicit HeldNotices(TFSDM& sdm);
    ~HeldNotices();
    HeldNotices(const HeldNotices&) = delete;
    HeldNotices& operator=(const HeldNotices&) = delete;
    // Forgets what was held (an attempt that runs again says it again).
    void discard();

private:
    class Holder;
    TFSDM& sdm_;
    Prompter* shown_;
    std::unique_ptr<Holder> holder_;
};

}  // namespace morvena
