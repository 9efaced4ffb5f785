/*
 * Runs work and returns true when it finishes. A UserError is shown through ShowError and a
 * SilentAbort ends quietly; both give false.
 */
#include "core/reported.h"

#include "core/sqlerror.h"
#include "core/tfsdm.h"

namespace morvena {

bool RunReported(TFSDM& sdm, const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const SilentAbort&) {
    } catch (const UserError& e) {
        sdm.ShowError(e.message());
    }
    return false;
}

}  // namespace morvena
