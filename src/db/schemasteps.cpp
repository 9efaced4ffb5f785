/*
 * Brings an existing database up to the current layout through named steps that run once each,
 * whose done state lives in configuration keys. Each batch method wraps its steps in underLock,
 * which holds an advisory lock on PostgreSQL and a single transaction elsewhere. step reads the
 * key, runs the body, reports a UserError and writes the key unless the connection was lost. The
 * ensureObject helpers create only what is missing, taking definitions from Schema, the view list
 * and the DDL helpers, and send each statement through ensureHelperStatement. RunAll runs the
 * batches in a fixed order; AccessTraceStep and ListFormTableSteps run without the lock.
 */
#include "db/schemasteps.h"

#include "core/heldnotices.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "db/ddl.h"
#include "db/functions.h"
#include "db/layout.h"
#include "db/schema.h"
#include "db/views.h"

namespace morvena::db {

namespace {

// The same advisory-lock key is used by every batch, so all locked batches on one PostgreSQL
// database wait for each other.
constexpr qint64 kBatchLockKey = 7270002;

}  // namespace

SchemaSteps::SchemaSteps(TFSDM& sdm) : sdm_(sdm) {}

// PostgreSQL takes a session advisory lock, which is released on both the normal and the throwing
// path. Other engines wrap the whole batch in one transaction that commits only if the batch
// returns.
template <typename F>
void SchemaSteps::underLock(F&& batch)
{
    // Two workstations starting together must not both run a step.
    Database& db = sdm_.DB();
    // Reported errors are shown once the lock is let go.
    HeldNotices held(sdm_);
    if (db.engine() == Engine::PostgreSQL) {
        db.exec(QStringLiteral("SELECT pg_advisory_lock(?)"), {kBatchLockKey});
        try {
            batch();
        } catch (...) {
            // The lock is released before the exception goes on; otherwise this session would keep
            // it and the other workstations would go on waiting.
            db.exec(QStringLiteral("SELECT pg_advisory_unlock(?)"), {kBatchLockKey});
            throw;
        }
        db.exec(QStringLiteral("SELECT pg_advisory_unlock(?)"), {kBatchLockKey});
    } else {
        // A throw leaves this transaction uncommitted and passes out of the batch.
        Transaction tx(db);
        batch();
        tx.commit();
    }
}

// Runs body at most once per configuration key. With Flag::Pending the key reads "1" (the default)
// while the step is due and is set to "0" afterwards; with Flag::Done it reads "0" while due and
// is set to "1". E.g. a Done key that already holds "1" returns at once.
void SchemaSteps::step(const QString& section, const QString& key, Flag convention, const std::function<void()>& body)
{
    CacheOff fresh(sdm_.session());
    const QString due = convention == Flag::Pending ? QStringLiteral("1") : QStringLiteral("0");
    if (sdm_.ReadConfig(section, key, due) != due)
        return;
    try {
        // An exception other than UserError, or a SqlError reporting a lost connection, leaves the
        // step without writing its key, so the step is due again on the next run.
        body();
    } catch (const UserError& e) {
        // Without a connection no later step can run: the batch stops, told once.
        if (const auto* se = dynamic_cast<const SqlError*>(&e); se && se->connectionLost())
            throw;
        sdm_.ReportError(e.message());
    }
    // Written whatever the statements did: a failed step is not retried.
    sdm_.WriteConfig(section, key, convention == Flag::Pending ? QStringLiteral("0") : QStringLiteral("1"));
}

// quiet runs a statement through ExecSql and reported runs it through OpenSharedQuery with
// Work::q; for helper statements, ensureHelperStatement chooses between the two.
void SchemaSteps::quiet(const QString& sql, const QVariantList& params) { sdm_.ExecSql(sql, params); }

void SchemaSteps::reported(const QString& sql, const QVariantList& params)
{
    sdm_.OpenSharedQuery(sql, Work::q, params);
}

// The choice is made per workstation: the PC setting "Teknik Hata Mesajlarini Uyar" at "1" sends
// the statement through reported(), and any other value, including the default "0", sends it
// through quiet().
void SchemaSteps::ensureHelperStatement(const QString& sql)
{
    if (sdm_.ReadPcConfig(QStringLiteral("Database Islemleri"), QStringLiteral("Teknik Hata Mesajlarini Uyar"),
                          QStringLiteral("0"))
        == u"1")
        reported(sql);
    else
        quiet(sql);
}

// Runs the layout's create statements, then its foreign-key statements, and only when the database
// lacks the table.
void SchemaSteps::ensureObjectTable(const QString& table)
{
    Database& db = sdm_.DB();
    if (db.tableExists(table))
        return;
    const Table* t = Schema::instance().table(table);
    // A name missing from Schema throws a UserError; inside step() this is reported and the key is
    // still written.
    if (!t)
        throw UserError(QStringLiteral("Tanımsız tablo: ") + table);
    for (const QString& sql : createTableStatements(*t, db.engine()) + foreignKeyStatements(*t, db.engine()))
        ensureHelperStatement(sql);
    // forgetCatalog follows each change to the tables or columns, before the next existence check
    // in the same batch.
    db.forgetCatalog();
}

void SchemaSteps::ensureObjectColumn(const QString& table, const QString& column)
{
    Database& db = sdm_.DB();
    // With no table there is nothing to add to, and a column that is already present is left as it
    // is, whatever its type.
    if (!db.tableExists(table) || db.columnExists(table, column))
        return;
    const Table* t = Schema::instance().table(table);
    const Column* c = t ? t->column(column) : nullptr;
    if (!c)
        throw UserError(QStringLiteral("Tanımsız alan: ") + table + u'.' + column);
    // A copy of the layout column with NOT NULL dropped, so that adding it works on a table that
    // already has rows.
    Column added = *c;
    added.notNull = false;
    ensureHelperStatement(addColumnStatement(table, added, db.engine()));
    db.forgetCatalog();
}

void SchemaSteps::ensureObjectView(const QString& view, bool recreate)
{
    Database& db = sdm_.DB();
    // With recreate false, an existing view is kept; tableExists is also the check used for views.
    if (!recreate && db.tableExists(view))
        return;
    const ViewDef* v = viewDefinition(view);
    if (!v)
        throw UserError(QStringLiteral("Tanımsız görünüm: ") + view);
    // recreateViewStatements gives the statements that replace the view, and each one is run
    // through ensureHelperStatement.
    for (const QString& sql : recreateViewStatements(*v, db.engine()))
        ensureHelperStatement(sql);
    db.forgetCatalog();
}

// A step under "Genel" whose only body makes sure the table exists.
void SchemaSteps::tableStep(const QString& key, const QString& table, Flag convention)
{
    step(QStringLiteral("Genel"), key, convention, [&] { ensureObjectTable(table); });
}

// Rebuilds the view once per version: view QBORDRO with version "6" uses the key "QBORDRO 6
// Olusturuldu" under "Guncelleme", so a new version string makes the step run again.
void SchemaSteps::EnsureView(const QString& version, const QString& view)
{
    step(QStringLiteral("Guncelleme"), view + u' ' + version + QStringLiteral(" Olusturuldu"), Flag::Done,
         [&] { ensureObjectView(view, true); });
}

// E.g. PSUBE uses the key "PSUBE Olusturuldu" under "Guncelleme YeniTablolar".
void SchemaSteps::EnsureTable(const QString& table)
{
    step(QStringLiteral("Guncelleme YeniTablolar"), table + QStringLiteral(" Olusturuldu"), Flag::Done,
         [&] { ensureObjectTable(table); });
}

// E.g. PSICIL and SUBEID use the key "PSICIL SUBEID Eklendi" under "Guncelleme YeniAlanlar".
void SchemaSteps::EnsureColumn(const QString& table, const QString& column)
{
    step(QStringLiteral("Guncelleme YeniAlanlar"), table + u' ' + column + QStringLiteral(" Eklendi"), Flag::Done,
         [&] { ensureObjectColumn(table, column); });
}

void SchemaSteps::ensureForeignKeys()
{
    // SQLite keeps the keys it was created with; PostgreSQL can add them later.
    Database& db = sdm_.DB();
    if (db.engine() != Engine::PostgreSQL)
        return;
    // Only these three tables are checked, and each of their layout keys is looked up by name.
    for (const char* table : {"EBLISTE", "PBORDRO", "PSICIL"}) {
        const Table* t = Schema::instance().table(QString::fromLatin1(table));
        for (const ForeignKey& fk : t->foreignKeys) {
            // Constraint names are compared in lower case within the current schema, since
            // PostgreSQL stores unquoted names in lower case.
            const bool present = db.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_constraint WHERE conname = lower(?) "
                                                          "AND connamespace = (SELECT oid FROM pg_namespace WHERE nspname = current_schema())"),
                                           {fk.name})
                                     .toInt()
                                 > 0;
            if (present)
                continue;
            // A copy that holds only the missing key makes foreignKeyStatements produce that one
            // statement and no others.
            Table only = *t;
            only.foreignKeys = {fk};
            for (const QString& sql : foreignKeyStatements(only, db.engine()))
                reported(sql);
        }
    }
}

