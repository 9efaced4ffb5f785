// The payroll on both engines: batch preparation, one payroll's preparation
// and calculation, locks, parameter records.
#include "core/sqlerror.h"
#include "payroll/daycheck.h"
#include "payroll/parameters.h"
#include "payroll/tfdm.h"
#include "payrollfixture.h"
#include "support/testdb.h"

using namespace morvena;
using namespace morvena::payroll;
using morvena::test::DbTest;

// Each test starts from the fixture's payroll company with the session set to company 1, March
// 2024. The helpers read PBORDRO directly, so assertions check what was stored and not only what
// TFDM returned.
class PayrollDbTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The returned id is the key of the parameter record. Later tests prepare from it, check
        // it, transfer into it, delete it and compare it with a report's record.
        pid = morvena::test::insertPayrollCompany(*sdm);
        // The preparation compares the chosen record with this active period, so the period must
        // be set before prepare() runs.
        sdm->session().ActiveCompanyId = 1;
        sdm->session().ActiveYear = 2024;
        sdm->session().ActiveMonth = 3;
    }
    TFDM::PrepareOutcome prepare()
    {
        // Preparation asks two questions, first to confirm the parameter values and then the
        // payroll count; both answers are queued as Yes so the run goes through.
        prompter.answers = {Answer::Yes, Answer::Yes};
        TFDM tfdm(*sdm);
        return tfdm.prepareMonth(pid);
    }
    // The condition is pasted into the SQL text, so callers pass literal conditions only. The
    // default counts every payroll of any month.
    int payrolls(const QString& where = QStringLiteral("1 = 1"))
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM PBORDRO WHERE ") + where).toInt();
    }
    QVariant field(int sicilId, const QString& column)
    {
        // The column name is spliced in with arg, while the card id is bound as a parameter; the
        // row is always the March 2024 payroll.
        return db().scalar(QStringLiteral("SELECT %1 FROM PBORDRO WHERE SICILID = ? AND YIL = 2024 AND AY = 3").arg(column), {sicilId});
    }
    int pid = 0;
};

TEST_P(PayrollDbTest, PreparationSelectsTheEmployedAndCalculatesEach)
{
    const TFDM::PrepareOutcome r = prepare();
    // The candidate count is taken before any calculation, so the card that later fails is still
    // counted.
    EXPECT_EQ(r.candidates, 4);  // 1, 2, 5, 6: not the leaver, the later joiner or the inactive card
    // Three prepared plus one failure account for all four candidates.
    EXPECT_EQ(r.prepared, 3);
    ASSERT_EQ(r.failures.size(), 1);
    // A failure line is the zero-padded card number, a fixed skip text and the reason. Here the
    // reason is that no parameter record of this payroll type covers month 3.
    EXPECT_EQ(r.failures[0], QStringLiteral("005 SicilNolu Kayıt Atlandı Hata : Bu Bordro Tipi İçin 3 Aya Ait Parametreler Bulunamamıştır"));
    // A failed employee leaves nothing behind.
    EXPECT_EQ(payrolls(QStringLiteral("SICILID = 5")), 0);
    // Only the three successful payrolls exist: a failing employee is rolled back alone, and the
    // batch goes on.
    EXPECT_EQ(payrolls(), 3);
    // The questions come in this order, and the second carries the candidate count, 4, not the
    // number later prepared.
    EXPECT_EQ(prompter.questions, (QStringList{QStringLiteral("3. Aya Ait Bordrolar, Bu Parametrik Değerler İle  Hazırlanacaktır"),
                                               QStringLiteral("3. Aya Ait 4 Bordro Hazırlanacaktır")}));
    // The closing status reports the payrolls actually created, 3.
    EXPECT_EQ(prompter.statuses[0].last(), QStringLiteral("3. Aya Ait 3 Adet Bordro Başarıyla Yaratılmıştır"));

    // 17002.12 is 85% of the 20002.50 gross that later tests read back for this card: 17002.125,
    // stored to the cent.
    EXPECT_DOUBLE_EQ(field(1, QStringLiteral("NETUCRET")).toDouble(), 17002.12);
    // A whole month counts 30 social security days, even in 31-day March.
    EXPECT_DOUBLE_EQ(field(1, QStringLiteral("SSKGUN")).toDouble(), 30);
    // Joined on Friday 15 March: 17 days, 14 weekdays and 3 Sundays.
    EXPECT_DOUBLE_EQ(field(2, QStringLiteral("SSKGUN")).toDouble(), 17);
    // Joins the day lines to their kinds and orders them by kind code. Lines with zero days are
    // filtered out, which leaves only the two that carry this card's days.
    const ResultSet lines = db().query(QStringLiteral("SELECT K.MKODU, M.GUN FROM PBORDROMESAI M INNER JOIN PMESAI K ON K.MOTOID = "
                                                      "M.MESAIID INNER JOIN PBORDRO B ON B.BORDROID = M.BORDROID WHERE B.SICILID = 2 "
                                                      "AND M.GUN <> 0 ORDER BY K.MKODU"));
    ASSERT_EQ(lines.rowCount(), 2);
    EXPECT_DOUBLE_EQ(lines.value(0, 1).toDouble(), 14);
    EXPECT_DOUBLE_EQ(lines.value(1, 1).toDouble(), 3);
    EXPECT_DOUBLE_EQ(field(2, QStringLiteral("MKAZANC")).toDouble(), 17000);
    // The dollar wage at the rate of the month's first day.
    EXPECT_DOUBLE_EQ(field(6, QStringLiteral("UCRET")).toDouble(), 31500);
    // Keys come from the BORDRO counter.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SIRANO FROM SAYACLAR WHERE [TABLENAME] = 'BORDRO'")).toInt(), 4);

    // A second run finds only the failed employee.
    const TFDM::PrepareOutcome again = prepare();
    // Only the card that failed still lacks a March payroll, so it is the one candidate; payrolls
    // that already exist are not prepared again.
    EXPECT_EQ(again.candidates, 1);
    EXPECT_EQ(payrolls(), 3);
}

