// Preparing and calculating one payroll record.
#include "payroll/tfdm.h"

#include "core/dates.h"
#include "core/heldnotices.h"
#include "core/rounding.h"
#include "core/sqlerror.h"
#include "core/sqlliterals.h"
#include "core/tfsdm.h"
#include "currency/currencyrate.h"
#include "payroll/daycheck.h"
#include "payroll/daycount.h"
#include "payroll/payrolllock.h"
#include "payroll/records.h"
#include "payroll/tfdm_internal.h"

namespace morvena::payroll {

// An operation outside a run reads its definitions for itself and forgets
// them when it ends, so it never works on stale parameters.
TFDM::OwnRun::OwnRun(TFDM& t) : t_(t), owns_(!t.run_)
{
    // Owns the run only when none exists yet, so an operation called inside another keeps the
    // outer run and its definitions.
    if (owns_)
        t_.run_ = std::make_unique<PayrollRun>(t_.sdm_);
}

// The cached prior bases and carries are cleared along with the run, so a later operation does not
// reuse them.
TFDM::OwnRun::~OwnRun()
{
    if (owns_) {
        t_.run_.reset();
        t_.priorBases_.reset();
        t_.carries_.reset();
    }
}

TFDM::TFDM(TFSDM& sdm) : sdm_(sdm) {}
TFDM::~TFDM() = default;

PayrollRun& TFDM::run()
{
    if (!run_)
        throw UserError(QStringLiteral("Bordro tanımları okunmadan işlem yapılamaz."));
    return *run_;
}

namespace {
// A question met while the payroll's transaction is open.
struct PendingQuestion {
    QString text;
};
}  // namespace

CalcHost TFDM::host()
{
    CalcHost h;
    h.info = [this](const QString& s) { sdm_.ShowInfo(s); };
    // A question already answered in this write returns its stored answer; an unanswered one
    // during a write throws PendingQuestion to abandon the transaction, and outside a write the
    // user is asked directly.
    h.confirm = [this](const QString& s) {
        if (const auto it = answers_.constFind(s); it != answers_.cend())
            return *it;
        if (writing_)
            throw PendingQuestion{s};
        return sdm_.AskYesNo(s);
    };
    h.status = [this](const QString& s) { sdm_.ShowStatus(s, 0); };
    return h;
}

// Runs work in a transaction and never asks the user while it is open: when work meets a new
// question, the transaction ends without a commit, the held notices are discarded, the question is
// asked and its answer stored, and work runs again from the start. The loop ends when a pass meets
// no unanswered question, so work must be safe to repeat and re-read what it needs.
void TFDM::inWriteTransaction(const std::function<void()>& work)
{
    // Answers count for this call only.
    answers_.clear();
    for (;;) {
        std::optional<QString> question;
        {
            HeldNotices held(sdm_);
            writing_ = true;
            try {
                Transaction tx(sdm_.DB());
                work();
                tx.commit();
            } catch (const PendingQuestion& q) {
                held.discard();
                question = q.text;
            } catch (...) {
                // Any other failure leaves with writing_ reset, so later questions reach the user.
                writing_ = false;
                throw;
            }
            writing_ = false;
        }
        if (!question)
            return;
        // Asked after the held-notices scope has closed, outside any transaction.
        answers_.insert(*question, sdm_.AskYesNo(*question));
    }
}

bool TFDM::isLocked(int company, int year, int month)
{
    return readPayrollLock(sdm_.DB(), company, year).locks(year, month);
}

void TFDM::checkLock(const Payroll& p)
{
    if (isLocked(p.pfirmaId, p.yil, p.ay))
        throw UserError(QStringLiteral("Bordrolar Kilitli Olduğundan İşlem İptal Edildi.!"));
}

// Throws when the row is missing or lacks YIL, AY or SICILID. The before snapshot keeps the
// written columns' values in payrollWrittenColumns order plus the stored lines, for the report;
// storedAdditionIds lists the stored addition ids so the save can delete those the calculation
// drops.
TFDM::Loaded TFDM::load(int bordroId)
{
    Database& db = sdm_.DB();
    Loaded l;
    const ResultSet r = db.query(QStringLiteral("SELECT * FROM PBORDRO WHERE BORDROID = ?"), {bordroId});
    if (r.isEmpty() || r.value(0, QStringLiteral("YIL")).isNull() || r.value(0, QStringLiteral("AY")).isNull()
        || r.value(0, QStringLiteral("SICILID")).isNull())
        throw UserError(QString::number(bordroId)
                        + QStringLiteral(" IDNolu Bordro Bulunamamıştır; Veya SicilID,YIL ve AY Değerlerinden Biri Tanımsızdır."));
    l.in.record = payrollFromRow(r, 0);
    for (const QString& c : payrollWrittenColumns())
        l.before.values << r.value(0, c);
    const ResultSet days = db.query(QStringLiteral("SELECT PBORDROMESAI, MESAIID, GUN, SAAT FROM PBORDROMESAI "
                                                   "WHERE BORDROID = ? ORDER BY PBORDROMESAI"),
                                    {bordroId});
    for (int i = 0; i < days.rowCount(); ++i)
        l.in.dayLines.push_back({days.value(i, 0).toInt(), days.value(i, 1).toInt(), days.value(i, 2).toDouble(),
                                 days.value(i, 3).toDouble()});
    // Whether any day lines were stored for the payroll.
    l.hasDayLines = !l.in.dayLines.empty();
    l.before.dayLines = l.in.dayLines;
    const ResultSet adds = db.query(QStringLiteral("SELECT PBORDROEKID, EKID, TUTAR, NETTUTAR FROM PBORDROEKLER "
                                                   "WHERE BORDROID = ? ORDER BY PBORDROEKID"),
                                    {bordroId});
    for (int i = 0; i < adds.rowCount(); ++i) {
        l.in.additions.push_back({adds.value(i, 0).toInt(), adds.value(i, 1).toInt(), adds.value(i, 2).toDouble(),
                                  adds.value(i, 3).toDouble()});
        l.storedAdditionIds.push_back(adds.value(i, 0).toInt());
    }
    l.before.additions = l.in.additions;
    prepareInputs(l);
    return l;
}

// Card, parameters, kinds, the earlier months' bases and the carry-over.
void TFDM::prepareInputs(Loaded& l)
{
    Payroll& p = l.in.record;
    PayrollRun& r = run();
    const Card* card = r.card(p.sicilId);
    if (!card)
        throw UserError(QString::number(p.sicilId) + QStringLiteral(" Nolu Sicil Kartı Bulunamamıştır"));
    l.in.card = *card;
    // A payroll without a company takes the card's.
    if (p.pfirmaId == 0)
        p.pfirmaId = card->firma;
    // Parameters follow the card's company and payroll type, not pfirmaId; the first record
    // covering the month is used.
    l.param = r.paramFor(card->firma, card->bordroTipi, p.yil, p.ay);
    if (!l.param)
        throw UserError(QStringLiteral("Bu Bordro Tipi İçin ") + QString::number(p.ay)
                        + QStringLiteral(" Aya Ait Parametreler Bulunamamıştır"));
    l.in.param = *l.param;
    l.in.dayKinds = &r.dayKinds();
    l.in.additionKinds = &r.additionKinds();
    l.in.paramCoefficients = r.coefficients(l.param->parametreId);
    l.in.settings = r.settings();
    // minimumWageBase is filled only from kMinimumWageExemptionFromYear on; earlier years keep the
    // input's default.
    if (p.yil >= kMinimumWageExemptionFromYear)
        l.in.minimumWageBase = r.minimumWageBases(card->firma, card->bordroTipi, p.yil);

    Database& db = sdm_.DB();
    // Uses the batch's cached bases when present, otherwise queries this employee alone; an
    // employee missing from the map gets 0.
    l.in.priorBase = (priorBases_ ? *priorBases_ : priorTaxBases(db, p.yil, p.ay, p.sicilId)).value(p.sicilId, 0.0);
    // The carry pair's first element goes to prevCarry2 and its second to prevCarry1; a missing
    // employee gets zeros.
    const auto carry = (carries_ ? *carries_ : premiumCarries(db, p.yil, p.ay, p.sicilId)).value(p.sicilId, {0.0, 0.0});
    l.in.prevCarry2 = carry.first;
    l.in.prevCarry1 = carry.second;
}

RecalcReport TFDM::calculateAndSave(Loaded& l, CalcMode mode, bool isNew)
{
    l.in.mode = mode;
    CalcHost h = host();
    const CalcResult result = calculatePayroll(l.in, h);
    Database& db = sdm_.DB();
    const QStringList columns = payrollWrittenColumns();
    QVariantList values = payrollWrittenValues(result.record);
    if (isNew) {
        QStringList marks;
        // One mark per column plus one for BORDROID, which leads the column list.
        for (int i = 0; i <= columns.size(); ++i)
            marks << QStringLiteral("?");
        // Another workstation may have prepared this employee's month already;
        // any other clash (a key already taken) is a failure, never a skip.
        const int n = db.exec(QStringLiteral("INSERT INTO PBORDRO (BORDROID, ") + columns.join(QStringLiteral(", "))
                                  + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", "))
                                  + QStringLiteral(") ON CONFLICT (SICILID, YIL, AY) DO NOTHING"),
                              QVariantList{result.record.bordroId} + values);
        // When the conflict skips the row, n is 0 and AlreadyPrepared propagates out before the
        // transaction's commit.
        if (n != 1)
            throw AlreadyPrepared();
    } else {
        QStringList sets;
        for (const QString& c : columns)
            sets << c + QStringLiteral(" = ?");
        // Deleted by another workstation meanwhile: its lines must not be written alone.
        if (db.exec(QStringLiteral("UPDATE PBORDRO SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE BORDROID = ?"),
                    values << result.record.bordroId)
            != 1)
            throw UserError(QString::number(result.record.bordroId) + QStringLiteral(" Nolu Bordro Bulunamadı; Silinmiş Olabilir."));
    }
    // Day lines made by the preparation.
    for (const DayLine& d : l.in.dayLines)
        if (d.id == 0)
            db.exec(QStringLiteral("INSERT INTO PBORDROMESAI (MESAIID, BORDROID, GUN, SAAT) VALUES (?, ?, ?, ?)"),
                    {d.mesaiId, result.record.bordroId, d.gun, d.saat});
    // Addition lines: replaced ones go, changed ones are updated, new ones added.
    QSet<int> kept;
    // New lines (id 0) are inserted; a stored line is updated only when its TUTAR changed, and
    // NETTUTAR is not rewritten; stored ids missing from the result are deleted below.
    for (const AdditionLine& a : result.additions) {
        if (a.id == 0) {
            db.exec(QStringLiteral("INSERT INTO PBORDROEKLER (EKID, BORDROID, TUTAR, NETTUTAR) VALUES (?, ?, ?, ?)"),
                    {a.ekId, result.record.bordroId, a.tutar, a.netTutar});
            continue;
        }
        kept.insert(a.id);
        for (const AdditionLine& before : l.in.additions)
            if (before.id == a.id && before.tutar != a.tutar)
                db.exec(QStringLiteral("UPDATE PBORDROEKLER SET TUTAR = ? WHERE PBORDROEKID = ?"), {a.tutar, a.id});
    }
    for (int id : l.storedAdditionIds)
        if (!kept.contains(id))
            db.exec(QStringLiteral("DELETE FROM PBORDROEKLER WHERE PBORDROEKID = ?"), {id});

    // report.before and report.after.values both follow payrollWrittenColumns order.
    RecalcReport report;
    report.bordroId = result.record.bordroId;
    report.param = l.in.param;
    report.before = l.before;
    report.after.values = std::move(values);
    report.after.values.resize(columns.size());  // the update's key went on the end
    report.after.dayLines = l.in.dayLines;
    report.after.additions = result.additions;
    return report;
}

