#include "app/admin/tfconfig.h"

#include "core/configpasswords.h"
#include "core/login.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "forms/tddset.h"
#include "forms/tddsetmodel.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <algorithm>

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

const QStringList kColumns = {QStringLiteral("CONFIGID"), QStringLiteral("PROGNAME"), QStringLiteral("SECTIONSTR"),
                               QStringLiteral("KEYNAME"), QStringLiteral("VALUESTR")};

// Values a new row takes from the condition the list was opened with:
// "COLUMN = ?" gives the bound value, "COLUMN LIKE ?" the pattern's text
// before its first "%". Any other condition gives none; it is still
// enforced when the row is saved.
QList<std::pair<QString, QString>> conditionValues(const TDDSet& ds)
{
    static const QRegularExpression andWord(QStringLiteral(R"(\s+AND\s+)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression term(QStringLiteral(R"(^\s*\[?(\w+)\]?(\s*=\s*|\s+LIKE\s+)\?\s*$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QStringList parts = ds.eFilter.split(andWord, Qt::SkipEmptyParts);
    if (parts.size() != ds.eFilterParams.size())
        return {};
    QList<std::pair<QString, QString>> values;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QRegularExpressionMatch m = term.match(parts[i]);
        if (!m.hasMatch())
            return {};
        QString value = ds.eFilterParams[i].toString();
        if (m.captured(2).trimmed().compare(QLatin1String("LIKE"), Qt::CaseInsensitive) == 0 && value.contains(u'%'))
            value.truncate(value.indexOf(u'%'));
        values.append({m.captured(1), value});
    }
    return values;
}

// Whether the row about to be saved meets the condition the list was opened
// with. The database decides, so it means exactly what the list shows.
bool meetsListCondition(TDDSet& ds)
{
    if (ds.eFilter.trimmed().isEmpty() || (ds.eFilterOptions & foNotUseFilter))
        return true;
    QVariantList params;
    for (const QString& column : kColumns)
        params << ds.value(column);
    params += ds.eFilterParams;
    const QString row = QStringLiteral(
        "SELECT CAST(? AS INTEGER) AS CONFIGID, CAST(? AS VARCHAR(50)) AS PROGNAME, CAST(? AS VARCHAR(200)) AS SECTIONSTR, "
        "CAST(? AS VARCHAR(200)) AS KEYNAME, CAST(? AS VARCHAR(200)) AS VALUESTR");
    return ds.connection()
               .scalar(QStringLiteral("SELECT COUNT(*) FROM (") + row + QStringLiteral(") [CONFIG] WHERE (") + ds.eFilter + u')',
                       params)
               .toInt()
           > 0;
}

// A new row, or a changed one, of a workstation's system section (before or
// after the change).
bool writesWorkstationSystemRow(const TDDSet& ds)
{
    const QString section = QStringLiteral("SECTIONSTR");
    if (ds.state() == TDDSet::State::Insert)
        return isWorkstationSystemRow(ds.value(section).toString());
    const bool changed = std::any_of(kColumns.begin(), kColumns.end(), [&ds](const QString& c) {
        return ds.value(c).toString() != ds.oldValue(c).toString();
    });
    return changed
           && (isWorkstationSystemRow(ds.value(section).toString()) || isWorkstationSystemRow(ds.oldValue(section).toString()));
}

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
    ds.onNewRecord = [](TDDSet& d) {
        d.setValue(QStringLiteral("PROGNAME"), Session::ConfigProgName);
        for (const auto& [column, value] : conditionValues(d))
            if (const int i = d.fieldIndex(column); i >= 0 && !d.field(i).identity)
                d.setValue(i, value);
    };
    // Refusals come before the password hashing, so the editor keeps what was typed.
    onRecordBeforePost = [this](TDDSet& d) {
        if (!meetsListCondition(d))
            throw UserError(QStringLiteral("Bu kayıt listenin koşuluna uymuyor; bu listeden yalnızca listede gösterilen "
                                           "türden kayıtlar yazılabilir."));
        // These rows name programs a workstation starts: nobody sets them for it without the system password.
        if (writesWorkstationSystemRow(d) && !AskSystemPassword(sdm_))
            throw SilentAbort();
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
