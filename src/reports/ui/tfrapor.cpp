/*
 * Opens a read-only list from a saved view file. The constructor loads the file, checks its
 * statement, puts the statement into the list dataset with run-time values filled in, and takes
 * column widths from its "Grid" section. choose checks the report rights, asks for a file in
 * "RprX" and builds the form, turning any UserError into a message and nullptr.
 */
#include "reports/ui/tfrapor.h"

#include "core/inifile.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "forms/tddset.h"
#include "reports/reportdesign.h"
#include "reports/rprcondition.h"
#include "reports/rprrun.h"

#include <QDir>
#include <QFileInfo>

namespace morvena::reports {

TFRapor::TFRapor(TFSDM& sdm, const QString& viewPath, QWidget* parent)
    : TFStdDev(sdm, QStringLiteral("FRapor"), QFileInfo(viewPath).fileName(), parent)
{
    IniFile ini(viewPath);
    if (!ini.load())
        throw UserError(QDir::toNativeSeparators(viewPath) + QStringLiteral(" okunamadı."));
    const QString sql = ini.value(QStringLiteral("Rapor Tasarim"), QStringLiteral("SQL"));
    if (!isQueryStatement(sql) || designStatementRefused(sql))
        throw UserError(QStringLiteral("Bu tablolarla bu islemler yapilamaz"));
    TDDSet& ds = listDataset();
    // No update kinds are allowed, which keeps the list read-only.
    ds.eAllowedUpdateKinds = 0;
    ds.eNotClrCT = true;
    // The stored statement is filled in with the active period and today's date before it becomes
    // the dataset's command.
    ds.commandText = runTimeSql(sql, activePeriod(sdm), QDate::currentDate());
    QList<ListGrid::Column> columns;
    for (const QString& field : ini.keys(QStringLiteral("Grid"))) {
        const int width = ini.value(QStringLiteral("Grid"), field).toInt();
        // A width of 0, or text that toInt cannot read, leaves that field out. If no field
        // remains, the list keeps its default columns.
        if (width > 0)
            columns << ListGrid::Column{field, field, width};
    }
    if (!columns.isEmpty())
        setListColumns(columns);
}

TFRapor* TFRapor::choose(TFSDM& sdm, QWidget* parent)
{
    try {
        if (!mayRunReport(sdm, QStringLiteral("TFRapor")))
            return nullptr;
        const QString path = sdm.prompter().chooseFile(QStringLiteral("Özel Rapor"), sdm.installDir().folder(QStringLiteral("RprX")),
                                                       QStringLiteral("*.*"));
        if (path.isEmpty())
            return nullptr;
        return new TFRapor(sdm, path, parent);
    } catch (const UserError& e) {
        sdm.ShowError(e.message());
        return nullptr;
    }
}

}  // namespace morvena::reports