// Three statements, in this order: copy the card fields from PSICIL onto every payroll of the
// employee, set UIGUN from the paid-leave day lines, then turn any remaining NULL UIGUN into 0.
QStringList SchemaSteps::payrollCardRefreshStatements()
{
    // E.g. a payroll whose PBORDROMESAI lines of 3 and 2 days point to kinds with UIZN 1 gets
    // UIGUN 5; a payroll with no such line keeps its UIGUN, or gets 0 if it was NULL.
    return {
        QStringLiteral("UPDATE PBORDRO SET SICILNO = S.SICILNO, PFIRMAID = S.FIRMA, ADI = S.ADI, SOYADI = S.SOYADI, "
                       "UNVANID = S.UNVANID, ISEGIRIS = S.ISEGIRIS, ISTENAYRILIS = S.ISTENAYRILIS, DEPT = S.DEPT "
                       "FROM PSICIL S WHERE S.SICILID = PBORDRO.SICILID"),
        // Paid-leave days: all of a payroll's paid-leave day lines.
        QStringLiteral("UPDATE PBORDRO SET UIGUN = (SELECT SUM(M.GUN) FROM PBORDROMESAI M INNER JOIN PMESAI K "
                       "ON K.MOTOID = M.MESAIID WHERE M.BORDROID = PBORDRO.BORDROID AND K.UIZN = 1) "
                       "WHERE EXISTS (SELECT 1 FROM PBORDROMESAI M INNER JOIN PMESAI K ON K.MOTOID = M.MESAIID "
                       "WHERE M.BORDROID = PBORDRO.BORDROID AND K.UIZN = 1)"),
        QStringLiteral("UPDATE PBORDRO SET UIGUN = 0 WHERE UIGUN IS NULL"),
    };
}