TEST_P(PayrollDbTest, ForeignWageWithoutARateIsRefused)
{
    // With no exchange rates at all, the dollar-paid card fails as well, after the card without
    // parameters.
    db().exec(QStringLiteral("DELETE FROM DOVIZISL"));
    const TFDM::PrepareOutcome r = prepare();
    ASSERT_EQ(r.failures.size(), 2);
    // The message names the currency and the first day of the payroll month, the date whose rate
    // the wage conversion needs.
    EXPECT_TRUE(r.failures[1].startsWith(QStringLiteral("006 SicilNolu Kayıt Atlandı Hata : USD için 01.03.2024 tarihli kur")));
    EXPECT_EQ(payrolls(QStringLiteral("SICILID = 6")), 0);
}

TEST_P(PayrollDbTest, AFailureInsideAnEmployeeLeavesOnlyTheOthers)
{
    // A standing addition the database refuses, after the payroll row was written.
    db().exec(QStringLiteral("INSERT INTO PEKLER (EKOTOID, EKADI, TUTAR, KATSAYI) VALUES (99, 'BOZUK', 777, 1)"));
    // The card's standing additions are a comma-wrapped list of ids; ',99,' attaches only the
    // addition inserted above.
    db().exec(QStringLiteral("UPDATE PSICIL SET EKKESINTI = ',99,' WHERE SICILID = 2"));
    // The trigger fails inserts into PBORDROEKLER whose TUTAR is 777, so only card 2's addition
    // line is rejected. By then its payroll row and day lines have already been written.
    test::addFaultTrigger(db(), QStringLiteral("BOZUK"), QStringLiteral("PBORDROEKLER"), QStringLiteral("INSERT"),
                          QStringLiteral("NEW.TUTAR = 777"));
    const TFDM::PrepareOutcome r = prepare();
    // The failure costs card 2 alone; the other two still complete.
    EXPECT_EQ(r.prepared, 2);
    EXPECT_EQ(payrolls(QStringLiteral("SICILID = 2")), 0);
    // No day line is left pointing at a missing payroll, so the rollback also covers the lines
    // written before the failing insert.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PBORDROMESAI WHERE BORDROID NOT IN (SELECT BORDROID FROM PBORDRO)"))
                  .toInt(),
              0);
    EXPECT_EQ(payrolls(), 2);
}

