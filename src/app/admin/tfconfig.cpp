#include "app/admin/tfconfig.h"

#include "core/configpasswords.h"
#include "core/tfsdm.h"
#include "forms/tddset.h"
#include "forms/tddsetmodel.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace morvena {

namespace {

// Shows "***" for the values of password rows.
class MaskDelegate : public QStyledItemDelegate {
public:
    MaskDelegate(TDDSet& ds, QObject* parent) : QStyledItemDelegate(parent), ds_(ds) {}

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const int section = ds_.fieldIndex(QStringLiteral("SECTIONSTR")), key = ds_.fieldIndex(QStringLiteral("KEYNAME"));
        if (section < 0 || key < 0)
            return;
        if (isPasswordConfigRow(ds_.rowValue(index.row(), section).toString(), ds_.rowValue(index.row(), key).toString(),
                                option->text)
            && !option->text.isEmpty())
            option->text = QStringLiteral("***");
    }

private:
    TDDSet& ds_;
};

bool currentRowHoldsPassword(TDDSet& ds)
{
    return !ds.isEmpty()
           && isPasswordConfigRow(ds.value(QStringLiteral("SECTIONSTR")).toString(), ds.value(QStringLiteral("KEYNAME")).toString(),
                                  ds.value(QStringLiteral("VALUESTR")).toString());
}

}  // namespace

TFConfig::TFConfig(TFSDM& sdm, QWidget* parent)
    : TFStdDev(sdm, QStringLiteral("FConfig"), QStringLiteral("Konfigürasyon Tablosu"), parent)
{
    TDDSet& ds = listDataset();
    ds.eTableName = QStringLiteral("CONFIG");
    ds.eOrder = QStringLiteral("SECTIONSTR, KEYNAME");
    setListColumns({{QStringLiteral("CONFIGID"), QStringLiteral("No"), 60},
                    {QStringLiteral("PROGNAME"), QStringLiteral("Program"), 70},
                    {QStringLiteral("SECTIONSTR"), QStringLiteral("Bölüm"), 220},
                    {QStringLiteral("KEYNAME"), QStringLiteral("Anahtar"), 320},
                    {QStringLiteral("VALUESTR"), QStringLiteral("Değer"), 260}});
    addFieldEditor(QStringLiteral("PROGNAME"), QStringLiteral("Program"));
    addFieldEditor(QStringLiteral("SECTIONSTR"), QStringLiteral("Bölüm"));
    addFieldEditor(QStringLiteral("KEYNAME"), QStringLiteral("Anahtar"));
    addFieldEditor(QStringLiteral("VALUESTR"), QStringLiteral("Değer"));
    listGrid()->setItemDelegate(new MaskDelegate(ds, this));
    ds.onNewRecord = [](TDDSet& d) { d.setValue(QStringLiteral("PROGNAME"), Session::ConfigProgName); };
    onRecordBeforePost = [](TDDSet& d) {
        const QString value = d.value(QStringLiteral("VALUESTR")).toString();
        const QString stored =
            configValueToStore(d.value(QStringLiteral("SECTIONSTR")).toString(), d.value(QStringLiteral("KEYNAME")).toString(), value);
        if (stored != value)
            d.setValue(QStringLiteral("VALUESTR"), stored);
    };
    // The caption area names the database the rows belong to.
    setWindowTitle(caption() + QStringLiteral(" - ") + sdm.DB().dataSourceName());
}

void TFConfig::PCChange()
{
    TFStdDev::PCChange();
    // A password is typed blind and never shown, not even as its hash.
    if (auto* value = findChild<QLineEdit*>(QStringLiteral("DBVALUESTR")))
        value->setEchoMode(currentPage() == RecordPage && currentRowHoldsPassword(listDataset()) ? QLineEdit::Password
                                                                                                  : QLineEdit::Normal);
}

void TFConfig::closeEvent(QCloseEvent* e)
{
    TFStdDev::closeEvent(e);
    if (e->isAccepted())
        sdm_.ClearConfigCache();
}

}  // namespace morvena