// With reportErrors each statement goes through OpenSharedQuery, otherwise through ExecSql; it
// works on the sdm passed in, not on sdm_.
void SchemaSteps::refreshPayrollCardData(TFSDM& sdm, bool reportErrors)
{
    for (const QString& sql : payrollCardRefreshStatements()) {
        if (reportErrors)
            sdm.OpenSharedQuery(sql, Work::q);
        else
            sdm.ExecSql(sql);
    }
}

void SchemaSteps::FirstCreationBatch()
{
    underLock([&] {
        // What the layout lacks is made first; the steps below then find their
        // objects and only do their updates.
        try {
            // A failed layout pass is only shown with ShowStatus, and the steps below still run.
            ensureLayout(sdm_.DB());
        } catch (const UserError& e) {
            sdm_.ShowStatus(e.message(), 0);
        }
        const QString genel = QStringLiteral("Genel");
        // A Pending key, due while it reads "1"; the view is made only when it is missing.
        step(genel, QStringLiteral("PDKS Torvix View Olustur"), Flag::Pending, [&] { ensureObjectView(QStringLiteral("QGIRISCIKIS"), false); });
        tableStep(QStringLiteral("PDKriterDetay Tablosunu Olustur"), QStringLiteral("PDKRITERDETAY"));
        tableStep(QStringLiteral("Personel Vizite Tablosunu Olustur"), QStringLiteral("PVIZITE"));
        tableStep(QStringLiteral("Agac Tablosunu Olustur"), QStringLiteral("AGAC"));
        // The key text names a view, but the body makes the PSGIRIS table and the
        // PSICIL.PDKSKARTNO column.
        step(QStringLiteral("Guncelleme"), QStringLiteral("QPSICIL 5. Yeniden Olusturuldu."), Flag::Done, [&] {
            ensureObjectTable(QStringLiteral("PSGIRIS"));
            ensureObjectColumn(QStringLiteral("PSICIL"), QStringLiteral("PDKSKARTNO"));
        });
        step(QStringLiteral("Guncelleme"), QStringLiteral("Tablo Iliskileri Yaratıldı"), Flag::Done, [&] { ensureForeignKeys(); });

        // Always: columns added since, and empty paid-leave flags.
        quiet(QStringLiteral("UPDATE PMESAI SET UIZN = 0 WHERE UIZN IS NULL"));

        // The columns are added before the view, which is made only when missing; the next step
        // rebuilds the view regardless, under its own key.
        step(QStringLiteral("Bordro"), QStringLiteral("Qbordroyu Olustur"), Flag::Pending, [&] {
            for (const char* c : {"GVTOPLAMINDSIZ", "AGIT", "AGIORAN"})
                ensureObjectColumn(QStringLiteral("PBORDRO"), QString::fromLatin1(c));
            ensureObjectColumn(QStringLiteral("PSICIL"), QStringLiteral("AGHESAPLA"));
            ensureObjectView(QStringLiteral("QBORDRO"), false);
        });
        step(QStringLiteral("Bordro"), QStringLiteral("Yeni Versiyon Qbordro Olustu5"), Flag::Done,
             [&] { ensureObjectView(QStringLiteral("QBORDRO"), true); });
        EnsureView(QStringLiteral("6"), QStringLiteral("QBORDRO"));  // the exemption columns
        // createLayoutFunctions is run by this step and by two later ones under different keys, so
        // a database with none of the three marked runs it three times in this batch.
        step(QStringLiteral("Sistem"), QStringLiteral("Rara Yuvarla Fonksiyon Olustu"), Flag::Done,
             [&] { createLayoutFunctions(sdm_.DB()); });
        // Only empty allowance bases are filled, from the floor of January of the same year.
        step(QStringLiteral("Parametre"), QStringLiteral("Asgari Gecim Alanini Duzelt"), Flag::Pending, [&] {
            // E.g. a row of year Y with no AGITUTAR takes the largest SSKTABAN among year Y's
            // month-1 rows; with no such row the subquery gives NULL and the field stays empty.
            quiet(QStringLiteral("UPDATE PPARAMETRE SET AGITUTAR = (SELECT MAX(P2.SSKTABAN) FROM PPARAMETRE P2 "
                                 "WHERE P2.AY = 1 AND P2.YIL = PPARAMETRE.YIL) WHERE AGITUTAR IS NULL"));
        });
        step(QStringLiteral("Bordro"), QStringLiteral("Pekler Olustur"), Flag::Pending, [&] {
            ensureObjectTable(QStringLiteral("PEKLERGRUP"));
            ensureObjectTable(QStringLiteral("PEKLERGRUPDETAY"));
        });
        step(QStringLiteral("Bordro"), QStringLiteral("Rapor View Olustur"), Flag::Pending,
             [&] { ensureObjectView(QStringLiteral("VW_RAPOR"), false); });
        // Taken together, the two updates set CALISIYOR on every PSICIL row, according to whether
        // ISTENAYRILIS is filled.
        step(QStringLiteral("Guncelleme"), QStringLiteral("CALISIYOR Guncellemesi Yapıldı"), Flag::Done, [&] {
            reported(QStringLiteral("UPDATE PSICIL SET CALISIYOR = 0 WHERE ISTENAYRILIS IS NOT NULL"));
            reported(QStringLiteral("UPDATE PSICIL SET CALISIYOR = 1 WHERE ISTENAYRILIS IS NULL"));
        });
        step(QStringLiteral("Guncelleme"), QStringLiteral("DONEM Guncellemesi Yapıldı"), Flag::Done, [&] {
            // An earlier DONEM without the four-column key is made again.
            Database& db = sdm_.DB();
            // Four key columns mean the current DONEM; any other key size leads to the drop.
            if (db.tableInfo(QStringLiteral("DONEM")).primaryKey().size() == 4)
                return;
            // The drop discards every DONEM row, and the table is then made again, empty, from the
            // layout.
            quiet(QStringLiteral("DROP TABLE DONEM"));
            db.forgetCatalog();
            ensureObjectTable(QStringLiteral("DONEM"));
        });
        const struct {
            const char* key;
            const char* table;
        } tables[] = {
            {"Ajanda Tablosunu Olustur", "AJANDA"},           {"AjandaIslem Tablosunu Olustur", "AJANDAISLEM"},
            {"AjandaKaynak Tablosunu Olustur", "AJANDAKAYNAK"}, {"LANGCAPT Tablosunu Olustur", "LANGCAPT"},
            {"PDEGERSICIL Tablosunu Olustur", "PDEGERSICIL"}, {"PDKRITER Tablosunu Olustur", "PDKRITER"},
            {"PDSBLDETAY Tablosunu Olustur", "PDSBLDETAY"},   {"PDSICIL Tablosunu Olustur", "PDSICIL"},
            {"PDSICILDETAY Tablosunu Olustur", "PDSICILDETAY"}, {"PDSTATU Tablosunu Olustur", "PDSTATU"},
            {"PDSTDSBL Tablosunu Olustur", "PDSTDSBL"},       {"PSGIRIS Tablosunu Olustur", "PSGIRIS"},
            {"PSICILPYS Tablosunu Olustur", "PSICILPYS"},     {"Asi Tablosunu Olustur", "AS"},
            {"PCALISMA2 Tablosunu Olustur", "PCALISMA2"},     {"PKRITER Tablosunu Olustur", "PKRITER"},
            {"PMALIYET Tablosunu Olustur", "PMALIYET"},       {"PMALIYETTUR Tablosunu Olustur", "PMALIYETTUR"},
            {"POLICE Tablosunu Olustur", "POLICE"},           {"POLICEFIRMA Tablosunu Olustur", "POLICEFIRMA"},
            {"POLICETUR Tablosunu Olustur", "POLICETUR"},     {"PSHIFT2 Tablosunu Olustur", "PSHIFT2"},
            {"PSICILASI Tablosunu Olustur", "PSICILASI"},     {"PSICILMLYTTANIM Tablosunu Olustur", "PSICILMLYTTANIM"},
            {"PSICILPOLICE Tablosunu Olustur", "PSICILPOLICE"}, {"PSUBE Tablosunu Olustur", "PSUBE"},
            {"PYER Tablosunu Olustur", "PYER"},               {"PZISLEM Tablosunu Olustur", "PZISLEM"},
            {"PZSTOK Tablosunu Olustur", "PZSTOK"},           {"PZSTOKGRUP Tablosunu Olustur", "PZSTOKGRUP"},
        };
        // Each table has its own "Genel" key, so a row added to this list runs only that new
        // table's step; PSGIRIS, already made above, only gets its key marked.
        for (const auto& t : tables)
            tableStep(QString::fromUtf8(t.key), QString::fromLatin1(t.table));
        // A GRUBAGIRIS that is NULL, or that casts to empty text, takes the value of ISEGIRIS.
        step(genel, QStringLiteral("GRUBAGIRIS Guncellemesini Yap"), Flag::Pending, [&] {
            quiet(QStringLiteral("UPDATE PSICIL SET GRUBAGIRIS = ISEGIRIS WHERE GRUBAGIRIS IS NULL "
                                 "OR CAST(GRUBAGIRIS AS VARCHAR(30)) = ''"));
        });
        step(genel, QStringLiteral("Puantaj View Guncellemesini Yap"), Flag::Pending,
             [&] { ensureObjectView(QStringLiteral("VW_PUANTAJ"), false); });
        tableStep(QStringLiteral("IZINMESAI Tablosunu Olustur"), QStringLiteral("PIZINMESAI"));
        tableStep(QStringLiteral("IHTARNAME Tablosunu Olustur"), QStringLiteral("PIHTAR"));
        // With reportErrors true, the refresh statements go through OpenSharedQuery.
        step(genel, QStringLiteral("Bordro Bilgileri Guncellemesini Yap"), Flag::Pending,
             [&] { refreshPayrollCardData(sdm_, true); });
        step(genel, QStringLiteral("FN_ASGARIUCRETBUL Olusturuldu"), Flag::Done, [&] { createLayoutFunctions(sdm_.DB()); });
        step(genel, QStringLiteral("FN_AYISMI Olusturuldu"), Flag::Done, [&] { createLayoutFunctions(sdm_.DB()); });
        EnsureView(QStringLiteral("1"), QStringLiteral("QMUHTASAR"));
    });
}

