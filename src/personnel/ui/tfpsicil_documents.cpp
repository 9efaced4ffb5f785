// What the card makes for other areas: working days, sick-leave papers,
// release rows, costs, documents and the payroll of the month. Prints go
// through the print seam and wait for it; forms of other areas wait for
// their class.
#include "core/formseams.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "forms/tddset.h"
#include "forms/ui/detailtab.h"
#include "personnel/cardhistory.h"
#include "personnel/cardpayroll.h"
#include "payroll/reportdata.h"
#include "personnel/cardprints.h"
#include "personnel/costtransfer.h"
#include "personnel/release.h"
#include "payroll/reportdata.h"
#include "personnel/ui/tfpsicil.h"
#include "personnel/workingdays.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace morvena {

// Collects SICILID for each selected grid row, in the order the grid reports them. With no
// selection it falls back to the current record when recNo is 0 or more. The list is empty when
// there is no current row.
QVariantList TFPSicil::selectedCards()
{
    QVariantList ids;
    TDDSet& ds = listDataset();
    const int key = ds.fieldIndex(QStringLiteral("SICILID"));
    QList<int> rows = listGrid()->selectedRowNumbers();
    if (rows.isEmpty() && ds.recNo() >= 0)
        rows << ds.recNo();
    for (int r : rows)
        ids << ds.rowValue(r, key);
    return ids;
}

// Every print of the card goes through printLayout with this form's sdm_.
void TFPSicil::print(const PrintRequest& request) { printLayout(sdm_, request); }

// Adds a button to the detail tab of table. With needsPrint set, the button is enabled only where
// printAvailable holds. Other buttons keep their default state.
QPushButton* TFPSicil::tabButton(const QString& table, const QString& name, const QString& text, bool needsPrint,
                                 const std::function<void()>& run)
{
    QPushButton* b = detailTab(table)->addButton(name, text, run);
    if (needsPrint)
        b->setEnabled(printAvailable(sdm_));
    return b;
}

