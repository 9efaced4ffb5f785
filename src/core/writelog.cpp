#include "core/writelog.h"

#include "core/sqlerror.h"
#include "core/tfsdm.h"

#include <QDate>
#include <QTime>

namespace morvena {

QString WriteLogUser(const QString& userCode, const QString& computerName)
{
    return userCode.left(5) + u'(' + computerName.left(8) + u')';
}

bool WriteLog(TFSDM& sdm, const QString& table, const QString& recordNo, const QString& operation,
              const QString& text, const QString& content)
{
    QString change = text;
    change.remove(u'\'').remove(u'"');
    const Session& s = sdm.session();
    try {
        // A save point when the caller has a transaction open, so a failing
        // insert leaves the caller's work usable on the server.
        Transaction t(sdm.DB());
        // Table and record are cut to their columns like the dataset log's,
        // so both engines keep the same row.
        sdm.DB().exec(QStringLiteral("INSERT INTO [LOG] (TARIH, SAAT, [TABLE], [USER], ISLEM, KAYITNO, DEGISIKLIK, ICERIK1) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      {QDate::currentDate(), QTime::currentTime().toString(QStringLiteral("HH:mm:ss")), table.left(15),
                       WriteLogUser(s.CurrentUserCode, s.ComputerName), operation.left(25), recordNo.left(25),
                       change.left(100), content.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(content)});
        t.commit();
        return true;
    } catch (const UserError& e) {
        sdm.prompter().showPlain(e.message());
        return false;
    }
}

}  // namespace morvena