// Every step of this batch uses a Done key: under "Guncelleme", except the SUBEID step, which uses
// "Genel" directly, and the PSUBE step, which goes through tableStep and so also uses "Genel".
void SchemaSteps::SecondCreationBatch()
{
    underLock([&] {
        const QString g = QStringLiteral("Guncelleme");
        EnsureView(QStringLiteral("5"), QStringLiteral("QPEGITIMD"));
        EnsureView(QStringLiteral("3"), QStringLiteral("QPSICIL"));
        // The payslip rows are a view read by a query of the program.
        step(g, QStringLiteral("HesapPusula Procedure Olusturuldu"), Flag::Done,
             [&] { ensureObjectView(QStringLiteral("QHESAPPUSULA"), true); });
        // The same view again, under a versioned key: a database that has already run the step
        // above still gets this rebuild once.
        EnsureView(QStringLiteral("2"), QStringLiteral("QHESAPPUSULA"));  // day and addition kinds matched once
        // Placeholder leaving dates (30.12.1899) of any period are cleared.
        step(g, QStringLiteral("Bordro Ayrilis Tarihi Guncellendi"), Flag::Done, [&] {
            // Only that exact date is cleared; every other leaving date stays.
            quiet(QStringLiteral("UPDATE PBORDRO SET ISTENAYRILIS = NULL WHERE ISTENAYRILIS = ?"), {QDate(1899, 12, 30)});
        });
        step(g, QStringLiteral("LogListesi View Olusturuldu"), Flag::Done,
             [&] { ensureObjectView(QStringLiteral("LOGLISTESI"), false); });
        step(g, QStringLiteral("Iskur Meslek Kodlari Olusturuldu"), Flag::Done,
             [&] { ensureObjectTable(QStringLiteral("ISKURMESLEK")); });
        step(g, QStringLiteral("Kara Liste Tablosu Olusturuldu"), Flag::Done, [&] { ensureObjectTable(QStringLiteral("KARALISTE")); });
        step(g, QStringLiteral("Mail Tablosu Olusturuldu"), Flag::Done, [&] { ensureObjectTable(QStringLiteral("PMAIL")); });
        step(g, QStringLiteral("Mail Sicil Tablosu Olusturuldu"), Flag::Done, [&] { ensureObjectTable(QStringLiteral("PMAILSICIL")); });
        step(QStringLiteral("Genel"), QStringLiteral("PSICIL SUBEID Eklendi"), Flag::Done,
             [&] { ensureObjectColumn(QStringLiteral("PSICIL"), QStringLiteral("SUBEID")); });
        // A second PSUBE step with its own key; PSUBE is already in the first batch's list, so
        // when that step has run this one only marks its key.
        tableStep(QStringLiteral("PSUBE Tablosunu Olustur2"), QStringLiteral("PSUBE"));
    });
}