void TFPSicil::addDocumentCommands()
{
    // Working days and the sick-leave papers from them.
    tabButton(QStringLiteral("VIZITEGUN"), QStringLiteral("BtnCalismaGunleri"), QStringLiteral("Çalışma Günleri Ekle"), false, [this] {
        // The tab is reopened after the rows are rebuilt in the database so its grid shows them.
        rebuildWorkingDays(sdm_.DB(), cardId());
        detailTab(QStringLiteral("VIZITEGUN"))->reopen();
    });
    for (const auto& [name, text, paper] :
         {std::tuple{"BtnVizite", "Vizite Kağıdı Bas", SickLeavePaper::Employee},
          {"BtnViziteY1", "Anne ve Baba  İçin Vizite Kağıdı", SickLeavePaper::Parents},
          {"BtnViziteY2", "Eş ve Çocuklar İçin Vizite Kağıdı", SickLeavePaper::SpouseAndChildren}}) {
        // The binding is copied into a plain local so the lambda can capture it by value. Each
        // button then prints its own paper kind.
        const SickLeavePaper p = paper;
        tabButton(QStringLiteral("VIZITEGUN"), QString::fromLatin1(name), QString::fromUtf8(text), true,
                  [this, p] { print(sickLeavePrint(sdm_.DB(), cardId(), p)); });
    }

    // Release rows and the release form.
    tabButton(QStringLiteral("PIHBAR"), QStringLiteral("BtnStandartIhbar"), QStringLiteral("Standart İhbar Bilgilerini Aktar"), false, [this] {
        // The tab is reopened so the rows added for this card appear.
        addStandardReleaseRows(sdm_, cardId());
        detailTab(QStringLiteral("PIHBAR"))->reopen();
    });
    tabButton(QStringLiteral("PIHBAR"), QStringLiteral("BtnIbraname"), QStringLiteral("İbraname Formunu Yazdır"), true,
              [this] { printReleaseForm(true); });

    // Receipts and statements of the account and cost rows.
    for (const char* table : {"PBORCISL", "PMALIYET"}) {
        const QString t = QString::fromLatin1(table);
        tabButton(t, QStringLiteral("BtnMakbuz"), QStringLiteral("Makbuz Yazdır"), true, [this] { print(receiptPrint(sdm_.DB(), cardId())); });
    }
    QPushButton* statement = tabButton(QStringLiteral("PBORCISL"), QStringLiteral("BtnEkstre"), QStringLiteral("Ekstre Yazdır"), false, [this] {
        DetailTab* account = detailTab(QStringLiteral("PBORCISL"));
        const QString path = sdm_.installDir().path(QStringLiteral("Tsr/PExtraL.FRF"));
        // The account grid is written as a template under the install directory's Tsr/PExtraL.FRF.
        // Only when that write succeeds are the path and the tab's dataset handed to the
        // textReport seam.
        if (writeGridTemplate(path, *account->grid(), QStringLiteral("Personel Hesap Listesi")))
            seams().textReport(*this, path, account->dataset());
    });
    // This is enabled only when the textReport seam is set, since it never goes through
    // printLayout.
    statement->setEnabled(bool(seams().textReport));

    // Costs from the definitions and from the payrolls.
    QMenu* costs = menuBar()->addMenu(QStringLiteral("Maliyetler"));
    costs->setObjectName(QStringLiteral("mnuMaliyetler"));
    // The same two lambdas serve the menu entries and the tab buttons, so both paths run
    // transferCosts alike.
    const auto fixed = [this] { transferCosts(false); };
    const auto fromPayrolls = [this] { transferCosts(true); };
    addCommand(QStringLiteral("mnuSabitMaliyet"), QStringLiteral("Sabit Maliyetleri Aktar"), fixed, costs);
    addCommand(QStringLiteral("mnuBordroMaliyet"), QStringLiteral("Bordro Maliyetlerini Aktar"), fromPayrolls, costs);
    tabButton(QStringLiteral("PMALIYET"), QStringLiteral("BtnSabitMaliyet"), QStringLiteral("Sabit Tanımlardan Maliyetleri Aktar"), false, fixed);
    tabButton(QStringLiteral("PMALIYET"), QStringLiteral("BtnBordroMaliyet"), QStringLiteral("Bordrolardan Maliyetleri Aktar"), false,
              fromPayrolls);

    // Documents.
    QMenu* documents = menuBar()->addMenu(QStringLiteral("Çıktılar"));
    documents->setObjectName(QStringLiteral("mnuCiktilar"));
    // An empty target makes handOver gate this on printAvailable.
    handOver(documents, QStringLiteral("mnuSozlesme"), QStringLiteral("Sözleşme Formu "), QString(),
             [this] { print(contractPrint(sdm_.DB(), cardId())); });
    // In each row, kind is passed to TFIhbar as the request kind and type fills TUR in its
    // condition. The question is appended to the card's name.
    const struct {
        const char* name;
        const char* text;
        const char* question;
        int kind;
        const char* type;
    } documentForms[] = {
        {"mnuYillikIzin", "Yıllık İzin Formu (Ücretli)", " İçin Yıllık İzin Formu Hazırlanacaktır ; Emin misiniz ?", 3, "YILLIKIZIN"},
        {"mnuUcretsizIzin", "Ücretsiz İzin Formu", " İçin Ücretsiz İzin Formu Hazırlanacaktır ; Emin misiniz ?", 4, "UCRETSIZIZIN"},
        {"mnuIhtarname", "İhtarname Belgesi", " İçin İhtarname Formu Hazırlanacaktır ; Emin misiniz ?", 1, "IHTAR"},
        {"mnuTutanak", "Tutanak Belgesi", " İçin Tutanak Formu Hazırlanacaktır ; Emin misiniz ?", 2, "TUTANAK"},
    };
    for (const auto& d : documentForms) {
        const QString question = QString::fromUtf8(d.question), type = QString::fromLatin1(d.type);
        const int kind = d.kind;
        handOver(documents, QString::fromLatin1(d.name), QString::fromUtf8(d.text), QStringLiteral("TFIhbar"), [this, question, type, kind] {
            // The card is fetched before asking, so with no current row the command stops silently
            // before any question.
            const QVariant id = cardId();
            if (!sdm_.AskYesNo(cardName() + question))
                return;
            // The params order matches the condition: type for TUR, then the card id for SICILID.
            openForm(sdm_, {.className = QStringLiteral("TFIhbar"), .modal = true, .condition = QStringLiteral("TUR = ? AND SICILID = ?"),
                            .params = {type, id}, .kind = kind});
        });
    }
    handOver(documents, QStringLiteral("mnuIAB"), QStringLiteral("İşten Ayrılma Belgesi (İAB)"), QString(), [this] { printExitCertificates(); });
    handOver(documents, QStringLiteral("mnuIbraname"), QStringLiteral("İbraname Belgesi"), QString(), [this] { printReleaseForm(false); });
    handOver(documents, QStringLiteral("mnuKimlikBildirim"), QStringLiteral("Kimlik Bildirme Belgesi (Çalışanlara ait)"), QString(),
             [this] { printIdentityNotifications(); });

    // Sick-leave records of the six kinds.
    QMenu* sickLeave = menuBar()->addMenu(QStringLiteral("Vizite"));
    sickLeave->setObjectName(QStringLiteral("mnuVizite"));
    const struct {
        const char* text;
        const char* question;
    } papers[] = {
        {"Vizite Kağıdı (Sigortalıya Ait)", " İçin Vizite Formu Hazırlanacaktır ; Emin misiniz ?"},
        {"Vizite Kağıdı (Eş ve Çocukları için)", " (Eş ve Çocukları İçin Vizite Formu Hazırlanacaktır ; Emin misiniz ?)"},
        {"Vizite Kağıdı (Anne ve Baba için)", " (Anne ve Baba İçin Vizite Formu Hazırlanacaktır ; Emin misiniz ?)"},
        {"Sağlık Belgesi (Sigortalıya Ait)", " İçin Sağlık Belgesi Formu Hazırlanacaktır ; Emin misiniz ?"},
        {"Sağlık Belgesi (Eş ve Çocukları için)", " (Eş ve Çocukları İçin Sağlık Belgesi Formu Hazırlanacaktır ; Emin misiniz ?)"},
        {"Sağlık Belgesi (Anne ve Baba için)", " (Anne ve Baba İçin Sağlık Belgesi Formu Hazırlanacaktır ; Emin misiniz ?)"},
    };
    // kind runs 1 to 6 and indexes papers[kind - 1], so kind 1 is the insured's sick-leave paper
    // and gives the object name mnuVizite1. Working days are rebuilt before the question, so they
    // are rebuilt even when the user answers no.
    for (int kind = 1; kind <= 6; ++kind) {
        const QString question = QString::fromUtf8(papers[kind - 1].question);
        handOver(sickLeave, QStringLiteral("mnuVizite%1").arg(kind), QString::fromUtf8(papers[kind - 1].text), QStringLiteral("TFPVizite"),
                 [this, kind, question] {
                     const QVariant id = cardId();
                     rebuildWorkingDays(sdm_.DB(), id);
                     if (sdm_.AskYesNo(cardName() + question))
                         openForm(sdm_, {.className = QStringLiteral("TFPVizite"), .modal = true, .condition = QStringLiteral("SICILID = ?"),
                                         .params = {id}, .kind = kind});
                 });
    }

    // The month's payroll, payslips and the history copy.
    QMenu* card = findChild<QMenu*>(QStringLiteral("mnuSicil"));
    handOver(card, QStringLiteral("mnuBordroHazirla"), QStringLiteral("Bordro Hazırla"), QStringLiteral("TFPBordro"), [this] { preparePayroll(); });
    handOver(card, QStringLiteral("mnuHesapPusulasi"), QStringLiteral("Hesap Pusulası"), QString(), [this] { printPayslips(); });
    // Reports the outcome of copyCardHistory through historyCopyMessage. Unlike the commands
    // above, this one has no availability check.
    addCommand(QStringLiteral("mnuYedekle"), QStringLiteral("Kart Üzerindeki Değişiklikleri Yedekle"),
               [this] { sdm_.ShowInfo(historyCopyMessage(copyCardHistory(sdm_, cardId()))); }, card);
}

