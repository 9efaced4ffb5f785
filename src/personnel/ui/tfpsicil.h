#pragma once

#include "core/formseams.h"
#include "forms/ui/detailtab.h"
#include "forms/ui/tfstddev.h"
#include "personnel/card.h"

#include <QHash>

class QAction;
class QCheckBox;
class QComboBox;
class QMenu;
class QPushButton;
class QLabel;

namespace morvena {

// "Sicil": the personnel cards. A list of the active cards of the user's
// companies and a record page of four tabs of editors and seven detail
// lists that follow the current card; the save checks a card before it is
// written and archives an employment period once its exit date is saved.
class TFPSicil : public TFStdDev {
    Q_OBJECT
public:
    explicit TFPSicil(TFSDM& sdm, QWidget* parent = nullptr);
    ~TFPSicil() override;

    static const ScreenDef& screen();
    static const QList<DetailDef>& detailDefs();

    // The detail list of a tab by its table ("PYAKINLAR", "PBORCISL", …).
    DetailTab* detailTab(const QString& table) const { return details_.value(table); }
    // Ctrl+Shift+R: inactive cards too, for personnel managers.
    void showInactiveCards();
    bool showsInactiveCards() const { return inactiveShown_; }
    // Whether the user may see wages (USER.UCRETY).
    bool wagesVisible() const { return wagesVisible_; }

protected:
    void runShowSteps() override;
    SqlCondition branchCondition() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addDetailTabs();
    void addCommands();
    // The current card's key; nothing to act on ends the command quietly.
    QVariant cardId();
    void requireWageRight();
    // A command of a menu that opens a form of another area (or prints,
    // with no target): unavailable until that form is built.
    QAction* handOver(QMenu* menu, const QString& name, const QString& text, const QString& target, const std::function<void()>& run);
    void openFor(const QString& className, int mode, const QString& condition = {}, const QVariantList& params = {});
    void chooseStandingAdditions();
    // The save's own steps, before and after the row is written.
    void checkBeforePost(TDDSet& ds);
    void afterPost(TDDSet& ds);
    void findRegistryNumber();

    // Commands for other areas (documents, papers, costs, payroll).
    void addDocumentCommands();
    QPushButton* tabButton(const QString& table, const QString& name, const QString& text, bool needsPrint, const std::function<void()>& run);
    // The cards selected in the list, else the current one.
    QVariantList selectedCards();
    QString cardName();
    void print(const PrintRequest& request);
    void printReleaseForm(bool fromTab);
    void printExitCertificates();
    // "Hesap Pusulası": the active month's payslip of each selected card.
    void printPayslips();
    void printIdentityNotifications();
    void transferCosts(bool fromPayrolls);
    void preparePayroll();

    // The photo on the first tab.
    void addPhotoPanel();
    void loadPhoto();
    void showPhoto();
    void storeCardPhoto(const QByteArray& data);
    QLabel* photo_ = nullptr;
    QCheckBox* fitPhoto_ = nullptr;
    QByteArray photoBytes_;
    void applyWageRight();
    void loadGroups();
    void editGroups();
    void departmentChanged();
    void renameLabel(const QString& field);
    void applyLabelCaptions();

    QHash<QString, DetailTab*> details_;
    CardRules rules_;
    bool inactiveShown_ = false;
    bool wagesVisible_ = true;
};

}  // namespace morvena