void SchemaSteps::LoginSchemaSteps()
{
    underLock([&] {
        step(QStringLiteral("Guncelleme"), QStringLiteral("User Tablosu 4Guncellendi"), Flag::Done, [&] {
            ensureObjectColumn(QStringLiteral("USER"), QStringLiteral("USERID"));
            ensureObjectColumn(QStringLiteral("USER"), QStringLiteral("QAL"));
            // Only NULL flags are set to 1, so the values users already hold are kept.
            for (const char* c : {"QAL", "ONBURO", "PERSONEL", "MUHASEBE"})
                quiet(QStringLiteral("UPDATE [USER] SET %1 = 1 WHERE %1 IS NULL").arg(QString::fromLatin1(c)));
        });
        // Login now checks PERSONEL: the users of an older database keep their access.
        step(QStringLiteral("Guncelleme"), QStringLiteral("User Tablosu Sifre ve Giris Izinleri Eklendi"), Flag::Done, [&] {
            for (const char* c : {"SIFREHASH", "QALGIRISIZNI", "RAPORLAR"})
                ensureObjectColumn(QStringLiteral("USER"), QString::fromLatin1(c));
            // This update sets the four columns to 1 for every user, whatever they held before.
            for (const char* c : {"PERSONEL", "MUHASEBE", "QALGIRISIZNI", "RAPORLAR"})
                quiet(QStringLiteral("UPDATE [USER] SET %1 = 1").arg(QString::fromLatin1(c)));
        });
        // These three calls run every time, outside any step; each does nothing once its column
        // exists, and a UserError from any of them ends the batch.
        ensureObjectColumn(QStringLiteral("PDEPARTMAN"), QStringLiteral("FIRMAID"));
        ensureObjectColumn(QStringLiteral("PFIRMA"), QStringLiteral("NACEKODU"));
        ensureObjectColumn(QStringLiteral("PFIRMA"), QStringLiteral("UZAK"));
    });
}