// Needs the wage right and at least one card. The question names the count, so three selected
// cards give "3 Adet …". The second answer applies to all cards and decides whether previews are
// skipped. The active period is used with its companies replaced by the user's companies. One
// print request is built and sent for each card.
void TFPSicil::printPayslips()
{
    requireWageRight();
    const QVariantList ids = selectedCards();
    if (ids.isEmpty())
        return;
    const QString question = ids.size() == 1
                                 ? QStringLiteral("Seçili Olan Kayıt İçin Hesap Pusulası Hazırlanacaktır.Eminmisiniz ?")
                                 : QString::number(ids.size())
                                       + QStringLiteral(" Adet Seçili Sicil Kaydı İçin Hesap Pusulaları Hazırlanacaktır.Eminmisiniz ?");
    if (!sdm_.AskYesNo(question))
        return;
    const bool direct = sdm_.AskYesNo(QStringLiteral("Onay Alınmadan Seçili Kayıtlar Doğrudan Yazıcıya Gönderilsinmi?"));
    payroll::ReportSelection period = payroll::activeSelection(sdm_);
    period.companies = payroll::userCompanies(sdm_);
    for (const QVariant& id : ids) {
        PrintRequest r = payroll::cardPayslips(sdm_, period, id.toInt());
        r.withoutPreview = direct;
        print(r);
    }
}