TEST_P(PayrollDbTest, ACounterBehindTheTableNeverCostsAPayroll)
{
    // Payrolls of an earlier month copied in with their keys; the counter was left behind.
    for (auto [id, card] : {std::pair{3, 1}, std::pair{40, 2}})
        db().exec(QStringLiteral("INSERT INTO PBORDRO (BORDROID, SICILID, YIL, AY, PFIRMAID) VALUES (?, ?, 2024, 2, 1)"), {id, card});
    // The counter says 2 while keys 3 and 40 are already taken; preparation has to step past both
    // instead of failing on duplicate keys.
    db().exec(QStringLiteral("INSERT INTO SAYACLAR ([TABLENAME], SIRANO) VALUES ('BORDRO', 2)"));
    const TFDM::PrepareOutcome r = prepare();
    EXPECT_EQ(r.prepared, 3);
    EXPECT_EQ(payrolls(QStringLiteral("YIL = 2024 AND AY = 3")), 3);
    // No March key is 40 or below, so new keys start above the highest existing key and not right
    // after the stale counter.
    EXPECT_EQ(payrolls(QStringLiteral("AY = 3 AND BORDROID <= 40")), 0);

    // A key taken under the engine's feet (here by a trigger) is a failure, never "already prepared".
    db().exec(QStringLiteral("DELETE FROM PBORDRO WHERE AY = 3 AND SICILID = 1"));
    // Gives the trigger's row a card to reference; AKTIF 0 keeps that card out of the candidates.
    db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO, FIRMA, AKTIF) VALUES (999, '999', 1, 0)"));
    // The trigger takes the incoming BORDROID before the real insert, so that insert clashes on
    // the key. SQLite states the body inline; PostgreSQL needs a plpgsql function first.
    if (GetParam() == Engine::SQLite) {
        db().exec(QStringLiteral("CREATE TRIGGER KAPAN BEFORE INSERT ON PBORDRO WHEN NEW.SICILID = 1 "
                                 "BEGIN INSERT INTO PBORDRO (BORDROID, SICILID, YIL, AY) VALUES (NEW.BORDROID, 999, 2000, 1); END"));
    } else {
        db().exec(QStringLiteral("CREATE FUNCTION kapan() RETURNS trigger LANGUAGE plpgsql AS "
                                 "'BEGIN IF NEW.sicilid = 1 THEN INSERT INTO pbordro (bordroid, sicilid, yil, ay) "
                                 "VALUES (NEW.bordroid, 999, 2000, 1); END IF; RETURN NEW; END'"));
        db().exec(QStringLiteral("CREATE TRIGGER kapan BEFORE INSERT ON pbordro FOR EACH ROW EXECUTE FUNCTION kapan()"));
    }
    // Cleared so that this run's questions and messages are not mixed with the first run's.
    prompter.clear();
    const TFDM::PrepareOutcome clash = prepare();
    // Card 1 is the only candidate left besides the card without parameters, and it fails on the
    // clash.
    EXPECT_EQ(clash.prepared, 0);
    ASSERT_EQ(clash.failures.size(), 2) << clash.failures.join(u'\n').toStdString();  // the clash and the card without parameters
    EXPECT_TRUE(clash.failures[0].startsWith(QStringLiteral("001 SicilNolu Kayıt Atlandı Hata : "))) << clash.failures[0].toStdString();
    // Neither card 1's March row nor the trigger's row for 999 is left, so the trigger's insert is
    // rolled back with the failed employee.
    EXPECT_EQ(payrolls(QStringLiteral("(AY = 3 AND SICILID = 1) OR SICILID = 999")), 0);
}

TEST_P(PayrollDbTest, RecalculatingAPayrollDeletedMeanwhileFails)
{
    prepare();
    // The key is read before the trigger exists. After that, every PBORDRO update is made to
    // affect nothing, so the row looks gone when the calculation writes.
    const int id = field(1, QStringLiteral("BORDROID")).toInt();
    // The row vanishes between reading and writing: the update touches nothing.
    test::addFaultTrigger(db(), QStringLiteral("YOK"), QStringLiteral("PBORDRO"), QStringLiteral("UPDATE"),
                          QStringLiteral("1 = 1"), true);
    // Counts the day lines and addition lines of all payrolls; it is compared before and after to
    // show that no line was written.
    const QString lines = QStringLiteral("SELECT (SELECT COUNT(*) FROM PBORDROMESAI) + (SELECT COUNT(*) FROM PBORDROEKLER)");
    const int before = db().scalar(lines).toInt();
    TFDM tfdm(*sdm);
    QStringList failures;
    // The return value is the number recalculated, 0 here. Each of the month's three payrolls adds
    // one failure.
    EXPECT_EQ(tfdm.recalculateMonth(1, 2024, 3, failures), 0);
    ASSERT_EQ(failures.size(), 3);
    // The first failure names the payroll key read for card 1 above.
    EXPECT_EQ(failures[0], QStringLiteral("001 SicilNolu Kayıt Atlandı Hata : %1 Nolu Bordro Bulunamadı; Silinmiş Olabilir.").arg(id));
    // No line written for a payroll that was not.
    EXPECT_EQ(db().scalar(lines).toInt(), before);
}