void SchemaSteps::ShowTimeSteps()
{
    underLock([&] {
        const QString s = QStringLiteral("Sistem");
        step(s, QStringLiteral("VIZITEGUN e BRUT ISVEREN ISCI Kolonlari Eklendi"), Flag::Done, [&] {
            for (const char* c : {"BRUT", "ISCI", "ISVEREN"})
                ensureObjectColumn(QStringLiteral("VIZITEGUN"), QString::fromLatin1(c));
        });
        step(s, QStringLiteral("PCALISMA ya ONDEVIR SONDEVIR Kolonlari Eklendi"), Flag::Done, [&] {
            ensureObjectColumn(QStringLiteral("PCALISMA"), QStringLiteral("ONDEVIR"));
            ensureObjectColumn(QStringLiteral("PCALISMA"), QStringLiteral("SONDEVIR"));
        });
        step(s, QStringLiteral("VW_PCALISMA_SAAT Olusturuldu"), Flag::Done,
             [&] { ensureObjectView(QStringLiteral("VW_PCALISMA_SAAT"), false); });
        step(s, QStringLiteral("PSICIL BANKAKODU ve PFIRMA BANKAHESAP Alanı Guncellendi"), Flag::Done, [&] {
            // Widened to 50 where an earlier layout had them narrower.
            Database& db = sdm_.DB();
            // Other engines are left as they are, and the step key is still written.
            if (db.engine() != Engine::PostgreSQL)
                return;
            for (const auto& [table, column] : {std::pair{"PSICIL", "BANKAKODU"}, std::pair{"PFIRMA", "BANKAHESAP"}}) {
                const TableInfo info = db.tableInfo(QString::fromLatin1(table));  // column() points into it
                const ColumnInfo* c = info.column(QString::fromLatin1(column));
                // A reported width of 0 is skipped; e.g. a VARCHAR(30) is widened, while
                // VARCHAR(50) and wider are left alone.
                if (c && c->width > 0 && c->width < 50)
                    reported(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE VARCHAR(50)")
                                 .arg(QString::fromLatin1(table), QString::fromLatin1(column)));
            }
            // Called after the loop, so later catalogue reads see the new widths.
            db.forgetCatalog();
        });
        step(s, QStringLiteral("PEKLER SENDIKAAIDATI Alanı Guncellendi"), Flag::Done, [&] {
            try {
                ensureObjectColumn(QStringLiteral("PEKLER"), QStringLiteral("SENDIKAAIDATI"));
            } catch (const UserError& e) {
                sdm_.ReportError(e.message());  // the union-fee addition is marked all the same
            }
            // The union-fee addition: its number is the setting read after a leading 0.
            const QString setting =
                sdm_.ReadConfig(QStringLiteral("Bordro"), QStringLiteral("Mesai Tanimi Sendika ID"), QStringLiteral("47"));
            bool ok = false;
            // The leading "0" lets an empty setting read as 0: " 47 " gives 47, "" gives 0 and so
            // marks EKOTOID 0, and "4x" fails and is reported.
            const int id = QString(QStringLiteral("0") + setting.trimmed()).toInt(&ok);
            if (ok)
                reported(QStringLiteral("UPDATE PEKLER SET SENDIKAAIDATI = 1 WHERE EKOTOID = ?"), {id});
            else
                sdm_.ReportError(QStringLiteral("Geçersiz sendika aidatı numarası: ") + setting);
        });
        step(s, QStringLiteral("EBLISTE Tablosu Guncellendi"), Flag::Done, [&] {
            for (const char* c : {"EGSAYI", "MKAZANC", "EKKAZANC"})
                ensureObjectColumn(QStringLiteral("EBLISTE"), QString::fromLatin1(c));
        });
    });
}

