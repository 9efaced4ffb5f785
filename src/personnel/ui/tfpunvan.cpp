/*
 * Builds the position-definition screen for table PUNVAN and ties deletion to a usage check.
 * `screen()` builds one static ScreenDef the first time it is called: seven fixed columns, then a
 * head-count column and a budget-salary column for each of the twelve months. The constructor
 * applies that definition and installs a `beforeDelete` hook that turns a refusal from
 * `positionDeleteRefusal` into a UserError.
 */
#include "personnel/ui/tfpunvan.h"

#include "core/sqlerror.h"
#include "forms/tddset.h"
#include "personnel/definitions.h"

namespace morvena {

const ScreenDef& TFPUNVAN::screen()
{
    // The immediately invoked lambda runs once; later calls return the same definition.
    static const ScreenDef def = [] {
        using C = ScreenColumn;
        ScreenDef s{.table = QStringLiteral("PUNVAN"), .order = QStringLiteral("UNVANID")};
        s.columns = {
            {.field = "UNVANID", .caption = "Ünvan", .width = 60, .place = C::ListOnly},
            {.field = "UNVANKODU", .caption = "Kodu", .width = 80},
            {.field = "UNVANADI", .caption = "Adı", .width = 180},
            {.field = "UNVANADIENG", .caption = "Adı", .width = 180},
            {.field = "DEPTKODU", .caption = "Departman", .width = 70, .lookup = Lookup::Departments},
            {.field = "DEPADI", .caption = "Departman Adı", .width = 150, .keyField = "DEPTKODU", .table = "PDEPARTMAN", .key = "DEPKODU",
             .result = "DEPADI"},
            {.field = "BTOPLAM", .caption = "Bütçe Toplam Değeri", .width = 120, .expression = positionBudgetExpression()},
        };
        // Indexed by month minus one: m = 1 gives "Ocak", m = 12 gives "Aralık".
        static const char* const months[] = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                                              "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};
        for (int m = 1; m <= 12; ++m) {
            // Zero-padded to two digits, so m = 3 gives "03" and the fields P03 and M03.
            const QString mm = QStringLiteral("%1").arg(m, 2, 10, QChar(u'0'));
            const QString month = QString::fromUtf8(months[m - 1]);
            // Both columns of a month share one group, and in the list their captions carry the
            // month name, e.g. "Mart Çalışan Pers." for P03.
            s.columns.append({.field = QStringLiteral("P") + mm, .caption = QStringLiteral("Çalışan Pers."),
                              .listCaption = month + QStringLiteral(" Çalışan Pers."), .group = month, .width = 70});
            s.columns.append({.field = QStringLiteral("M") + mm, .caption = QStringLiteral("Bütçe Maaş Rakamı"),
                              .listCaption = month + QStringLiteral(" Bütçe Maaş Rakamı"), .group = month, .width = 90});
        }
        return s;
    }();
    return def;
}

TFPUNVAN::TFPUNVAN(TFSDM& sdm, QWidget* parent) : TFStdDev(sdm, QStringLiteral("FPUNVAN"), QStringLiteral("Personel Ünvan Tanım"), parent)
{
    applyScreen(screen());
    // When `positionDeleteRefusal` returns a message for this UNVANID, the message is thrown as a
    // UserError. An empty optional lets the hook return normally.
    listDataset().beforeDelete = [](TDDSet& d) {
        if (const auto refusal = positionDeleteRefusal(d.connection(), d.value(QStringLiteral("UNVANID"))))
            throw UserError(*refusal);
    };
}

}  // namespace morvena