TEST_P(PayrollDbTest, QuestionsAndNoticesWaitUntilTheDatabaseIsFree)
{
    prepare();
    const int id = field(1, QStringLiteral("BORDROID")).toInt();
    // Five days too many: the calculation asks whether to stop.
    db().exec(QStringLiteral("UPDATE PBORDROMESAI SET GUN = GUN + 5 WHERE PBORDROMESAI = (SELECT MIN(PBORDROMESAI) "
                             "FROM PBORDROMESAI WHERE BORDROID = ? AND GUN > 0)"),
              {id});
    // Another workstation writes while the clerk reads the box; it must not wait.
    ConnectionParams other = tdb->params();
    // With a zero busy timeout, the second connection fails at once instead of waiting if the
    // first still holds a write lock while a box is shown.
    other.busyTimeoutMs = 0;
    Database second;
    second.open(other);
    int writes = 0;
    prompter.clear();
    // onBox runs while a question or notice is shown, so a write that succeeds from there shows
    // the calculation had released the database before asking.
    prompter.onBox = [&](const QString&) {
        second.exec(QStringLiteral("UPDATE PBORDRO SET ACIKLAMA = 'öteki istasyon' WHERE BORDROID = ?"), {id});
        ++writes;
    };
    // No means carry on, so the extra days are kept.
    prompter.answers = {Answer::No};  // go on
    TFDM tfdm(*sdm);
    tfdm.BordroHesapla(id);
    EXPECT_EQ(prompter.questions, QStringList{QStringLiteral("SSK Esas Günü 30 Günden Fazla Olamaz ! 35")});
    EXPECT_EQ(writes, 1);
    // The 30 days plus the five added earlier are stored as they stand after the answer, not
    // capped at 30.
    EXPECT_DOUBLE_EQ(field(1, QStringLiteral("SSKESASGUN")).toDouble(), 35);

    // The answer "stop" ends the calculation with nothing written.
    db().exec(QStringLiteral("UPDATE PBORDRO SET NETUCRET = -1 WHERE BORDROID = ?"), {id});
    // Yes stops: BordroHesapla throws UserError, and the marker NETUCRET of -1 shows nothing was
    // written.
    prompter.answers = {Answer::Yes};
    EXPECT_THROW(tfdm.BordroHesapla(id), UserError);
    EXPECT_DOUBLE_EQ(field(1, QStringLiteral("NETUCRET")).toDouble(), -1);

    // A notice of the preparation comes after the commit.
    prompter.clear();
    prompter.onBox = [&](const QString&) {
        second.exec(QStringLiteral("UPDATE PBORDRO SET ACIKLAMA = 'yine' WHERE BORDROID = ?"), {id});
        ++writes;
    };
    prompter.answers = {Answer::No};
    // The notice about existing day lines comes only after the commit. So the other station's
    // write goes through, and its value is not overwritten afterwards.
    tfdm.Parametreoku(id);
    EXPECT_TRUE(prompter.infos.contains(QStringLiteral("Bu Bordroya Ait Mesai Tanımları Olduğundan Yeniden Eklenmiyecektir")));
    EXPECT_EQ(field(1, QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("yine"));
}

TEST_P(PayrollDbTest, LocksAndRangesRefuse)
{
    // The key names carry the company id. Year 2024 with month 3 locks that month and every
    // earlier one, as the checks below show.
    sdm->WriteConfig(QStringLiteral("Bordro"), QStringLiteral("1 Bordro Kilit Yili"), QStringLiteral("2024"));
    sdm->WriteConfig(QStringLiteral("Bordro"), QStringLiteral("1 Bordro Kilit Ayi"), QStringLiteral("3"));
    TFDM tfdm(*sdm);
    EXPECT_TRUE(tfdm.isLocked(1, 2024, 3));
    EXPECT_TRUE(tfdm.isLocked(1, 2023, 12));
    EXPECT_FALSE(tfdm.isLocked(1, 2024, 4));
    EXPECT_FALSE(tfdm.isLocked(2, 2024, 3));  // another company
    // A locked month refuses preparation: started is false and no payroll is written.
    EXPECT_FALSE(prepare().started);
    EXPECT_EQ(prompter.errors.last(), QStringLiteral("Bordrolar Kilitli Olduğundan İşlem İptal Edildi.!"));
    EXPECT_EQ(payrolls(), 0);

    // Unlocked on another workstation: seen at once, the cache does not hide it.
    db().exec(QStringLiteral("UPDATE CONFIG SET VALUESTR = '0' WHERE KEYNAME = '1 Bordro Kilit Ayi'"));
    EXPECT_FALSE(tfdm.isLocked(1, 2024, 3));
    prepare();
    const int id = field(1, QStringLiteral("BORDROID")).toInt();
    db().exec(QStringLiteral("UPDATE CONFIG SET VALUESTR = '3' WHERE KEYNAME = '1 Bordro Kilit Ayi'"));
    // Recalculating a single payroll checks the lock too, and reports it as a UserError with the
    // same message as the batch.
    try {
        tfdm.BordroHesapla(id);
        FAIL() << "a locked payroll was recalculated";
    } catch (const UserError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Bordrolar Kilitli Olduğundan İşlem İptal Edildi.!"));
    }

    // The chosen record must cover the active month.
    db().exec(QStringLiteral("UPDATE CONFIG SET VALUESTR = '0' WHERE KEYNAME = '1 Bordro Kilit Ayi'"));
    // Every record now ends in February while the active month is March, so preparation refuses to
    // start.
    db().exec(QStringLiteral("UPDATE PPARAMETRE SET AYBITIS = 2"));
    prompter.clear();
    EXPECT_FALSE(prepare().started);
    EXPECT_EQ(prompter.errors.last(), QStringLiteral("Seçtiğiniz Parametre Aktif Dönem Aralığında Değil.Kontrol Ediniz..."));
}

TEST_P(PayrollDbTest, RepreparationKeepsEditedLinesAndRecalculates)
{
    prepare();
    const int id = field(1, QStringLiteral("BORDROID")).toInt();
    // The clerk enters overtime and a bonus.
    const int overtime = db().scalar(QStringLiteral("SELECT MOTOID FROM PMESAI WHERE MKODU = '05'")).toInt();
    db().exec(QStringLiteral("UPDATE PBORDROMESAI SET SAAT = 10 WHERE BORDROID = ? AND MESAIID = ?"), {id, overtime});
    // The bonus line is added by hand, with the addition whose code is '04'.
    db().exec(QStringLiteral("INSERT INTO PBORDROEKLER (EKID, BORDROID, TUTAR) VALUES "
                             "((SELECT EKOTOID FROM PEKLER WHERE EKKODU = '04'), ?, 1000)"),
              {id});
    TFDM tfdm(*sdm);
    prompter.clear();
    // The existing day lines are kept and the payroll is recalculated from them.
    tfdm.Parametreoku(id);
    EXPECT_TRUE(prompter.infos.contains(QStringLiteral("Bu Bordroya Ait Mesai Tanımları Olduğundan Yeniden Eklenmiyecektir")));
    // 10 overtime hours at 1.5 of the hourly gross, plus the bonus.
    const double hourly = 20002.5 / 30 / 7.5;
    // A tolerance of half a cent allows for rounding of the stored amount.
    EXPECT_NEAR(field(1, QStringLiteral("MKAZANC")).toDouble(), 20002.5 + 10 * 1.5 * hourly, 0.005);
    EXPECT_DOUBLE_EQ(field(1, QStringLiteral("EKKAZANC")).toDouble(), 1000);
    EXPECT_GT(field(1, QStringLiteral("GVTOPLAM")).toDouble(), 0);

    // A batch re-read is silent.
    tfdm.batch = true;
    prompter.clear();
    tfdm.Parametreoku(id);
    EXPECT_TRUE(prompter.infos.isEmpty());

    // Recalculating the month keeps every payroll and changes nothing more.
    const double net = field(1, QStringLiteral("NETUCRET")).toDouble();
    QStringList failures;
    EXPECT_EQ(tfdm.recalculateMonth(1, 2024, 3, failures), 3);
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_DOUBLE_EQ(field(1, QStringLiteral("NETUCRET")).toDouble(), net);
}

TEST_P(PayrollDbTest, ParameterRecordChecksAndTransfers)
{
    // Builds a minimal record that passes the field checks, varying only the month range.
    const auto record = [](int from, int to) {
        ParamRecord r;
        r.firmaId = 1;
        r.yil = 2024;
        r.ay = from;
        r.ayBitis = to;
        r.bordroTipi = QStringLiteral("NORMAL");
        r.agiTutar = r.sskTaban = r.sskTavan = 1;
        r.calGunu = 30;
        r.calSaati = 7.5;
        return r;
    };
    struct Case {
        int from, to;
        bool ok;
    };
    // The existing record now covers January to June. A new range must lie within 1 to 12, must
    // not end before it starts, and must not overlap 1 to 6; only 7 to 12 passes.
    db().exec(QStringLiteral("UPDATE PPARAMETRE SET AY = 1, AYBITIS = 6"));
    const Case cases[] = {{4, 9, false}, {7, 12, true}, {1, 12, false}, {6, 6, false}, {9, 8, false}, {7, 13, false}, {0, 5, false}};
    for (const Case& c : cases)
        EXPECT_EQ(checkParameterRecord(db(), record(c.from, c.to)).isEmpty(), c.ok) << c.from << "-" << c.to;
    ParamRecord p = record(7, 12);
    // A zero limit between two non-zero ones makes the record invalid.
    p.gvLimit = {110000, 0, 870000, 0, 0, 0};
    EXPECT_FALSE(checkParameterRecord(db(), p).isEmpty());
    p.agiTutar = 0;
    // The record still has the bad limits, yet the amount message is what comes back: one message
    // is returned, and this check comes first.
    EXPECT_EQ(checkParameterRecord(db(), p), QStringLiteral("Asgari Geçim Hesaplamasında Kullanılacak Tutarı Giriniz..."));
    // An existing record does not overlap itself.
    p = record(1, 6);
    // Carrying the record's own id keeps it out of its own overlap test.
    p.parametreId = pid;
    EXPECT_TRUE(checkParameterRecord(db(), p).isEmpty());

    // Transfers add only what the record lacks.
    const int kinds = db().scalar(QStringLiteral("SELECT COUNT(*) FROM PMESAI")).toInt();
    // The record already has every day kind, so none is added. Six additions are missing, and a
    // second call adds none again.
    EXPECT_EQ(transferStandardDayKinds(db(), pid), 0);
    EXPECT_EQ(transferStandardAdditions(db(), pid), 6);
    EXPECT_EQ(transferStandardAdditions(db(), pid), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PARAMMESAI WHERE PARAMETREID = ?"), {pid}).toInt(), kinds);

    // A record with payrolls cannot be deleted; without, it goes with its lines.
    prepare();
    // Refused while payrolls still use the record.
    EXPECT_THROW(deleteParameterRecord(db(), pid), UserError);
    db().exec(QStringLiteral("DELETE FROM PBORDRO"));
    // Deleting also removes the record's day-kind lines in PARAMMESAI.
    deleteParameterRecord(db(), pid);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PARAMMESAI")).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PPARAMETRE")).toInt(), 0);
}

