#pragma once

#include "forms/ui/detailtab.h"
#include "forms/ui/tfstddev.h"

class QLabel;
class QProgressBar;

namespace morvena {


// "Parametreler": the monthly parameter records of the companies, with the
// period's day kinds and standard additions edited in place, and the
// preparation of the active month's payrolls.
class TFPParametre : public TFStdDev {
    Q_OBJECT
public:
    explicit TFPParametre(TFSDM& sdm, QWidget* parent = nullptr);
    ~TFPParametre() override;

    static const ScreenDef& screen();
    static const DetailDef& dayKinds();
    static const DetailDef& additions();

    DetailTab* dayKindTab() const { return dayKinds_; }
    DetailTab* additionTab() const { return additions_; }
    QProgressBar* progressBar() const { return progress_; }
    QLabel* statusLabel() const { return status_; }

    // "Standart Mesaileri Aktar", "Standart Ekleri Aktar".
    void transferDayKinds();
    void transferAdditions();
    // "Aylık Bordroları  Hazırla".
    void prepareMonth();

private:
    // The current record's number, after its pending edit is saved.
    int savedRecordId();
    void checkBeforePost(TDDSet& ds);
    void deleteRecord();

    DetailTab* dayKinds_ = nullptr;
    DetailTab* additions_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace morvena
