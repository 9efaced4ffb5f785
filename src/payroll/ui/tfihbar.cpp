/*
 * A list-and-record form over PIHTAR rows of a single document kind. The constructor takes the
 * kind from the session, falling back to warning letters, filters the list to that kind's TUR
 * value, and hides the leave fields for kinds without leave. fillNewDocument fills each new row
 * from the employee that employee() finds, using payroll::documentDefaults for the date, time,
 * type, text and leave figures. The Belge menu prints the current row on its layout through
 * payroll::documentPrint.
 */
#include "payroll/ui/tfihbar.h"

#include "core/formseams.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "forms/tddset.h"
#include "payroll/documents.h"

#include <QDateTime>
#include <QMenu>
#include <QMenuBar>

namespace morvena {

namespace {

// Builds a list-only column that shows a field of the employee's PSICIL card, looked up by
// SICILID. This lets the list show name, job and dates without storing them in PIHTAR. The result
// field has the same name as the shown field.
ScreenColumn cardField(const char* field, const char* caption, int width)
{
    return {.field = QString::fromLatin1(field), .caption = QString::fromUtf8(caption), .width = width,
            .place = ScreenColumn::ListOnly, .keyField = QStringLiteral("SICILID"), .table = QStringLiteral("PSICIL"),
            .key = QStringLiteral("SICILID"), .result = QString::fromLatin1(field)};
}

}  // namespace

const ScreenDef& TFIhbar::screen()
{
    using C = ScreenColumn;
    // Static so that the six leave columns share one group caption.
    static const QString leave = QStringLiteral("İzin Bilgileri");
    // Built once on the first call and returned by reference, so the form and the screen list
    // share one definition. Rows are listed newest first, and IHTARID orders documents of the same
    // date.
    static const ScreenDef def{
        .table = QStringLiteral("PIHTAR"),
        .order = QStringLiteral("TARIH DESC, IHTARID DESC"),
        .columns = {
            {.field = "IHTARID", .caption = "No", .width = 50, .place = C::ListOnly},
            {.field = "SICILID", .caption = "Sicil ID", .width = 60},
            cardField("ADI", "Adı", 100),
            cardField("SOYADI", "Soyadı", 100),
            cardField("GOREVI", "Görevi", 100),
            cardField("ISEGIRIS", "İşe Giriş", 80),
            cardField("ISTENAYRILIS", "İşten Ayrılış", 80),
            {.field = "TARIH", .caption = "Tarih", .width = 80},
            {.field = "SAAT", .caption = "Saat", .width = 110},
            {.field = "ACIKLAMA", .caption = "Açıklama", .width = 300, .place = C::RecordOnly},
            {.field = "IZINBAS", .caption = "İzin Başlangıcı", .group = leave, .width = 80},
            {.field = "IZINSON", .caption = "İzin Bitişi", .group = leave, .width = 80},
            {.field = "IZINGUN", .caption = "İzin Günü", .group = leave, .width = 50},
            {.field = "IZINYILI", .caption = "İzin Yılı", .group = leave, .width = 50},
            {.field = "IZINADRES", .caption = "İzindeki Adresi", .group = leave, .width = 150, .place = C::RecordOnly},
            {.field = "IZINMAZERET", .caption = "İzin Mazareti", .group = leave, .width = 150, .place = C::RecordOnly},
        }};
    return def;
}

TFIhbar::TFIhbar(TFSDM& sdm, QWidget* parent)
    : TFStdDev(sdm, QStringLiteral("FIhbar"), QStringLiteral("İhtar ve İzin Belgeleri"), parent), kind_(sdm.session().DocumentKind)
{
    // An unknown kind in the session falls back to the warning letter, so the filter, title and
    // defaults below always get a valid kind.
    if (!payroll::isDocumentKind(kind_))
        kind_ = payroll::Warning;
    applyScreen(screen());
    setWindowTitle(payroll::documentListCaption(kind_));
    TDDSet& ds = listDataset();
    // Only the kind's documents, whatever condition the opener adds.
    ds.eFilter = QStringLiteral("TUR = ?");
    // The kind's TUR value is bound as the first parameter. employee() reads the last bound value
    // when the card adds its own SICILID condition.
    ds.eFilterParams = {payroll::documentType(kind_)};
    // Each new row in the list is prefilled by fillNewDocument.
    ds.onNewRecord = [this](TDDSet& d) { fillNewDocument(d); };
    // The leave fields belong to the leave forms only.
    if (!payroll::documentHasLeave(kind_)) {
        // Each leave field is hidden both as its data control (DB prefix) and as its label (L
        // prefix), and is withheld from the list grid.
        const QStringList leaveFields{QStringLiteral("IZINBAS"), QStringLiteral("IZINSON"), QStringLiteral("IZINGUN"),
                                      QStringLiteral("IZINYILI"), QStringLiteral("IZINADRES"), QStringLiteral("IZINMAZERET")};
        for (const QString& f : leaveFields)
            for (const QString& prefix : {QStringLiteral("DB"), QStringLiteral("L")})
                if (QWidget* w = findChild<QWidget*>(prefix + f))
                    w->hide();
        listGrid()->setWithheldFields(leaveFields);
    }
    QMenu* menu = menuBar()->addMenu(QStringLiteral("Belge"));
    menu->setObjectName(QStringLiteral("mnuBelge"));
    QAction* print = addCommand(QStringLiteral("mnuBelgeYazdir"), QStringLiteral("Belgeyi Yazdır"), [this] { printDocument(); }, menu);
    // The print command is always added, but it is available only when printAvailable allows it
    // for this session.
    setMenuItemAvailable(print, printAvailable(sdm));
}

QVariant TFIhbar::employee(TDDSet& ds) const
{
    // The row's own SICILID wins. The condition's last bound value is only a fallback for a new
    // row that has none yet.
    const QVariant own = ds.value(QStringLiteral("SICILID"));
    if (!own.isNull())
        return own;
    // The personnel card opens the form on "TUR = ? AND SICILID = ?": its
    // card is the last value bound to the list's condition.
    if (ds.eFilter.contains(QLatin1String("SICILID")) && !ds.eFilterParams.isEmpty())
        return ds.eFilterParams.constLast();
    // Null when neither is known. fillNewDocument then leaves SICILID unset and the card texts
    // empty.
    return {};
}

void TFIhbar::fillNewDocument(TDDSet& ds)
{
    const QVariant sicilId = employee(ds);
    // With a null id the query matches no card, and the lambda below then turns every card text
    // into an empty string.
    const ResultSet card = sdm_.DB().query(QStringLiteral("SELECT ADI, SOYADI, GOREVI FROM PSICIL WHERE SICILID = ?"), {sicilId});
    const auto text = [&](const char* c) -> QString { return card.isEmpty() ? QString() : card.value(0, QString::fromLatin1(c)).toString(); };
    const payroll::DocumentDefaults d =
        payroll::documentDefaults(kind_, text("ADI"), text("SOYADI"), text("GOREVI"), QDateTime::currentDateTime());
    // Written only when known, so an unknown employee leaves the field as it is.
    if (!sicilId.isNull())
        ds.setValue(QStringLiteral("SICILID"), sicilId);
    ds.setValue(QStringLiteral("TARIH"), d.tarih);
    ds.setValue(QStringLiteral("SAAT"), d.saat);
    ds.setValue(QStringLiteral("TUR"), d.tur);
    ds.setValue(QStringLiteral("ACIKLAMA"), d.aciklama);
    // Leave dates, days and year are filled only for kinds that show the leave fields. For the
    // other kinds these fields stay empty.
    if (payroll::documentHasLeave(kind_)) {
        ds.setValue(QStringLiteral("IZINBAS"), d.izinBas);
        ds.setValue(QStringLiteral("IZINSON"), d.izinSon);
        ds.setValue(QStringLiteral("IZINGUN"), d.izinGun);
        ds.setValue(QStringLiteral("IZINYILI"), d.izinYili);
    }
}

void TFIhbar::printDocument()
{
    TDDSet& ds = listDataset();
    // With no current row the print stops without a message.
    if (!ds.isOpen() || ds.isEmpty())
        throw SilentAbort();
    // The current row's IHTARID picks the document, which is printed on this kind's layout.
    printLayout(sdm_, payroll::documentPrint(sdm_.DB(), kind_, ds.value(QStringLiteral("IHTARID")).toInt()));
}

}  // namespace morvena
