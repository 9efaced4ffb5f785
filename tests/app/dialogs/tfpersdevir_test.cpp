// An old company carried over into the empty company we work on, and the
// cumulative tax bases alone.
#include "app/dialogs/tfpersdevir.h"
#include "oldcompany.h"

#include <QLabel>
#include <QProgressBar>

using namespace morvena;
using namespace morvena::test;

class TFPersDevirTest : public OldCompanyTest {
protected:
    // Reads VERGIINDTUTAR of card SICILID 1 in the working company, the field where both transfer
    // buttons put the cumulative tax base.
    double taxBaseOfAli()
    {
        return db().scalar(QStringLiteral("SELECT VERGIINDTUTAR FROM PSICIL WHERE SICILID = 1")).toDouble();
    }
};

TEST_P(TFPersDevirTest, CarriesTheOldCompanyOver)
{
    const ConnectionParams old = makeOldCompany();
    {
        // Ali's latest payroll gives the base; January's is passed over.
        Database d;
        d.open(old);
        // The expected base of 1250 is this payroll's KUMDEVIR 50 plus GVMATRAH1 1000 plus
        // GVMATRAH2 200.
        d.exec(QStringLiteral("UPDATE PBORDRO SET KUMDEVIR = 50, GVMATRAH1 = 1000, GVMATRAH2 = 200 WHERE BORDROID = 11"));
        // Payroll 10 gets a large KUMDEVIR so that reading it instead of payroll 11 would break
        // the 1250 check.
        d.exec(QStringLiteral("UPDATE PBORDRO SET KUMDEVIR = 7000 WHERE BORDROID = 10"));
    }
    TFPersDevir form(*sdm);
    form.show();
    auto* carryOver = form.findChild<QPushButton*>(QStringLiteral("BtnDevir"));
    auto* cumulative = form.findChild<QPushButton*>(QStringLiteral("BtnKumulatif"));
    auto* progress = form.findChild<QProgressBar*>(QStringLiteral("PB"));
    auto* copied = form.findChild<QListWidget*>(QStringLiteral("LstTablolar"));
    // Stops the test here if any named child is missing, so the later dereferences cannot crash.
    ASSERT_TRUE(carryOver && cumulative && progress && copied);
    EXPECT_EQ(cumulative->text(), QStringLiteral("&Sadece Kümülatif Matrahları Aktar"));
    // The bar's maximum of 26 matches the 26 table names the list holds after a full carry-over,
    // PSICIL first and VIZITEGUN last.
    EXPECT_EQ(progress->maximum(), 26);

    // Nothing chosen yet.
    QTest::mouseClick(carryOver, Qt::LeftButton);
    EXPECT_EQ(files.infos, QStringList{QStringLiteral("Bilgilerin Alınacağı Personel Şirket Bilgisini Giriniz.")});

    // Selects the old company in the "LstSirketler" list, which the first click lacked.
    pickOldCompany(form, "LstSirketler");
    QTest::mouseClick(carryOver, Qt::LeftButton);
    EXPECT_TRUE(files.errors.isEmpty()) << files.errors.join(u'\n').toStdString();
    EXPECT_EQ(files.infos.last(), QStringLiteral("Bilgiler eski şirketten içinde bulunduğunuz yeni şirkete başarıyla aktarıldı..."));
    EXPECT_EQ(progress->value(), 26);
    ASSERT_EQ(copied->count(), 26);
    EXPECT_EQ(copied->item(0)->text(), QStringLiteral("PSICIL"));
    EXPECT_EQ(copied->item(25)->text(), QStringLiteral("VIZITEGUN"));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("LblTablo"))->text(), QStringLiteral("Aktarılan Tablo : VIZITEGUN"));
    // Three cards and three departments arrive from the old company.
    EXPECT_EQ(count(QStringLiteral("PSICIL")), 3);
    EXPECT_EQ(count(QStringLiteral("PDEPARTMAN")), 3);
    EXPECT_DOUBLE_EQ(taxBaseOfAli(), 1250);

    // The company now has cards: a second carry-over is refused whole.
    QTest::mouseClick(carryOver, Qt::LeftButton);
    EXPECT_EQ(files.errors, QStringList{QStringLiteral("Yeni Girilen Şirkette Sicil Kartları Tanımlı.Kontrol Ediniz..")});
    EXPECT_EQ(count(QStringLiteral("PSICIL")), 3);

    // Only the cumulative bases, after the question.
    db().exec(QStringLiteral("UPDATE PSICIL SET VERGIINDTUTAR = 0"));
    // One queued Yes answers the confirmation question the cumulative button asks.
    files.answers = {Answer::Yes};
    QTest::mouseClick(cumulative, Qt::LeftButton);
    EXPECT_EQ(files.questions.last(), QStringLiteral("Kümülatif Matrahlar Seçmiş Olduğunuz Şirketten \n"
                                                     "İçinde Bulunduğunuz Şirkete Aktarılacaktır.Emin misiniz?"));
    EXPECT_EQ(files.infos.last(), QStringLiteral("Kümülatif Vergi Matrahları Başarıyla Aktarıldı.\n"
                                                 " Sicil Kartlarındaki Vergi İndirimi Alanından Kontrol Edebilirsiniz."));
    EXPECT_DOUBLE_EQ(taxBaseOfAli(), 1250);
}

MORVENA_ON_BOTH_ENGINES(TFPersDevirTest);
