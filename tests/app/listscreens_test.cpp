// The administration lists as a new user meets them: their designed
// columns on first show and never a password hash; the discard question
// of the program's prompter keeps the edits on Enter.
#include "app/admin/firmaz.h"
#include "app/admin/userforms.h"
#include "app/ui/qtprompter.h"
#include "core/inifile.h"
#include "forms/ui/listgrid.h"
#include "forms/ui/tfstddao.h"
#include "support/testdb.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace morvena;
using morvena::test::DbTest;

namespace {

QStringList shownFields(StdListForm& form)
{
    QStringList out;
    for (int c : form.listGrid()->visibleColumns())
        out << form.listGrid()->fieldAt(c);
    return out;
}

}  // namespace

class ListScreensTest : public DbTest {};

TEST_P(ListScreensTest, CompanyFieldsAndUsersOpenWithTheirDesignedColumnsOnly)
{
    db().exec(QStringLiteral("INSERT INTO PFIRMA (FIRMAID, KISAADI, UNVAN) VALUES (1, 'ACME', 'Acme A.Ş.')"));
    const std::unique_ptr<TFStdDao> firmaz(makeCompanyDeclarationFields(*sdm, nullptr));
    firmaz->show();
    const QStringList companyFields{QStringLiteral("FIRMAID"), QStringLiteral("KISAADI"), QStringLiteral("UNVAN"),
                                    QStringLiteral("SSKSICILNO"), QStringLiteral("SSKCD"), QStringLiteral("MMARACINO"),
                                    QStringLiteral("ADRES1"), QStringLiteral("ADRES2"), QStringLiteral("VDNO")};
    EXPECT_EQ(shownFields(*firmaz), companyFields);
    IniFile design(sdm->installDir().path(QStringLiteral("Tnm/FIRMAZ.tnm")));
    ASSERT_TRUE(design.load());
    EXPECT_EQ(design.keys(QStringLiteral("Alanlar")), companyFields);
    EXPECT_EQ(design.value(QStringLiteral("Alanlar"), QStringLiteral("UNVAN")), QStringLiteral("Firma Ünvanı,260"));

    TFUser users(*sdm);
    users.show();
    const QStringList userFields = shownFields(users);
    EXPECT_EQ(userFields.first(), QStringLiteral("KODU"));
    for (const QString& secret : {QStringLiteral("SIFRESI"), QStringLiteral("SIFREHASH")})
        EXPECT_FALSE(userFields.contains(secret)) << secret.toStdString();
    IniFile userDesign(users.designFilePath());
    ASSERT_TRUE(userDesign.load());
    EXPECT_EQ(userDesign.keys(QStringLiteral("Alanlar")), userFields);
}

MORVENA_ON_BOTH_ENGINES(ListScreensTest);

TEST(QtPrompterTest, TheDiscardQuestionKeepsTheEditsOnEnter)
{
    QtPrompter prompter;
    QString title;
    bool noIsDefault = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_FALSE(prompter.askWarningDefaultNo(QStringLiteral("Kaydetmeden Çıkıyorsunuz !"),
                                              QStringLiteral("Yaptığınız değişiklikler kaydedilmeyecek ! Emin misiniz ?")));
    EXPECT_EQ(title, QStringLiteral("Kaydetmeden Çıkıyorsunuz !"));
    EXPECT_TRUE(noIsDefault);
}