// What a recalculation reports: the parameter record used and every column
// it changed, nothing on a second run.
TEST_P(PayrollDbTest, ARecalculationReportsWhatItChanged)
{
    prepare();
    // The dollar wage is above the minimum wage: its stamp tax is no exemption.
    const int id = field(6, QStringLiteral("BORDROID")).toInt();
    const double stampBefore = field(6, QStringLiteral("DVTOPLAM")).toDouble();
    // Raising the stamp tax to 10 per mille changes card 6's stamp tax, since its wage is not
    // exempt.
    db().exec(QStringLiteral("UPDATE PPARAMETRE SET DAMGAVERGISI = 10"));
    TFDM tfdm(*sdm);
    tfdm.batch = true;
    // The report carries the payroll id, the parameter record used and what compareRecalc needs to
    // list each changed column with its value before and after.
    const RecalcReport r = tfdm.Parametreoku(id);
    EXPECT_EQ(r.bordroId, id);
    EXPECT_EQ(r.param.parametreId, pid);
    EXPECT_EQ(r.param.yil, 2024);
    QHash<QString, std::pair<QVariant, QVariant>> changed;
    // Keyed by column name for the lookups below; each pair is the value before, then after.
    for (const FieldChange& f : compareRecalc(r).fields)
        changed.insert(f.column, {f.before, f.after});
    EXPECT_TRUE(changed.contains(QStringLiteral("DVTOPLAM")));
    // DVBINDE holds the rate per mille: 7.59 before, 10 after.
    EXPECT_DOUBLE_EQ(changed.value(QStringLiteral("DVBINDE")).first.toDouble(), 7.59);
    EXPECT_DOUBLE_EQ(changed.value(QStringLiteral("DVBINDE")).second.toDouble(), 10);
    EXPECT_DOUBLE_EQ(changed.value(QStringLiteral("DVTOPLAM")).first.toDouble(), stampBefore);
    EXPECT_DOUBLE_EQ(changed.value(QStringLiteral("DVTOPLAM")).second.toDouble(), field(6, QStringLiteral("DVTOPLAM")).toDouble());
    EXPECT_TRUE(changed.contains(QStringLiteral("NETUCRET")));
    // The employee's social security share does not depend on the stamp rate, so it is not listed.
    EXPECT_FALSE(changed.contains(QStringLiteral("SSKISCI")));
    EXPECT_FALSE(changed.contains(QStringLiteral("ISEGIRIS")));  // a date read back as text is no change
    // A second run with nothing changed gives an empty comparison.
    EXPECT_TRUE(compareRecalc(tfdm.Parametreoku(id)).isEmpty());

    // The month's batch hands every payroll's report over.
    QList<int> reported;
    QStringList failures;
    // The fifth argument is passed empty; the callback receives each payroll's report as the month
    // is recalculated.
    tfdm.recalculateMonth(1, 2024, 3, failures, {}, [&](const RecalcReport& each) { reported << each.bordroId; });
    EXPECT_EQ(reported.size(), 3);
    EXPECT_TRUE(reported.contains(id));
}

