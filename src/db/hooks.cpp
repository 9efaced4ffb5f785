#include "db/hooks.h"

#include "core/tfsdm.h"
#include "db/schemabuild.h"

namespace morvena::db {

void installSchemaHooks(TFSDM& sdm)
{
    sdm.hooks().createDesktopDatabase = [](TFSDM& m) { createMissingTables(m.DB()); };
}

}  // namespace morvena::db
