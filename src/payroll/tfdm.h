#pragma once

#include "payroll/calculator.h"
#include "payroll/payrollmodel.h"
#include "payroll/recalcreport.h"

#include <QHash>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace morvena {
class TFSDM;
}

namespace morvena::payroll {

// What one run of payroll work reads once: settings, kinds, parameter
// records with their day kinds and additions, cards.
class PayrollRun {
public:
    explicit PayrollRun(TFSDM& sdm);

    const PayrollSettings& settings() const { return settings_; }
    const QHash<int, DayKind>& dayKinds() const { return dayKinds_; }
    const QHash<int, AdditionKind>& additionKinds() const { return additionKinds_; }
    // The first parameter record (by number) of the company, payroll type
    // and year whose months contain the month.
    const ParamRecord* paramFor(int firma, const QString& bordroTipi, int year, int month);
    const QHash<int, std::vector<double>>& coefficients(int parametreId);
    const std::vector<DayLine>& standardDayLines(int parametreId);
    const std::vector<AdditionLine>& periodAdditions(int parametreId);
    std::array<double, 13> minimumWageBases(int firma, const QString& bordroTipi, int year);
    // Cards read in one go for a company (batch work); otherwise one by one.
    void preloadCards(int firma);
    const Card* card(int sicilId);

private:
    struct ParamDetails {
        QHash<int, std::vector<double>> coefficients;
        std::vector<DayLine> standardLines;
        std::vector<AdditionLine> additions;
    };
    const ParamDetails& details(int parametreId);
    const std::vector<ParamRecord>& params(int firma, const QString& bordroTipi, int year);

    TFSDM& sdm_;
    PayrollSettings settings_;
    QHash<int, DayKind> dayKinds_;
    QHash<int, AdditionKind> additionKinds_;
    std::map<std::tuple<int, QString, int>, std::vector<ParamRecord>> params_;
    QHash<int, ParamDetails> details_;
    QHash<int, Card> cards_;
};

PayrollSettings readPayrollSettings(TFSDM& sdm);

// The payroll data module: preparation and calculation of payroll records,
// the batch preparation of a month and the checks of parameter records.
class TFDM {
public:
    explicit TFDM(TFSDM& sdm);
    ~TFDM();

    // Suppresses the informational messages of a re-read (the form's
    // "recalculate all" and the batch preparation set it).
    bool batch = false;

    // Which day check runs after the calculation, inside its transaction.
    // A failing check rolls the calculation back when "Calisma Gunu
    // Kontrolunde Kaydetme Durdur" is "1" (UserError with its message);
    // otherwise the calculation stays and the report carries the message.
    enum class DayCheck { None, Payroll, Timesheet };

    // Calculates one payroll and saves it, in one transaction.
    RecalcReport BordroHesapla(int bordroId, CalcMode mode = CalcMode::Normal, DayCheck check = DayCheck::None);
    // Fills one payroll from the card and the parameters, then calculates it.
    RecalcReport Parametreoku(int bordroId, DayCheck check = DayCheck::None);

    struct PrepareOutcome {
        int candidates = 0;
        int prepared = 0;
        QStringList failures;  // "<SICILNO> SicilNolu Kayıt Atlandı Hata : ..."
        bool started = false;
    };
    using Progress = std::function<void(int done, int total, const QString& text)>;
    // "Aylık Bordroları  Hazırla" for the session's active month with the
    // chosen parameter record.
    PrepareOutcome prepareMonth(int parametreId, const Progress& progress = {});
    // The month batch's preparation for one card of the session's active
    // month: a new payroll, filled and calculated in one transaction. Returns
    // its BORDROID; throws UserError (AlreadyPrepared when another
    // workstation was first).
    int prepareOne(int sicilId);
    // Recalculates every payroll of a company's month; returns successes and
    // collects failures. Each calculated payroll's report goes to `done`.
    using ReportSink = std::function<void(const RecalcReport&)>;
    int recalculateMonth(int company, int year, int month, QStringList& failures, const Progress& progress = {},
                         const ReportSink& done = {});

    // The payroll lock of a company's month, read from the database.
    bool isLocked(int company, int year, int month);

private:
    struct Loaded;
    class OwnRun {
    public:
        explicit OwnRun(TFDM& t);
        ~OwnRun();
        OwnRun(const OwnRun&) = delete;
        OwnRun& operator=(const OwnRun&) = delete;

    private:
        TFDM& t_;
        bool owns_;
    };
    PayrollRun& run();
    Loaded load(int bordroId);
    void prepareInputs(Loaded& l);
    void prepareRecord(Loaded& l);
    RecalcReport calculateAndSave(Loaded& l, CalcMode mode, bool isNew);
    void runDayCheck(RecalcReport& report, DayCheck check);
    void preloadMonth(int company, int year, int month);
    void refreshStatistics();
    int prepareNew(int sicilId, int year, int month);
    void checkLock(const Payroll& p);
    CalcHost host();
    // One payroll's writes in one transaction, with nothing shown while it is
    // open: notices wait for its end, and a question ends the attempt, is asked
    // with the database free, and the work runs again with the answer.
    void inWriteTransaction(const std::function<void()>& work);

    TFSDM& sdm_;
    std::unique_ptr<PayrollRun> run_;
    // Batch caches of the month being prepared or recalculated.
    std::optional<QHash<int, double>> priorBases_;
    std::optional<QHash<int, std::pair<double, double>>> carries_;
    // Answers given for the payroll in hand, by question.
    QHash<QString, bool> answers_;
    bool writing_ = false;
};

// The cards a month's preparation takes: active, of the company, without a
// payroll of the month and employed in it. Its values, bound in order, come
// from preparableCardParams.
QString preparableCardCondition();
QVariantList preparableCardParams(int company, int year, int month);

// The pension and health-policy limits of a payroll (both switches on).
// Throws UserError with the message of the limit that is exceeded.
void EmeklilikSaglikKontrol(const Payroll& p, const ParamRecord& param, const PayrollSettings& s);

}  // namespace morvena::payroll