TEST_P(PayrollDbTest, DayChecksOnThePayrollsOwnMonth)
{
    prepare();
    const int id = field(1, QStringLiteral("BORDROID")).toInt();
    // An empty string means the day check passes.
    EXPECT_EQ(GunKontrol(db(), id), QString());
    // Zeroes every day line, then puts the count on the lowest-keyed line, so the payroll's total
    // days equal the argument.
    auto setDays = [&](int days) {
        db().exec(QStringLiteral("UPDATE PBORDROMESAI SET GUN = 0 WHERE BORDROID = ?"), {id});
        db().exec(QStringLiteral("UPDATE PBORDROMESAI SET GUN = ? WHERE PBORDROMESAI = (SELECT MIN(PBORDROMESAI) FROM PBORDROMESAI "
                                 "WHERE BORDROID = ?)"),
                  {days, id});
    };
    db().exec(QStringLiteral("UPDATE PBORDRO SET EGSAYI = 3 WHERE BORDROID = ?"), {id});
    // A missing-days count needs a reason and a reason needs a count; each half alone is refused
    // with its own message.
    EXPECT_EQ(GunKontrol(db(), id), QStringLiteral("Eksik Gün Sayisini Girdiniz. Lütfen Eksik Gün Sebebini de Seçiniz..."));
    db().exec(QStringLiteral("UPDATE PBORDRO SET EGSAYI = 0, EKSIKGUNSEBEB = '01' WHERE BORDROID = ?"), {id});
    EXPECT_EQ(GunKontrol(db(), id), QStringLiteral("Eksik Gün Sebebi Girdiniz. Lütfen Eksik Gün Sayısınıda Belirtiniz..."));
    // Three missing days of the 31 days of March employed.
    db().exec(QStringLiteral("UPDATE PBORDRO SET EGSAYI = 3 WHERE BORDROID = ?"), {id});
    // 28 worked days plus 3 missing days make the 31 days of March, so the check passes; 27 leaves
    // one day short.
    setDays(28);
    EXPECT_EQ(GunKontrol(db(), id), QString());
    setDays(27);
    EXPECT_EQ(GunKontrol(db(), id), QStringLiteral("Ali Yılmaz Isimli Personelin Toplam Gün Sayısı Normal Çalışma Durumunda <31> Gün "
                                                   "olmali.\rEksik Gün Sebebi veya Puantaj Bilgisini Düzenleyiniz..."));
    // The timesheet check applies the same rule, with a message that leaves out the name.
    EXPECT_EQ(PuantajGunKontrol(db(), id), QStringLiteral("Bu personelin Toplam Gün Sayısı Normal Çalışma Durumunda <31> Gün olmali.\r"
                                                          "Eksik Gün Sebebi veya puantaj bilgisini düzenleyiniz..."));
    // The active period plays no part: the payroll's own month counts.
    sdm->session().ActiveMonth = 7;
    // It still fails with July active, because the check uses the payroll's own March.
    EXPECT_FALSE(GunKontrol(db(), id).isEmpty());

    // A failing check keeps the calculation, or takes it back when the switch says so.
    sdm->session().ActiveMonth = 3;
    // A higher wage makes the new result differ from the stored 20002.5 gross, so the checks below
    // can see whether the calculation was kept.
    db().exec(QStringLiteral("UPDATE PBORDRO SET UCRET = 30000 WHERE BORDROID = ?"), {id});
    TFDM tfdm(*sdm);
    sdm->session().StopSaveOnWorkDayCheck = true;
    // With the switch on, a failing day check throws, and the row keeps its old gross.
    EXPECT_THROW(tfdm.BordroHesapla(id, CalcMode::Normal, TFDM::DayCheck::Payroll), UserError);
    EXPECT_DOUBLE_EQ(field(1, QStringLiteral("AYLIKBRUT")).toDouble(), 20002.5);
    sdm->session().StopSaveOnWorkDayCheck = false;
    // With the switch off, the calculation is saved and the check's message is returned in the
    // report.
    const RecalcReport r = tfdm.BordroHesapla(id, CalcMode::Normal, TFDM::DayCheck::Payroll);
    EXPECT_TRUE(r.dayCheckMessage.contains(QLatin1String("<31>")));
    EXPECT_GT(field(1, QStringLiteral("AYLIKBRUT")).toDouble(), 20002.5);
}

