#pragma once

#include "forms/ui/tfstdado.h"

class QCheckBox;
class QDateEdit;

namespace morvena {

// The older twin of TFStdAdo: the same layout, design file and behaviour
// without the extra filter, the security and report images; its date
// filter is one day picked in the title bar.
class TFStdDao : public TFStdAdo {
    Q_OBJECT
public:
    TFStdDao(TFSDM& sdm, const QString& componentName, const QString& caption, QWidget* parent = nullptr);

    QCheckBox* dateCheck() const { return dateCheck_; }
    QDateEdit* datePicker() const { return dayPicker_; }

protected:
    bool hasExtraFilter() const override { return false; }
    bool hasSecurityImages() const override { return false; }
    std::optional<SqlCondition> ownDateCondition() override;
    void afterDesignRead() override;

private:
    void dayChanged();

    QWidget* datePanel_ = nullptr;
    QCheckBox* dateCheck_ = nullptr;
    QDateEdit* dayPicker_ = nullptr;
    bool dayReady_ = false;
};

}  // namespace morvena