// Joins ADI and SOYADI of the current row with a space. The confirmation texts start with a space
// or parenthesis because they are appended to this name.
QString TFPSicil::cardName()
{
    TDDSet& ds = listDataset();
    return ds.value(QStringLiteral("ADI")).toString() + u' ' + ds.value(QStringLiteral("SOYADI")).toString();
}

// A non-empty refusal from checkReleaseForm stops the command with that text. An empty refusal
// lets the form print.
void TFPSicil::printReleaseForm(bool fromTab)
{
    const QVariant id = cardId();
    if (const QString refusal = checkReleaseForm(sdm_.DB(), id, fromTab); !refusal.isEmpty())
        throw UserError(refusal);
    print(releaseFormPrint(sdm_.DB(), id));
}

void TFPSicil::printExitCertificates()
{
    const QVariantList ids = selectedCards();
    if (ids.isEmpty())
        return;
    const QString question = ids.size() == 1 ? QStringLiteral("Seçili Olan Kayıt İçin <İAB> Belgesi Hazırlanacaktır.Emin misiniz ?")
                                             : QString::number(ids.size())
                                                   + QStringLiteral(" Adet Seçili Sicil Kaydı İçin <İAB> Belgesi Hazırlanacaktır.Emin misiniz ?");
    if (!sdm_.AskYesNo(question))
        return;
    rebuildWorkingDays(sdm_.DB(), cardId());
    for (const QVariant& id : ids) {
        QString net;
        if (const std::optional<double> onCard = netWageOnCard(sdm_.DB(), id)) {
            net = QString::number(*onCard, 'f', 2);
        } else {
            // The name for the prompt is read from PSICIL for this id, so the prompt names the
            // card being processed rather than the current row. With no row found the name is
            // empty.
            const ResultSet card = sdm_.DB().query(QStringLiteral("SELECT ADI, SOYADI FROM PSICIL WHERE SICILID = ?"), {id});
            const QString name = card.isEmpty() ? QString() : card.value(0, 0).toString() + u' ' + card.value(0, 1).toString();
            if (!sdm_.prompter().askText(QStringLiteral("Personel Net Ücreti"), name + QStringLiteral(" İsimli Personelin Net Ücretini Giriniz"), net)
                || net.trimmed().isEmpty())
                throw UserError(QStringLiteral("Net Ücret Girilmediği İçin İşlem İptal Edildi..."));
        }
        if (const std::optional<PrintRequest> r = exitCertificatePrint(sdm_.DB(), id, sdm_.session().ActiveYear, net))
            print(*r);
    }
}

