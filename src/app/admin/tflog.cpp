/*
 * Lists LOGLISTESI newest first with no kind of update allowed. A pop-up menu holds one action
 * that hands the current row's logged SQL statement to the report design seam. Both that action's
 * enabled state and its handler go through loggedStatement, so rows not logged under "SQL" give
 * nothing.
 */
#include "app/admin/tflog.h"

#include "core/login.h"
#include "forms/tddset.h"

#include <QMenu>

namespace morvena {

TFLog::TFLog(TFSDM& sdm, QWidget* parent) : TFStdDev(sdm, QStringLiteral("FLog"), QStringLiteral("Log Listesi"), parent)
{
    TDDSet& ds = listDataset();
    ds.eTableName = QStringLiteral("LOGLISTESI");
    ds.eOrder = QStringLiteral("TARIH DESC, SAAT DESC");
    // Zero allows no insert, change or delete.
    ds.eAllowedUpdateKinds = 0;
    setListColumns({{QStringLiteral("LOGID"), QStringLiteral("No"), 60},
                    {QStringLiteral("TARIH"), QStringLiteral("Tarih"), 90},
                    {QStringLiteral("SAAT"), QStringLiteral("Saat"), 70},
                    {QStringLiteral("KULLANICI"), QStringLiteral("Kullanıcı"), 140},
                    {QStringLiteral("ISLEM"), QStringLiteral("İşlem"), 70},
                    {QStringLiteral("TABLOADI"), QStringLiteral("Tablo"), 110},
                    {QStringLiteral("KAYITNO"), QStringLiteral("Kayıt No"), 80},
                    {QStringLiteral("DEGISIKLIK"), QStringLiteral("Değişiklik"), 300}});
    for (const auto& [field, label] : {std::pair{"TARIH", "Tarih"}, {"SAAT", "Saat"}, {"KULLANICI", "Kullanıcı"}, {"ISLEM", "İşlem"},
                                       {"TABLOADI", "Tablo"}, {"KAYITNO", "Kayıt No"}, {"DEGISIKLIK", "Değişiklik"}})
        addFieldEditor(QString::fromLatin1(field), QString::fromUtf8(label));
    addFieldEditor(QStringLiteral("ICERIK1"), QStringLiteral("İçerik"), FieldKind::Memo);

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PupM"));
    QAction* send = makeAction(QStringLiteral("actSqlRapor"), QStringLiteral("SQL Rapor Tasarıma Gönder"));
    // Checks again when triggered, since the current row or the seam may differ from when the
    // actions were last updated.
    connect(send, &QAction::triggered, this, [this] {
        const QString sql = loggedStatement();
        if (sql.isEmpty() || !seams().reportDesign)
            return;
        seams().reportDesign(sql);  // the design form asks its own password
    });
    popup_->addAction(send);
    ListGrid* grid = listGrid();
    // With the custom policy the grid emits the request, and the position is mapped from the
    // viewport, where a scroll area reports it, to the screen.
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this, grid](const QPoint& at) { popup_->popup(grid->viewport()->mapToGlobal(at)); });
}

void TFLog::updateActions()
{
    // The base sets its actions first; the two lines below then override these two.
    TFStdDev::updateActions();
    const TDDSet& ds = listDataset();
    // Nothing of the log is changed: "Yenile" only shows the row on the record page.
    setActionEnabled("actYenile", rightEdit_ && ds.isOpen() && ds.rowCount() > 0 && ds.state() == TDDSet::State::Browse);
    // Disabled until the report designer is there, and on rows that hold no statement.
    setActionEnabled("actSqlRapor", bool(seams().reportDesign) && !loggedStatement().isEmpty());
}

QString TFLog::loggedStatement()
{
    TDDSet& ds = listDataset();
    // The report design form logs its statements under the table "SQL".
    if (!ds.isOpen() || ds.isEmpty() || ds.value(QStringLiteral("TABLOADI")).toString().trimmed() != u"SQL")
        return {};
    // Every double quote in ICERIK1 becomes a single quote, e.g. SELECT "X" gives SELECT 'X'.
    QString text = ds.value(QStringLiteral("ICERIK1")).toString();
    text.replace(u'"', u'\'');
    return text;
}

}  // namespace morvena