// Runs outside underLock, as a single step with its own Done key.
void SchemaSteps::AccessTraceStep()
{
    step(QStringLiteral("Guncelleme"), QStringLiteral("ERISIM Tablosu 1Yaratildi"), Flag::Done, [&] {
        ensureObjectTable(QStringLiteral("ERISIM"));
        // LoginSchemaSteps also ensures USERID, so here the call does nothing once the column is
        // there.
        ensureObjectColumn(QStringLiteral("USER"), QStringLiteral("USERID"));
    });
}

// The order is fixed: the four locked batches come first, then AccessTraceStep and
// ListFormTableSteps, which run without the lock.
void SchemaSteps::RunAll()
{
    FirstCreationBatch();
    SecondCreationBatch();
    LoginSchemaSteps();
    ShowTimeSteps();
    AccessTraceStep();
    ListFormTableSteps();
}

void SchemaSteps::ListFormTableSteps()
{
    // Each table gets its own "Guncelleme YeniTablolar" key through EnsureTable; LANGCAPT also has
    // a step of its own in the first batch.
    for (const char* t : {"FORMLAR", "FORMDETAY", "LANGCAPT", "TDMENU", "TDCONNSTR"})
        EnsureTable(QString::fromLatin1(t));
    const QString s = QStringLiteral("Sistem");
    step(s, QStringLiteral("Formlar Tablosu Yenilendi"), Flag::Done, [&] {
        ensureObjectColumn(QStringLiteral("FORMLAR"), QStringLiteral("WIDTH"));
        ensureObjectColumn(QStringLiteral("FORMLAR"), QStringLiteral("HEIGHT"));
    });
    // EFILTER keeps its values: it is only added where missing.
    step(s, QStringLiteral("Formlar Tablosu 3.Kez Yenilendi"), Flag::Done,
         [&] { ensureObjectColumn(QStringLiteral("FORMLAR"), QStringLiteral("EFILTER")); });
    // Each numbered key adds its columns only once, so a further column needs a new key; databases
    // that have already run the old key would never get it otherwise.
    step(s, QStringLiteral("Formlar Tablosu 5.Kez Yenilendi"), Flag::Done, [&] {
        ensureObjectColumn(QStringLiteral("FORMLAR"), QStringLiteral("FSCRIPT"));
        ensureObjectColumn(QStringLiteral("FORMLAR"), QStringLiteral("SCRIPTEVENTS"));
    });
}

}  // namespace morvena::db