// The issuer's number is asked once and used on every card's notice. An empty selection or a
// cancelled prompt prints nothing.
void TFPSicil::printIdentityNotifications()
{
    const QVariantList ids = selectedCards();
    QString issuer;
    if (ids.isEmpty()
        || !sdm_.prompter().askText(QStringLiteral("Boşluk Kullanmayınız."), QStringLiteral("Belgeyi Düzenleyen Kişinin Sicil Nosunu Giriniz."),
                                    issuer))
        return;
    for (const QVariant& id : ids)
        print(identityNotificationPrint(sdm_.DB(), id, issuer));
}

// Confirms once, then transfers card by card. NoDefinitions stops the whole run, and the progress
// display is cleared first so it does not stay open. AlreadyThere asks per card whether to delete
// and transfer again with replace set. At the end the progress is cleared, completion is reported,
// and the cost tab is reopened.
void TFPSicil::transferCosts(bool fromPayrolls)
{
    const QVariantList ids = selectedCards();
    if (ids.isEmpty()
        || !sdm_.AskYesNo(fromPayrolls ? QStringLiteral("Seçili Kayıtlar için Bilgiler Aylık Bordrolardan Aktarılacaktır.Emin misiniz?")
                                       : QStringLiteral("Seçili Kayıtlar İçin Sabit Tanımlar Aktarılacaktır.Emin misiniz?")))
        return;
    const QString again = fromPayrolls ? QStringLiteral("Bu sicil için Bordrodan Maliyetler Aktarılmış.Silinip Tekrar Aktarılsınmı?")
                                       : QStringLiteral("Bu sicil için Sabit Maliyetler Aktarılmış.Silinip Tekrar Aktarılsınmı?");
    // The flag picks between payroll and fixed costs. replace is false on the first try and true
    // only after the user agrees to a redo.
    const auto transfer = [this, fromPayrolls](const QVariant& id, bool replace) {
        return fromPayrolls ? transferPayrollCosts(sdm_, id, replace) : transferFixedCosts(sdm_, id, replace);
    };
    int done = 0;
    for (const QVariant& id : ids) {
        // Post-increment shows the count done before this card, so the first card reports 0 of n.
        sdm_.prompter().progress(done++, int(ids.size()), QString());
        const CostTransfer outcome = transfer(id, false);
        if (outcome == CostTransfer::NoDefinitions) {
            sdm_.prompter().progress(0, 0, QString());
            throw UserError(QStringLiteral("Tanımlı Sabit Maliyet Bulunmadığından İşlem İptal Edildi.."));
        }
        if (outcome == CostTransfer::AlreadyThere && sdm_.AskYesNo(again))
            transfer(id, true);
    }
    sdm_.prompter().progress(0, 0, QString());
    sdm_.ShowInfo(QStringLiteral("İşlem Tamamlandı.."));
    detailTab(QStringLiteral("PMALIYET"))->reopen();
}

// The step decides which payroll opens. Refused throws its message. Ask confirms, then
// prepareCardPayroll returns a new id. OpenExisting keeps step.bordroId. The payroll form then
// opens in mode 1, filtered on that BORDROID.
void TFPSicil::preparePayroll()
{
    const QVariant id = cardId();
    const CardPayrollStep step = cardPayrollStep(sdm_, id);
    int payroll = step.bordroId;
    switch (step.kind) {
    case CardPayrollStep::Refused:
        throw UserError(step.message);
    case CardPayrollStep::Ask:
        if (!sdm_.AskYesNo(step.message))
            return;
        payroll = prepareCardPayroll(sdm_, id);
        break;
    case CardPayrollStep::OpenExisting:
        break;
    }
    openForm(sdm_, {.className = QStringLiteral("TFPBordro"), .mode = 1, .modal = true, .condition = QStringLiteral("BORDROID = ?"),
                    .params = {payroll}});
}

}  // namespace morvena
