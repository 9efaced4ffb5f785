#pragma once

#include <QString>

namespace morvena {

class TFSDM;
class UserError;

// How a batch meets a lost connection: the row is tried once more after one
// reconnect; when the connection stays lost the batch stops, rather than
// failing every remaining row. A row that fails for its own reasons lets
// the batch go on.
class LostConnection {
public:
    enum Next { NextRow, RetryRow, StopBatch };
    explicit LostConnection(TFSDM& sdm) : sdm_(sdm) {}
    Next after(const UserError& e);
    // A row went through: the next loss gets its own reconnect.
    void rowDone() { reconnected_ = false; }
    // "Veritabanı bağlantısı koptu; ... " with what was done and what was not touched.
    static QString stopMessage(const UserError& e, int done, int untouched);

private:
    TFSDM& sdm_;
    bool reconnected_ = false;
};

}  // namespace morvena
