/*
 * Builds the data the benchmarks run on. BenchDatabase opens a fresh database through the shared
 * data module and lays out its tables. insertBenchCompany fills a 2024 company with a fixed spread
 * of employee cards in one transaction, and openBenchMonth adds currency hooks and makes company
 * 1, March 2024 the session's period. A benchmark constructs BenchDatabase, checks ok(), and only
 * then inserts the company. runBenchmarks and offscreenPlatform wrap Google Benchmark and Qt's
 * platform choice for each benchmark program's main.
 */
#include "benchcompany.h"

#include "currency/currencyrate.h"
#include "db/hooks.h"
#include "db/layout.h"
#include "support/company2024.h"

#include <QDate>
#include <benchmark/benchmark.h>

namespace morvena::bench {

namespace {

// Meal allowance per working day and a union fee, kept on the cards.
void insertStandingAdditions(Database& db)
{
    // The cards below name these rows by EKOTOID in their EKKESINTI lists (",101,", ",102,"), so
    // the two ids must change together with those strings.
    db.exec(QStringLiteral("INSERT INTO PEKLER (EKOTOID, EKKODU, EKADI, KVERGI, KDVERGI, KSSK, KISS, KATSAYI, TUTAR, GUNLUK, "
                           "SENDIKAAIDATI, IPTAL) VALUES (101, '21', 'YEMEK', 1, 1, 1, 1, 1, 3000, 1, 0, 0), "
                           "(102, '22', 'SENDİKA AİDATI', 0, 0, 0, 0, -1, 400, 0, 1, 0)"));
}

}  // namespace

// Members are built in the header's declaration order, so home_ and prompter_ already exist when
// sdm_ receives home_.path() and &prompter_; declaring sdm_ before them would hand it unbuilt
// objects.
BenchDatabase::BenchDatabase(Engine engine)
    : db_(engine), sdm_(InstallDir(home_.path()), QStringList{}, &prompter_)
{
    db::installSchemaHooks(sdm_);
    sdm_.setDirectConnection(db_.params());
    // When the connection fails, ok_ stays false and the layout step is skipped; callers test ok()
    // before touching sdm().
    ok_ = sdm_.ConnectDatabase();
    if (ok_)
        db::ensureLayout(sdm_.DB());
}

int insertBenchCompany(TFSDM& sdm, int employees)
{
    Database& db = sdm.DB();
    Transaction t(db);
    const int pid = test::insertCompany2024(sdm, QStringLiteral("BENCH"));
    insertStandingAdditions(db);

    const QString insert = QStringLiteral(
        "INSERT INTO PSICIL (SICILID, SICILNO, ADI, SOYADI, FIRMA, BORDROTIPI, ISEGIRIS, ISTENAYRILIS, UCRET, UCRETDVZ, UCRETTIPI, "
        "UCRETSTATUSU, SIGORTASTATUSU, AGHESAPLA, EKKESINTI, AKTIF) VALUES (?, ?, ?, ?, 1, 'NORMAL', ?, ?, ?, ?, ?, ?, 'NORMAL', 1, ?, 1)");
    // A null QVariant typed as QDate binds ISTENAYRILIS as a null date for cards that never leave.
    const QVariant noDate(QMetaType(QMetaType::QDate));
    for (int i = 1; i <= employees; ++i) {
        // A fixed spread rather than random numbers, so every run does the same work.
        QVariant entry = QDate(2015 + i % 9, 1 + i % 12, 1 + i % 28);
        QVariant exit = noDate;
        if (i % 40 == 0)
            entry = QDate(2024, 3, 1 + i % 28);
        else if (i % 40 == 1)
            exit = QDate(2024, 3, 1 + i % 28);
        // The first matching test wins: NET beats GUN, and GUN beats USD. So i=77 is NET, and
        // i=203 (7×29) is NET rather than USD, while i=403 is USD.
        QString kind = QStringLiteral("BRUT"), basis = QStringLiteral("AY"), currency = QStringLiteral("TL");
        double wage = 20002.5 + (i % 97) * 1200.0;
        if (i % 7 == 0) {
            kind = QStringLiteral("NET");
            wage = 17002.12 + (i % 53) * 900.0;
        } else if (i % 11 == 0) {
            basis = QStringLiteral("GUN");
            wage = 700 + (i % 31) * 25.0;
        } else if (i % 200 == 3) {
            currency = QStringLiteral("USD");
            wage = 1500 + (i % 17) * 100.0;
        }
        // For example, i=15 gives ",101,102,", i=10 gives ",102,", and i=1 an empty list, which is
        // bound as a null string.
        QString standing;
        if (i % 3 == 0)
            standing = QStringLiteral(",101,");
        if (i % 5 == 0)
            standing += standing.isEmpty() ? QStringLiteral(",102,") : QStringLiteral("102,");
        // Values bind in the ?-order of the statement. kind fills UCRETTIPI and basis fills
        // UCRETSTATUSU, and the card number is zero-padded to six digits, so i=42 becomes
        // "000042".
        db.exec(insert, {i, QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("Ad%1").arg(i),
                         QStringLiteral("Soyad%1").arg(i), entry, exit, wage, currency, kind, basis,
                         standing.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(standing)});
    }
    t.commit();
    return pid;
}

int openBenchMonth(TFSDM& sdm, int employees)
{
    installCurrencyHooks(sdm);
    const int pid = insertBenchCompany(sdm, employees);
    // Company 1 matches the FIRMA value fixed in every card, and March 2024 is the month in which
    // the joiners and leavers fall.
    sdm.session().ActiveCompanyId = 1;
    sdm.session().ActiveYear = 2024;
    sdm.session().ActiveMonth = 3;
    return pid;
}

int runBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows from argc/argv; anything left is unrecognized and ends
    // the run with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

void offscreenPlatform()
{
    // An existing QT_QPA_PLATFORM choice is kept. The call has to come before the application
    // object is constructed, because Qt picks the platform then.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace morvena::bench