// Runs inside the payroll's transaction, so a check that stops the save
// takes the calculation back with it.
void TFDM::runDayCheck(RecalcReport& report, DayCheck check)
{
    if (check == DayCheck::None)
        return;
    const QString message = check == DayCheck::Payroll ? GunKontrol(sdm_.DB(), report.bordroId)
                                                       : PuantajGunKontrol(sdm_.DB(), report.bordroId);
    if (message.isEmpty())
        return;
    // With the session set to stop on it, the message throws; otherwise it is kept on the report
    // and the save stands.
    if (sdm_.session().StopSaveOnWorkDayCheck)
        throw UserError(message);
    report.dayCheckMessage = message;
}

// OwnRun spans every rerun of the transaction, and each rerun loads the payroll again from the
// database, checks the lock before calculating and runs the day check last, inside the same
// transaction.
RecalcReport TFDM::BordroHesapla(int bordroId, CalcMode mode, DayCheck check)
{
    OwnRun scope(*this);
    RecalcReport report;
    inWriteTransaction([&] {
        Loaded l = load(bordroId);
        checkLock(l.in.record);
        // The period days follow the payroll's own month and dates.
        const Payroll& p = l.in.record;
        l.in.periodDays = countPeriodDays(p.iseGiris, p.istenAyrilis, p.yil, p.ay, true).count;
        report = calculateAndSave(l, mode, false);
        runDayCheck(report, check);
    });
    return report;
}

