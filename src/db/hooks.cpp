/*
 * Fills three of the data module's hooks with schema code: new desktop databases get ensureLayout,
 * and the view and trace steps go through SchemaSteps.
 */
#include "db/hooks.h"

#include "core/tfsdm.h"
#include "db/layout.h"
#include "db/schemasteps.h"

namespace morvena::db {

void installSchemaHooks(TFSDM& sdm)
{
    TFSDM::Hooks& h = sdm.hooks();
    h.createDesktopDatabase = [](TFSDM& m) { ensureLayout(m.DB()); };
    h.ensureLogView = [](TFSDM& m) { SchemaSteps(m).EnsureView(QStringLiteral("2"), QStringLiteral("LOGLISTESI")); };
    h.accessTraceStep = [](TFSDM& m) { SchemaSteps(m).AccessTraceStep(); };
}

}  // namespace morvena::db
