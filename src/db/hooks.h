#pragma once

namespace morvena {
class TFSDM;
}

namespace morvena::db {

// Plugs the schema operations into the shared data module (new desktop
// database files get the whole layout).
void installSchemaHooks(TFSDM& sdm);

}  // namespace morvena::db
