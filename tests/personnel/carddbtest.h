#pragma once

#include "core/database.h"
#include "core/sqlerror.h"
#include "support/testdb.h"

namespace morvena::test {

// A user with both personnel switches, the active period March 2024 of
// company 1 and the card 10 in it.
class CardDbTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db().exec(QStringLiteral("INSERT INTO [USER] (KODU, IKPY, UCRETY) VALUES ('U', 1, 1)"));
        sdm->session().CurrentUserCode = QStringLiteral("U");
        sdm->session().ActiveCompanyId = 1;
        sdm->session().ActiveYear = 2024;
        sdm->session().ActiveMonth = 3;
        db().exec(QStringLiteral("INSERT INTO PFIRMA (FIRMAID, KISAADI) VALUES (1, 'ACME')"));
        db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO, ADI, SOYADI, FIRMA, ISEGIRIS, UCRET, UCRETTIPI) "
                                 "VALUES (10, 'A10', 'Ali', 'Yılmaz', 1, ?, 30000, 'BRUT')"),
                  {QDate(2020, 1, 1)});
    }
    void withoutRight(const char* column) { db().exec(QStringLiteral("UPDATE [USER] SET %1 = 0").arg(QString::fromLatin1(column))); }
    int count(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toInt(); }
};

// The message of the UserError `f` throws; empty when it throws none.
template <typename F>
QString userErrorOf(F&& f)
{
    try {
        f();
    } catch (const UserError& e) {
        return e.message();
    }
    return {};
}

}  // namespace morvena::test
