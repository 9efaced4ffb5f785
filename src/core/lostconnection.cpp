/*
 * Turns a failed batch row into the next step. Errors other than a lost SQL connection let the
 * batch continue. A lost connection gets one reconnect per row that went through.
 */
#include "core/lostconnection.h"

#include "core/sqlerror.h"
#include "core/tfsdm.h"

namespace morvena {

LostConnection::Next LostConnection::after(const UserError& e)
{
    const auto* se = dynamic_cast<const SqlError*>(&e);
    if (!se || !se->connectionLost())
        return NextRow;
    if (reconnected_)
        return StopBatch;
    // The flag is set before trying, so a failed reconnect still uses up the one attempt.
    reconnected_ = true;
    try {
        sdm_.DB().close();
        if (!sdm_.ConnectDatabase())
            return StopBatch;
    } catch (const UserError&) {
        return StopBatch;
    }
    return RetryRow;
}

QString LostConnection::stopMessage(const UserError& e, int done, int untouched)
{
    return QStringLiteral("Veritabanı bağlantısı koptu; işlem durduruldu. %1 kayıt işlendi, kalan %2 kayda dokunulmadı. (%3)")
        .arg(done)
        .arg(untouched)
        .arg(e.message());
}

}  // namespace morvena
