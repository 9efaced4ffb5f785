// The administration lists as a new user meets them: their designed
// columns on first show and never a password hash; the discard question
// of the program's prompter keeps the edits on Enter.
#include "app/admin/firmaz.h"
#include "app/admin/userforms.h"
#include "app/ui/formopener.h"
#include "app/ui/qtprompter.h"
#include "app/ui/shellcommands.h"
#include "app/ui/tfmain.h"
#include "core/inifile.h"
#include "core/login.h"
#include "forms/ui/listgrid.h"
#include "forms/ui/tfstddao.h"
#include "support/modal.h"
#include "support/testdb.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace morvena;
using morvena::test::DbTest;

namespace {

// Maps each visible column index of the list grid to its field name, in the order the grid reports
// them.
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
    // The unique_ptr owns the form, which is created with a null parent.
    const std::unique_ptr<TFStdDao> firmaz(makeCompanyDeclarationFields(*sdm, nullptr));
    firmaz->show();
    const QStringList companyFields{QStringLiteral("FIRMAID"), QStringLiteral("KISAADI"), QStringLiteral("UNVAN"),
                                    QStringLiteral("SSKSICILNO"), QStringLiteral("SSKCD"), QStringLiteral("MMARACINO"),
                                    QStringLiteral("ADRES1"), QStringLiteral("ADRES2"), QStringLiteral("VDNO")};
    EXPECT_EQ(shownFields(*firmaz), companyFields);
    IniFile design(sdm->installDir().path(QStringLiteral("Tnm/FIRMAZ.tnm")));
    ASSERT_TRUE(design.load());
    // The shown columns must equal the keys of the "Alanlar" section of the installed FIRMAZ.tnm
    // design, in the same order.
    EXPECT_EQ(design.keys(QStringLiteral("Alanlar")), companyFields);
    EXPECT_EQ(design.value(QStringLiteral("Alanlar"), QStringLiteral("UNVAN")), QStringLiteral("Firma Ünvanı,260"));

    TFUser users(*sdm);
    users.show();
    const QStringList userFields = shownFields(users);
    EXPECT_EQ(userFields.first(), QStringLiteral("KODU"));
    // Neither SIFRESI nor SIFREHASH may be shown; the streamed name tells which one failed.
    for (const QString& secret : {QStringLiteral("SIFRESI"), QStringLiteral("SIFREHASH")})
        EXPECT_FALSE(userFields.contains(secret)) << secret.toStdString();
    IniFile userDesign(users.designFilePath());
    ASSERT_TRUE(userDesign.load());
    // Because the design keys equal the shown fields, the saved design never lists the secret
    // columns either.
    EXPECT_EQ(userDesign.keys(QStringLiteral("Alanlar")), userFields);
}

TEST_P(ListScreensTest, AdministrationScreensOpenAtAUsableSizeOnTheMainWindow)
{
    db().exec(QStringLiteral("INSERT INTO [USER] (KODU, ADI, YETKISI, YGRUBU, PERSONEL) VALUES ('S', 'Supervisor', 7, 0, 1), "
                             "('MUHASEBE', 'Muhasebe Grubu', 3, 1, 1)"));
    db().exec(QStringLiteral("INSERT INTO PFIRMA (FIRMAID, KISAADI, UNVAN) VALUES (1, 'ACME', 'Acme A.Ş.')"));
    TFMain main(*sdm);
    registerShellCommands(main);
    // Logs in as user S with an empty password; the form opener runs under this login.
    main.login = [this] { return Login(*sdm).submit(QStringLiteral("S"), QString()).ok; };
    main.resize(1000, 700);
    main.show();
    const QString shots = qEnvironmentVariable("MORVENA_SCREENSHOT_DIR");
    // The engine name from the test parameter goes into screenshot file names.
    const QString engine = QString::fromStdString(test::engineTestName({GetParam(), 0}));
    for (const char* name : {"TFUser", "TFUserGrup", "TFYetkiT", "TFLog", "TFMesaj", "TFFirmaZ"}) {
        SCOPED_TRACE(name);
        bool seen = false;
        // The handler checks the modal list form and closes it, so the modal OpenForm call below
        // can return; seen proves that it ran.
        test::onModal<StdListForm>([&](StdListForm* form) {
            seen = true;
            // Lets pending resize and layout events run before the geometry is read.
            QApplication::processEvents();
            const QRect screen = form->screen()->availableGeometry();
            // Wide enough for every column, else as wide as the screen allows.
            const bool fits = form->listGrid()->horizontalScrollBar()->maximum() == 0;
            // A zero scroll maximum means every column fits; otherwise the frame must reach the
            // available screen width, with two pixels of tolerance.
            EXPECT_TRUE(fits || form->frameGeometry().width() >= screen.width() - 2) << form->width();
            EXPECT_GE(form->width(), 640);
            EXPECT_LE(form->frameGeometry().width(), screen.width());
            // Screenshots are written only when MORVENA_SCREENSHOT_DIR is set.
            if (!shots.isEmpty())
                form->grab().save(shots + u'/' + QString::fromLatin1(name) + u'-' + engine + QStringLiteral(".png"));
            form->close();
        });
        main.forms().OpenForm(QString::fromLatin1(name), 0, true);
        EXPECT_TRUE(seen);
    }
}

MORVENA_ON_BOTH_ENGINES(ListScreensTest);

TEST(QtPrompterTest, TheDiscardQuestionKeepsTheEditsOnEnter)
{
    QtPrompter prompter;
    QString title;
    bool noIsDefault = false;
    // The zero-delay timer fires inside the message box's own event loop, because
    // askWarningDefaultNo blocks until the box closes.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
        // Return presses the default button, so with No as the default the call returns false.
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_FALSE(prompter.askWarningDefaultNo(QStringLiteral("Kaydetmeden Çıkıyorsunuz !"),
                                              QStringLiteral("Yaptığınız değişiklikler kaydedilmeyecek ! Emin misiniz ?")));
    EXPECT_EQ(title, QStringLiteral("Kaydetmeden Çıkıyorsunuz !"));
    EXPECT_TRUE(noIsDefault);
}