// Instantiates every PayrollDbTest for each engine.
MORVENA_ON_BOTH_ENGINES(PayrollDbTest);

// A server connection lost in the middle of a month's preparation.
class PayrollConnectionTest : public PayrollDbTest {
protected:
    // Kills the server process of the connection under test once, when progress reaches the given
    // row, then runs alsoThen. It uses pg_backend_pid, so it works only on PostgreSQL.
    TFDM::PrepareOutcome prepareLosingTheConnectionAt(int row, const std::function<void()>& alsoThen = {})
    {
        // The backend id of the connection the preparation will use, read before the run starts.
        const int backend = db().scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
        // The kill is sent over a separate connection, which survives the termination.
        Database admin;
        admin.open(tdb->params());
        bool done = false;
        prompter.answers = {Answer::Yes, Answer::Yes};
        TFDM tfdm(*sdm);
        // The first callback argument is compared with row; done makes the kill happen once, even
        // when the row is reported again on its retry.
        return tfdm.prepareMonth(pid, [&](int at, int, const QString&) {
            if (at != row || done)
                return;
            done = true;
            admin.exec(QStringLiteral("SELECT pg_terminate_backend(?)"), {backend});
            if (alsoThen)
                alsoThen();
        });
    }
    int storedPayrolls()
    {
        // A fresh connection counts what the server actually kept, whatever state the connection
        // under test is in.
        Database fresh;
        fresh.open(tdb->params());
        return fresh.scalar(QStringLiteral("SELECT COUNT(*) FROM PBORDRO")).toInt();
    }
};