// Runs only when both settings are on. With saglikInd the pension and health amounts share one
// cap, gross × healthPensionCombinedRate%, capped at sskTaban × 12; otherwise each has its own
// cap, pensionInsuranceRate% and healthInsuranceRate% of the gross, and zero amounts never fail.
void EmeklilikSaglikKontrol(const Payroll& p, const ParamRecord& param, const PayrollSettings& s)
{
    if (!s.lifeInsuranceAsPension || !s.extraReliefAsHealth)
        return;
    const double L = param.sskTaban * 12;
    auto amount = [](double x) { return FloatToSql(x); };
    if (p.saglikInd) {
        double c = RoundAmount(p.aylikBrut * s.healthPensionCombinedRate / 100, s.amountDecimals);
        if (c > L)
            c = L;
        if (c >= p.hayatsInd + p.ekMuafiyet)
            return;
        // Pension is checked against the whole cap first, then health against what is left: gross
        // 10000 and rate 10 give a cap of 1000 (when the sskTaban cap is higher); pension 700 and
        // health 400 exceed it, so health fails against 300.
        if (p.hayatsInd > c)
            throw UserError(QStringLiteral("Bireysel Emeklilik Tutarı Yüksek.Maximum: ") + amount(c)
                            + QStringLiteral(" Olabilir.Kontrol Ediniz..."));
        const double h = RoundAmount(c - p.hayatsInd, s.amountDecimals);
        if (p.ekMuafiyet > h)
            throw UserError(QStringLiteral("Sağlık Poliçesi Tutarı Yüksek.Olması Gereken : ") + amount(h)
                            + QStringLiteral(" Kontrol Ediniz..."));
        return;
    }
    const double pension = RoundAmount(p.aylikBrut * s.pensionInsuranceRate / 100, s.amountDecimals);
    const double health = RoundAmount(p.aylikBrut * s.healthInsuranceRate / 100, s.amountDecimals);
    if (p.hayatsInd > 0 && p.hayatsInd > pension)
        throw UserError(QStringLiteral("Bireysel Emeklilik Tutarı Yüksek.Maximum: ") + amount(pension)
                        + QStringLiteral(" Olabilir.Kontrol Ediniz..."));
    if (p.ekMuafiyet > 0 && p.ekMuafiyet > health)
        throw UserError(QStringLiteral("Sağlık Poliçesi Tutarı Yüksek.Olması Gereken : ") + amount(health)
                        + QStringLiteral(" Kontrol Ediniz..."));
}

}  // namespace morvena::payroll
