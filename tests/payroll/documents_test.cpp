// The standard texts and leave defaults of the employment documents.
#include "payroll/documents.h"

#include <gtest/gtest.h>

using namespace morvena::payroll;

// All four kinds are built from the same fixed moment and the same name. The title is passed only
// for the warning, which puts it into its text; the other kinds get an empty string.
TEST(Documents, StandardTextsAndLeaveDefaults)
{
    // A fixed clock keeps the expected texts stable: the warning and the minutes embed the date as
    // 05.03.2024, with the day first and leading zeros.
    const QDateTime now(QDate(2024, 3, 5), QTime(9, 30));
    const DocumentDefaults warning = documentDefaults(Warning, QStringLiteral("Ali"), QStringLiteral("Yılmaz"), QStringLiteral("Usta"), now);
    EXPECT_EQ(warning.tur, QStringLiteral("IHTAR"));
    EXPECT_EQ(warning.aciklama,
              QStringLiteral("İşyerimizde Usta görevinde çalışmaktasınız. Yaptığınız hatalara istinaden, amirinizce tarafınıza bildirilen "
                             "sürekli ikazlara rağmen (tebliğlere rağmen)  hatalarınız devam etmektedir. 05.03.2024 tarihi itibariyle iş "
                             "bu İhtarname’nin tarafınıza hazırlanması ve mevcut hata durumunun tekrar meydana gelmesi  durumunda 4857 "
                             "Sayılı İş Kanununun  4857/25-II-H uyarınca bildirimsiz ve tazminatsız olarak iş akdinizin fesh edileceği  "
                             "hususunda bilginizi rica ederiz."));
    // A warning carries no leave dates, so its leave start stays an invalid date.
    EXPECT_FALSE(warning.izinBas.isValid());

    const DocumentDefaults minutes = documentDefaults(Minutes, QStringLiteral("Ali"), QStringLiteral("Yılmaz"), QString(), now);
    EXPECT_EQ(minutes.tur, QStringLiteral("TUTANAK"));
    EXPECT_EQ(minutes.aciklama,
              QStringLiteral("Yukarıdaki kimlik bilgileri bulunan Ali  Yılmaz  işverenliğimizden izin almaksızın  ve haber vermeksizin "
                             "05.03.2024 tarihinde işine gelmemiştir. İş bu tutanak, durumu belgelemek üzere işyerinde,  aşağıda imzaları "
                             "bulunan kişilerce düzenlenmiş ve okunup imzalanmıştır."));

    const DocumentDefaults paid = documentDefaults(PaidLeave, QStringLiteral("Ali"), QStringLiteral("Yılmaz"), QString(), now);
    EXPECT_EQ(paid.tur, QStringLiteral("YILLIKIZIN"));
    EXPECT_TRUE(paid.aciklama.isEmpty());
    // Paid leave defaults to a week from the given day: 5 March plus 7 days is 12 March. The day
    // count is 7, the difference between the two dates and not an inclusive count of 8.
    EXPECT_EQ(paid.izinBas, QDate(2024, 3, 5));
    EXPECT_EQ(paid.izinSon, QDate(2024, 3, 12));
    EXPECT_EQ(paid.izinGun, 7);
    EXPECT_EQ(paid.izinYili, 2024);

    const DocumentDefaults unpaid = documentDefaults(UnpaidLeave, QStringLiteral("Ali"), QStringLiteral("Yılmaz"), QString(), now);
    EXPECT_EQ(unpaid.tur, QStringLiteral("UCRETSIZIZIN"));
    EXPECT_EQ(unpaid.aciklama, QStringLiteral("Yukarıda kimlik bilgileri belirtilen  Ali  Yılmaz  ın belirtilen tarihler arasında "
                                              "ÜCRETSİZ izin kullanmasında sakınca yoktur."));
    // Unpaid leave gets the same one-week default end as paid leave.
    EXPECT_EQ(unpaid.izinSon, QDate(2024, 3, 12));
    EXPECT_EQ(documentListCaption(UnpaidLeave), QStringLiteral("Ücretsiz İzin Listesi"));
    // The value 5 is expected to be refused as a document kind.
    EXPECT_FALSE(isDocumentKind(5));
}
