/*
 * Forwards form opening and layout printing to optional hooks held by the TFSDM, so core code can
 * ask for them without a user interface. Each call answers false, 0 or nothing when its hook is
 * unset.
 */
#include "core/formseams.h"

#include "core/tfsdm.h"

namespace morvena {

// The dataset name is matched without regard to case, and the first match wins. Null when no
// dataset has the name.
const PrintDataset* PrintRequest::dataset(const QString& name) const
{
    for (const PrintDataset& d : datasets)
        if (d.name.compare(name, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

bool formAvailable(TFSDM& sdm, const QString& className)
{
    const auto& has = sdm.hooks().formRegistered;
    return has && has(className);
}

int openForm(TFSDM& sdm, const FormRequest& request)
{
    const auto& open = sdm.hooks().openForm;
    return open ? open(request) : 0;
}

bool printAvailable(TFSDM& sdm) { return bool(sdm.hooks().print); }

void printLayout(TFSDM& sdm, const PrintRequest& request)
{
    if (const auto& print = sdm.hooks().print)
        print(request);
}

}  // namespace morvena
