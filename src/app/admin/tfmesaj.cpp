/*
 * Runs the message list over MESAJ. A new row is a message from the session user, and the save
 * action either sends it or, on an existing row, marks it read. A message goes to one user, or as
 * one row per user when "Herkese Gönder" is ticked. The list condition comes from
 * MessageListCondition for the current user and the "Okundu Olanları Göster" box, and is set in
 * rebuildQuery before each open; after each send or read, requery forces the list to be read
 * again. PCChange and updateActions keep the checkbox and the save caption in step with whether a
 * row is being inserted.
 */
#include "app/admin/tfmesaj.h"

#include "core/messages.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "forms/tddset.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QFormLayout>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScopedValueRollback>

namespace morvena {

TFMesaj::TFMesaj(TFSDM& sdm, QWidget* parent) : TFStdDev(sdm, QStringLiteral("FMesaj"), QStringLiteral("Mesaj Listesi"), parent)
{
    TDDSet& ds = listDataset();
    ds.eTableName = QStringLiteral("MESAJ");
    // The sender's and receiver's names come from subqueries on USER, matched by code.
    ds.eColumns = QStringLiteral("ID, TARIH, GONDEREN, (SELECT ADI FROM [USER] U WHERE U.KODU = MESAJ.GONDEREN) AS GONDERENADI, ALAN, "
                                 "(SELECT ADI FROM [USER] U WHERE U.KODU = MESAJ.ALAN) AS ALANADI, MESAJ, OKUNDU");
    ds.eOrder = QStringLiteral("TARIH DESC");
    // A received message is not rewritten: "&Okudum" alone writes its read flag.
    ds.eAllowedUpdateKinds = ukInsert | ukDelete;
    action(QStringLiteral("actEkle"))->setText(QStringLiteral("&Ekle "));
    setListColumns({{QStringLiteral("ID"), QStringLiteral("No"), 50},
                    {QStringLiteral("TARIH"), QStringLiteral("Tarih"), 130},
                    {QStringLiteral("GONDEREN"), QStringLiteral("Gönderen"), 90},
                    ListGrid::Column::lookup(QStringLiteral("GONDERENADI"), QStringLiteral("Gönderenin Adı"), 140, QStringLiteral("GONDEREN"),
                                             QStringLiteral("USER"), QStringLiteral("KODU"), QStringLiteral("ADI")),
                    {QStringLiteral("ALAN"), QStringLiteral("Alan"), 90},
                    ListGrid::Column::lookup(QStringLiteral("ALANADI"), QStringLiteral("Alanın Adı"), 140, QStringLiteral("ALAN"),
                                             QStringLiteral("USER"), QStringLiteral("KODU"), QStringLiteral("ADI")),
                    {QStringLiteral("MESAJ"), QStringLiteral("Mesaj"), 360},
                    {QStringLiteral("OKUNDU"), QStringLiteral("Okundu"), 60}});
    addLookupEditor(QStringLiteral("ALAN"), QStringLiteral("Alan"),
                    QStringLiteral("SELECT KODU, KODU || ' - ' || COALESCE(ADI, '') FROM [USER] ORDER BY KODU"));
    addFieldEditor(QStringLiteral("MESAJ"), QStringLiteral("Mesaj"), FieldKind::Memo);
    everybody_ = new QCheckBox(QStringLiteral("Herkese Gönder"), recordPanel());
    everybody_->setObjectName(QStringLiteral("cbHerkese"));
    editorsLayout_->addRow(QString(), everybody_);

    showRead_ = new QCheckBox(QStringLiteral("Okundu Olanları Göster"), this);
    showRead_->setObjectName(QStringLiteral("cbOkunduGoster"));
    menuBar()->setCornerWidget(showRead_, Qt::TopRightCorner);
    // Toggling rebuilds the query, which puts the new state of the box into the condition.
    connect(showRead_, &QCheckBox::toggled, this, [this] { rebuildQuery(); });

    // A new message comes from the session user, is stamped with the current time and starts
    // unread.
    ds.onNewRecord = [&sdm](TDDSet& d) {
        d.setValue(QStringLiteral("GONDEREN"), sdm.session().CurrentUserCode);
        d.setValue(QStringLiteral("TARIH"), QDateTime::currentDateTime());
        d.setValue(QStringLiteral("OKUNDU"), 0);
    };
    onRecordBeforePost = [](TDDSet& d) { d.setValue(QStringLiteral("MESAJ"), d.value(QStringLiteral("MESAJ")).toString().trimmed()); };

    // The save button sends a new message or marks the current one read.
    QAction* saveAction = action(QStringLiteral("actKaydet"));
    disconnect(saveAction, &QAction::triggered, nullptr, nullptr);
    connect(saveAction, &QAction::triggered, this, &TFMesaj::save);
}

bool TFMesaj::rebuildQuery()
{
    // The condition is set again before every open.
    const BoundCondition c = MessageListCondition(sdm_.session().CurrentUserCode, showRead_->isChecked());
    TDDSet& ds = listDataset();
    // The dataset is closed and its command dropped only when the condition changed, so an
    // unchanged condition leaves an open list as it is.
    if (ds.eFilter != c.text || ds.eFilterParams != c.params) {
        ds.eFilter = c.text;
        ds.eFilterParams = c.params;
        ds.close();
        ds.commandText.clear();
    }
    return TFStdDev::rebuildQuery();
}

void TFMesaj::updateActions()
{
    TFStdDev::updateActions();
    const TDDSet& ds = listDataset();
    const bool inserting = ds.state() == TDDSet::State::Insert;
    // "Yenile" shows a received message to be read, without editing it.
    setActionEnabled("actYenile", rightEdit_ && ds.isOpen() && ds.rowCount() > 0 && ds.state() == TDDSet::State::Browse);
    if (QAction* a = action(QStringLiteral("actKaydet"))) {
        a->setText(inserting ? QStringLiteral("&Gönder") : QStringLiteral("&Okudum"));
        // Enabled on the record page when there is a row to mark read, or whenever a row is being
        // inserted.
        a->setEnabled((currentPage() == RecordPage && !ds.isEmpty()) || inserting);
    }
}

void TFMesaj::PCChange()
{
    TFStdDev::PCChange();
    const bool inserting = listDataset().state() == TDDSet::State::Insert;
    everybody_->setVisible(inserting);
    // Unticked outside inserting, so a leftover tick cannot send the next new message to
    // everybody.
    if (!inserting)
        everybody_->setChecked(false);
    updateActions();
}

void TFMesaj::requery()
{
    // Sent and read messages come and go: the list is read again.
    TDDSet& ds = listDataset();
    // Closing and clearing the command makes the rebuild read the table again even when the
    // condition is unchanged.
    ds.close();
    ds.commandText.clear();
    rebuildQuery();
}

void TFMesaj::save()
{
    TDDSet& ds = listDataset();
    try {
        if (ds.state() == TDDSet::State::Insert) {
            const QString text = ds.value(QStringLiteral("MESAJ")).toString();
            if (everybody_->isChecked()) {
                // The typed row only carries the text; one row per user goes instead.
                ds.cancel();
                setPage(ListPage);
                SendToEverybody(sdm_, text);
                requery();
                return;
            }
            // A blank receiver stops the send with a message and leaves the row open for insert so
            // the receiver can be filled in.
            if (ds.value(QStringLiteral("ALAN")).toString().trimmed().isEmpty()) {
                sdm_.ShowInfo(QStringLiteral("Lütfen Mesajı ALacak Olanın Adını Giriniz."));
                return;
            }
            if (saveRecord())
                requery();
            return;
        }
        if (ds.isEmpty())
            return;
        // "&Okudum": the message leaves the unread list.
        bool saved = false;
        {
            // ukModify is allowed only inside this block. The rollback restores the old kinds when
            // the block ends, even if saving throws.
            const QScopedValueRollback allowEdit(ds.eAllowedUpdateKinds, ds.eAllowedUpdateKinds | ukModify);
            // The && skips the save when setValue refuses the value.
            saved = ds.setValue(QStringLiteral("OKUNDU"), 1) && saveRecord();
        }
        if (saved) {
            requery();
        } else if (ds.state() == TDDSet::State::Edit) {
            ds.cancel();  // the row is never left open for editing
        }
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
    }
}

}  // namespace morvena
