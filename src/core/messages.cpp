/*
 * Reads and writes the MESAJ table for messages between users: counting and listing a recipient's
 * unread rows, inserting rows with the session user as sender, and flagging rows as read.
 */
#include "core/messages.h"

#include "core/sqlerror.h"
#include "core/tfsdm.h"

#include <QDateTime>

namespace morvena {

namespace {

// The read flag is the only literal here; the four marks take date, text, sender and recipient in
// this order.
const QString kInsert = QStringLiteral("INSERT INTO MESAJ (TARIH, OKUNDU, MESAJ, GONDEREN, ALAN) VALUES (?, 0, ?, ?, ?)");

}  // namespace

int UnreadMessageCount(TFSDM& sdm, const QString& userCode)
{
    return sdm.DB()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM MESAJ WHERE ALAN = ? AND OKUNDU = 0"), {userCode})
        .toInt();
}

BoundCondition MessageListCondition(const QString& userCode, bool showRead)
{
    // Both conditions have exactly one mark, so params is the same user code either way.
    return {showRead ? QStringLiteral("ALAN = ?") : QStringLiteral("ALAN = ? AND OKUNDU=0"), {userCode}};
}

void SendMessage(TFSDM& sdm, const QString& recipient, const QString& text)
{
    if (recipient.trimmed().isEmpty())
        throw UserError(QStringLiteral("Lütfen Mesajı ALacak Olanın Adını Giriniz."));
    // Only the emptiness check trims the recipient; the code is stored as given.
    sdm.DB().exec(kInsert, {QDateTime::currentDateTime(), text.trimmed(), sdm.session().CurrentUserCode, recipient});
}

int SendToEverybody(TFSDM& sdm, const QString& text)
{
    Database& db = sdm.DB();
    const QDateTime now = QDateTime::currentDateTime();
    const QString body = text.trimmed();
    const QString sender = sdm.session().CurrentUserCode;
    Transaction t(db);
    // The users are read inside the transaction. The returned count therefore equals the inserts
    // made, and commit runs only after every insert succeeded.
    const ResultSet users = db.query(QStringLiteral("SELECT KODU FROM [USER] ORDER BY KODU"));
    for (int r = 0; r < users.rowCount(); ++r)
        db.exec(kInsert, {now, body, sender, users.value(r, 0)});
    t.commit();
    return users.rowCount();
}

void MarkMessageRead(TFSDM& sdm, int messageId)
{
    sdm.DB().exec(QStringLiteral("UPDATE MESAJ SET OKUNDU = 1 WHERE ID = ?"), {messageId});
}

}  // namespace morvena