TEST_P(PayrollConnectionTest, OneReconnectThenTheBatchGoesOnOrStops)
{
    // The server is back at once: the row is tried again and the month completes.
    TFDM::PrepareOutcome r = prepareLosingTheConnectionAt(2);
    // Killed at row 2, the connection is reopened and row 2 is tried again, so all three payrolls
    // are still prepared.
    EXPECT_EQ(r.prepared, 3);
    EXPECT_EQ(r.failures.size(), 1);  // only the card without parameters
    EXPECT_EQ(storedPayrolls(), 3);

    // It stays away: one line for the loss, the rest untouched.
    db().exec(QStringLiteral("DELETE FROM PBORDROMESAI"));
    db().exec(QStringLiteral("DELETE FROM PBORDROEKLER"));
    db().exec(QStringLiteral("DELETE FROM PBORDRO"));
    prompter.clear();
    // A database name that does not exist makes the reconnect fail.
    ConnectionParams gone = tdb->params();
    gone.database = QStringLiteral("morvena_yok_boyle_bir_veritabani");
    // After the kill the session is pointed at that database, so the one reconnect fails and the
    // batch stops.
    r = prepareLosingTheConnectionAt(2, [&] { sdm->setDirectConnection(gone); });
    // Only the row handled before the loss is stored; the message reports 1 processed and 3
    // untouched.
    EXPECT_EQ(r.prepared, 1);
    ASSERT_EQ(r.failures.size(), 1);
    EXPECT_TRUE(r.failures[0].startsWith(QStringLiteral("Veritabanı bağlantısı koptu; işlem durduruldu. 1 kayıt işlendi, kalan 3 kayda "
                                                         "dokunulmadı.")))
        << r.failures[0].toStdString();
    // The same failure lines are also shown to the user as errors.
    EXPECT_EQ(prompter.errors, r.failures);
    EXPECT_EQ(storedPayrolls(), 1);
}

// Only the PostgreSQL engine is used, since only it can have its connection terminated from
// outside this way.
INSTANTIATE_TEST_SUITE_P(Server, PayrollConnectionTest, ::testing::Values(Engine::PostgreSQL), test::engineTestName);

