// A month's payrolls at once: the preparation and the recalculation.
#include "core/dates.h"
#include "core/lostconnection.h"
#include "core/tfsdm.h"
#include "payroll/records.h"
#include "payroll/tfdm_internal.h"

namespace morvena::payroll {

namespace {

// " AND SICILID = ?" with its value when one card is asked for.
QString cardCondition(std::optional<int> sicilId, QVariantList& params)
{
    // With no card the condition is empty and params is left as it is, so the query covers every
    // card of the month.
    if (!sicilId)
        return {};
    params << *sicilId;
    return QStringLiteral(" AND SICILID = ?");
}

}  // namespace

// Returns each card's two income-tax bases summed over the months of the year before month; for
// month 3 that is months 1 and 2. Cards with no earlier payroll are not in the hash.
QHash<int, double> priorTaxBases(Database& db, int year, int month, std::optional<int> sicilId)
{
    QVariantList params{year, month};
    const QString card = cardCondition(sicilId, params);
    const ResultSet r = db.query(QStringLiteral("SELECT SICILID, COALESCE(SUM(GVMATRAH1), 0) + COALESCE(SUM(GVMATRAH2), 0) "
                                                "FROM PBORDRO WHERE YIL = ? AND AY < ?")
                                     + card + QStringLiteral(" GROUP BY SICILID"),
                                 params);
    QHash<int, double> bases;
    for (int i = 0; i < r.rowCount(); ++i)
        bases.insert(r.value(i, 0).toInt(), r.value(i, 1).toDouble());
    return bases;
}

QHash<int, std::pair<double, double>> premiumCarries(Database& db, int year, int month, std::optional<int> sicilId)
{
    // Reads the previous month, which for January is December of the year before: (2024, 1) reads
    // (2023, 12).
    QVariantList params{month == 1 ? year - 1 : year, month == 1 ? 12 : month - 1};
    const QString card = cardCondition(sicilId, params);
    // For each card, the part of last month's one-month-old carry that was not used, and the part
    // of last month's excess base that was not used, in that order in the pair.
    const ResultSet r = db.query(QStringLiteral("SELECT SICILID, COALESCE(BIRAYONCDVR, 0) - COALESCE(BIRAYONCDVRKUL, 0), "
                                                "COALESCE(ARTMATRAH, 0) - COALESCE(ARTMATRAHKUL, 0) FROM PBORDRO "
                                                "WHERE YIL = ? AND AY = ?")
                                     + card,
                                 params);
    QHash<int, std::pair<double, double>> carries;
    for (int i = 0; i < r.rowCount(); ++i)
        carries.insert(r.value(i, 0).toInt(), {r.value(i, 1).toDouble(), r.value(i, 2).toDouble()});
    return carries;
}

// A month's rows written at once leave the server's statistics behind, and
// the month's reports, printed right after, would be planned on them.
void TFDM::refreshStatistics()
{
    // Only PostgreSQL is asked; other engines return without any statement.
    if (sdm_.DB().engine() != Engine::PostgreSQL)
        return;
    try {
        sdm_.DB().exec(QStringLiteral("ANALYZE PBORDRO, PBORDROMESAI, PBORDROEKLER"));
    } catch (const SqlError&) {
        // Only a planning aid: a server that refuses it plans as before.
    }
}

void TFDM::preloadMonth(int company, int year, int month)
{
    // What the month's payrolls read of other months, and the cards, in a few statements.
    run().preloadCards(company);
    // Called without a card, so both hashes cover every card of the month and are kept in
    // priorBases_ and carries_ for the run.
    priorBases_ = priorTaxBases(sdm_.DB(), year, month);
    carries_ = premiumCarries(sdm_.DB(), year, month);
}

TFDM::PrepareOutcome TFDM::prepareMonth(int parametreId, const Progress& progress)
{
    PrepareOutcome out;
    OwnRun scope(*this);
    const int M = sdm_.session().ActiveMonth;
    const int Y = sdm_.session().ActiveYear;
    Database& db = sdm_.DB();
    const ResultSet pr = db.query(QStringLiteral("SELECT * FROM PPARAMETRE WHERE PARAMETREID = ?"), {parametreId});
    // A missing parameter row gets the same message as a parameter outside the active period.
    if (pr.isEmpty()) {
        sdm_.ShowError(QStringLiteral("Seçtiğiniz Parametre Aktif Dönem Aralığında Değil.Kontrol Ediniz..."));
        return out;
    }
    const ParamRecord selected = paramFromRow(pr, 0);
    if (isLocked(selected.firmaId, Y, M)) {
        sdm_.ShowError(QStringLiteral("Bordrolar Kilitli Olduğundan İşlem İptal Edildi.!"));
        return out;
    }
    // The parameter must be of the active year, and its range ay..ayBitis must include the active
    // month; a parameter for months 1 to 6 refuses month 7.
    if (selected.yil != Y || M < selected.ay || M > selected.ayBitis) {
        sdm_.ShowError(QStringLiteral("Seçtiğiniz Parametre Aktif Dönem Aralığında Değil.Kontrol Ediniz..."));
        return out;
    }
    if (!sdm_.AskYesNo(QString::number(M) + QStringLiteral(". Aya Ait Bordrolar, Bu Parametrik Değerler İle  Hazırlanacaktır")))
        return out;

    // Takes active cards of the parameter's company that have no payroll in this month, started on
    // or before its last day, and left on or after its first day or never. SICILNO sets the order
    // of preparation.
    const ResultSet people = db.query(QStringLiteral("SELECT SICILID, SICILNO, ADI, SOYADI FROM PSICIL WHERE ") + preparableCardCondition()
                                          + QStringLiteral(" ORDER BY SICILNO"),
                                      preparableCardParams(selected.firmaId, selected.yil, M));
    out.candidates = people.rowCount();
    // Progress is first reported with nothing done, so a listener learns the total before the
    // second question.
    if (progress)
        progress(0, out.candidates, QString());
    // The second question shows the count; declining returns with started still false.
    if (!sdm_.AskYesNo(QString::number(M) + QStringLiteral(". Aya Ait ") + QString::number(out.candidates)
                       + QStringLiteral(" Bordro Hazırlanacaktır")))
        return out;
    out.started = true;

    // batch is raised for the loop and then set back to the value it had before.
    const bool wasBatch = batch;
    batch = true;
    preloadMonth(selected.firmaId, selected.yil, M);
    LostConnection lost(sdm_);
    for (int i = 0; i < people.rowCount(); ++i) {
        const int sicilId = people.value(i, 0).toInt();
        const QString sicilNo = people.value(i, 1).toString();
        if (progress)
            progress(i + 1, out.candidates,
                     QString::number(i + 1) + QStringLiteral("/)") + QString::number(out.candidates) + QStringLiteral(" : ")
                         + people.value(i, 2).toString() + u' ' + people.value(i, 3).toString()
                         + QStringLiteral("  SICILNO : ") + sicilNo);
        try {
            // Each card runs in its own write transaction inside prepareNew, so a failed card
            // leaves the cards already prepared in place.
            prepareNew(sicilId, selected.yil, M);
            ++out.prepared;
            lost.rowDone();
        } catch (const AlreadyPrepared&) {
            // Prepared by another workstation meanwhile: nothing to do.
        } catch (const UserError& e) {
            // LostConnection decides from the error whether to retry this card, stop the whole
            // batch, or skip the card and go on.
            const LostConnection::Next next = lost.after(e);
            if (next == LostConnection::RetryRow) {
                // Stepping i back makes the loop's ++i land on the same card again.
                --i;
                continue;
            }
            // On a stop the message reports the count prepared and the count remaining;
            // people.rowCount() - i includes the current card.
            const QString msg = next == LostConnection::StopBatch
                                    ? lost.stopMessage(e, out.prepared, people.rowCount() - i)
                                    : sicilNo + QStringLiteral(" SicilNolu Kayıt Atlandı Hata : ") + e.message();
            out.failures << msg;
            sdm_.ShowError(msg);
            if (next == LostConnection::StopBatch)
                break;
        }
    }
    batch = wasBatch;
    // Statistics are refreshed only when at least one payroll was written.
    if (out.prepared > 0)
        refreshStatistics();
    sdm_.ShowStatus(QString::number(M) + QStringLiteral(". Aya Ait ") + QString::number(out.prepared)
                        + QStringLiteral(" Adet Bordro Başarıyla Yaratılmıştır"),
                    0);
    return out;
}

QString preparableCardCondition()
{
    return QStringLiteral("AKTIF <> 0 AND FIRMA = ? AND SICILID NOT IN (SELECT SICILID FROM PBORDRO WHERE AY = ? AND YIL = ?) "
                          "AND (PSICIL.ISEGIRIS <= ? AND (PSICIL.ISTENAYRILIS >= ? OR PSICIL.ISTENAYRILIS IS NULL))");
}

QVariantList preparableCardParams(int company, int year, int month)
{
    // For February 2024 the list is company, 2, 2024, 29 February, 1 February, which fills the
    // five placeholders of preparableCardCondition in order.
    const QDate first(year, month, 1);
    return {company, month, year, LastOfMonth(first), first};
}

int TFDM::prepareNew(int sicilId, int year, int month)
{
    int bordroId = 0;
    // The row, its preparation and its calculation land together or not at all.
    inWriteTransaction([&] {
        Loaded l;
        Payroll& p = l.in.record;
        // The payroll number is taken from the BORDRO counter before any input is read.
        p.bordroId = sdm_.NextNumber(QStringLiteral("BORDRO"));
        p.sicilId = sicilId;
        p.yil = year;
        p.ay = month;
        prepareInputs(l);
        // The company stored on the payroll is the card's, which prepareInputs loads, so this line
        // must follow that call.
        p.pfirmaId = l.in.card.firma;
        prepareRecord(l);
        calculateAndSave(l, CalcMode::Normal, true);
        // bordroId is set only after calculateAndSave has returned.
        bordroId = p.bordroId;
    });
    return bordroId;
}

int TFDM::prepareOne(int sicilId)
{
    OwnRun scope(*this);
    // Uses the active session's year and month.
    return prepareNew(sicilId, sdm_.session().ActiveYear, sdm_.session().ActiveMonth);
}

int TFDM::recalculateMonth(int company, int year, int month, QStringList& failures, const Progress& progress,
                           const ReportSink& done)
{
    OwnRun scope(*this);
    // Payrolls are processed in SICILNO order, then by BORDROID, and progress shows the SICILNO.
    const ResultSet ids = sdm_.DB().query(QStringLiteral("SELECT BORDROID, SICILNO FROM PBORDRO WHERE PFIRMAID = ? AND YIL = ? "
                                                         "AND AY = ? ORDER BY SICILNO, BORDROID"),
                                          {company, year, month});
    preloadMonth(company, year, month);
    int ok = 0;
    LostConnection lost(sdm_);
    for (int i = 0; i < ids.rowCount(); ++i) {
        if (progress)
            progress(i + 1, ids.rowCount(), ids.value(i, 1).toString());
        try {
            // done receives each report as soon as its payroll succeeds, before the next one
            // starts.
            const RecalcReport report = BordroHesapla(ids.value(i, 0).toInt(), CalcMode::Normal);
            ++ok;
            if (done)
                done(report);
            lost.rowDone();
        } catch (const UserError& e) {
            const LostConnection::Next next = lost.after(e);
            if (next == LostConnection::RetryRow) {
                --i;
                continue;
            }
            // A stop adds one summary message and ends the loop; any other error adds a line for
            // this card and the loop goes on.
            if (next == LostConnection::StopBatch) {
                failures << lost.stopMessage(e, ok, ids.rowCount() - i);
                break;
            }
            failures << ids.value(i, 1).toString() + QStringLiteral(" SicilNolu Kayıt Atlandı Hata : ") + e.message();
        }
    }
    if (ok > 0)
        refreshStatistics();
    return ok;
}

}  // namespace morvena::payroll
