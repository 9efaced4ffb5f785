// Caption languages of forms: the caption table filled from a form, captions
// switched by language column, and one translation carried to every form.
#include "core/language.h"
#include "support/testdb.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

using namespace morvena;
using morvena::test::DbTest;

TEST(LanguageColumn, OnlyTheThreeKnownLanguagesHaveAColumn)
{
    // Only ENGLISH, GERMAN and RUSSIAN map to columns 1 to 3; any other name, including TURKISH
    // and the empty string, gives 0.
    const std::pair<const char*, int> cases[] = {{"ENGLISH", 1}, {"GERMAN", 2}, {"RUSSIAN", 3},
                                                 {"TURKISH", 0}, {"FRENCH", 0},  {"", 0}};
    for (const auto& [language, column] : cases)
        EXPECT_EQ(LanguageColumn(QString::fromUtf8(language)), column) << language;
}

// Builds form FTest with four named captions: a label, a button, a group box and an action. A line
// edit holding data and an unnamed label must never count as captions.
class LanguageTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        form.setObjectName(QStringLiteral("FTest"));
        form.setWindowTitle(QStringLiteral("Test Formu"));
        label = new QLabel(QStringLiteral("Adı"), &form);
        label->setObjectName(QStringLiteral("LAdi"));
        button = new QPushButton(QStringLiteral("&Kaydet"), &form);
        button->setObjectName(QStringLiteral("BtnKaydet"));
        group = new QGroupBox(QStringLiteral("Genel"), &form);
        group->setObjectName(QStringLiteral("GBGenel"));
        action = new QAction(QStringLiteral("Sil"), &form);
        action->setObjectName(QStringLiteral("actSil"));
        auto* edit = new QLineEdit(QStringLiteral("bir değer"), group);  // data, not a caption
        edit->setObjectName(QStringLiteral("EAdi"));
        new QLabel(QStringLiteral("isimsiz"), &form);  // no name: nothing to find it by
    }
    // Adds one LANGCAPT row, filling LANG1 to LANG5 by position. Any missing or empty entry in
    // langs is stored as NULL.
    void addRow(const QString& formName, const QString& comp, const QString& caption, const QStringList& langs)
    {
        QVariantList values = {formName, comp, caption};
        for (int i = 0; i < 5; ++i)
            values << (langs.value(i).isEmpty() ? QVariant() : QVariant(langs.value(i)));
        db().exec(QStringLiteral("INSERT INTO LANGCAPT (FORMNAME, COMPNAME, CAPTION, LANG1, LANG2, LANG3, LANG4, LANG5) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  values);
    }
    // The four captions in a fixed order.
    QStringList captions() const { return {label->text(), button->text(), group->title(), action->text()}; }
    // English and German rows for the four captions, except the label, which has English only. A
    // stale component and another form's row check that only FTest's existing components change.
    void addGermanAndEnglish()
    {
        addRow(QStringLiteral("FTest"), QStringLiteral("LAdi"), QStringLiteral("Adı"), {QStringLiteral("Name")});
        addRow(QStringLiteral("FTest"), QStringLiteral("BtnKaydet"), QStringLiteral("&Kaydet"),
               {QStringLiteral("&Save"), QStringLiteral("&Speichern")});
        addRow(QStringLiteral("FTest"), QStringLiteral("GBGenel"), QStringLiteral("Genel"),
               {QStringLiteral("General"), QStringLiteral("Allgemein")});
        addRow(QStringLiteral("FTest"), QStringLiteral("actSil"), QStringLiteral("Sil"),
               {QStringLiteral("Delete"), QStringLiteral("Löschen")});
        // A component removed from the form since.
        addRow(QStringLiteral("FTest"), QStringLiteral("BtnEski"), QStringLiteral("Eski"),
               {QStringLiteral("Old"), QStringLiteral("Alt")});
        // Another form's row with the same component name.
        addRow(QStringLiteral("FBaska"), QStringLiteral("LAdi"), QStringLiteral("Adı"),
               {QStringLiteral("Other"), QStringLiteral("Andere")});
    }

    QWidget form;
    QLabel* label = nullptr;
    QPushButton* button = nullptr;
    QGroupBox* group = nullptr;
    QAction* action = nullptr;
};

TEST_P(LanguageTest, TheCaptionTableIsFilledOnceFromTheNamedCaptions)
{
    // Only the four named captions are stored, giving 4; the line edit and the unnamed label are
    // skipped.
    EXPECT_EQ(FillCaptionTable(*sdm, &form), 4);
    const ResultSet r =
        db().query(QStringLiteral("SELECT COMPNAME, CAPTION FROM LANGCAPT WHERE FORMNAME = ? ORDER BY COMPNAME"),
                   {QStringLiteral("FTest")});
    QStringList rows;
    for (int i = 0; i < r.rowCount(); ++i)
        rows << r.value(i, 0).toString() + u'=' + r.value(i, 1).toString();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("BtnKaydet=&Kaydet"), QStringLiteral("GBGenel=Genel"),
                                 QStringLiteral("LAdi=Adı"), QStringLiteral("actSil=Sil")}));

    // A form that has rows is left as it is, even when its captions changed.
    label->setText(QStringLiteral("Adı Soyadı"));
    EXPECT_EQ(FillCaptionTable(*sdm, &form), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM LANGCAPT")).toInt(), 4);
}

TEST_P(LanguageTest, ColumnsSwitchCaptionsAndEmptyTranslationsKeepTheTurkish)
{
    addGermanAndEnglish();
    const QStringList turkish = captions();

    // LANG2 of "Adı" is empty: German keeps the Turkish caption.
    EXPECT_EQ(ApplyCaptionLanguage(*sdm, &form, 2), 3);
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("Adı"), QStringLiteral("&Speichern"), QStringLiteral("Allgemein"),
                                       QStringLiteral("Löschen")}));
    // English fills all four captions. The stale row and the other form's row change nothing, so
    // the count stays at 4.
    EXPECT_EQ(ApplyCaptionLanguage(*sdm, &form, 1), 4);
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("Name"), QStringLiteral("&Save"), QStringLiteral("General"),
                                       QStringLiteral("Delete")}));
    // Column 0 ("Turkish") brings the designed captions back.
    EXPECT_EQ(ApplyCaptionLanguage(*sdm, &form, 0), 4);
    EXPECT_EQ(captions(), turkish);
    // The line edit's text is data and stays as it was through every switch.
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("EAdi"))->text(), QStringLiteral("bir değer"));
}

TEST_P(LanguageTest, ALanguageWithoutColumnChangesNoCaption)
{
    addGermanAndEnglish();
    label->setText(QStringLiteral("Adı (değişti)"));
    sdm->session().CurrentLanguage = QStringLiteral("FRENCH");
    // FRENCH has no column, so nothing changes, not even a caption altered since the form was
    // built. ENGLISH then maps to LANG1.
    EXPECT_EQ(ApplySessionLanguage(*sdm, &form), 0);
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("Adı (değişti)"), QStringLiteral("&Kaydet"), QStringLiteral("Genel"),
                                       QStringLiteral("Sil")}));

    sdm->session().CurrentLanguage = QStringLiteral("ENGLISH");
    EXPECT_EQ(ApplySessionLanguage(*sdm, &form), 4);
    EXPECT_EQ(label->text(), QStringLiteral("Name"));
}

// The user is asked once. On Yes, each non-empty translation is written into every row, in any
// form, whose CAPTION equals the text exactly. Empty translations leave their columns as they
// were.
TEST_P(LanguageTest, ATranslationReachesEveryFormAndOnlyTheFilledColumns)
{
    const QString caption = QStringLiteral("Personel'in Adı");
    addRow(QStringLiteral("F1"), QStringLiteral("LAd"), caption, {QString(), QStringLiteral("Vorname")});
    addRow(QStringLiteral("F2"), QStringLiteral("LblAd"), caption, {QStringLiteral("eski"), QString(), QString(),
                                                                     QStringLiteral("ek")});
    addRow(QStringLiteral("F2"), QStringLiteral("LblSoyad"), QStringLiteral("Soyadı"), {QStringLiteral("Surname")});
    // This caption only starts with the text, so its row must stay empty.
    addRow(QStringLiteral("F3"), QStringLiteral("LAdSoyad"), caption + QStringLiteral(" Soyadı"), {});
    const QString select = QStringLiteral("SELECT COMPNAME, LANG1, LANG2, LANG3, LANG4, LANG5 FROM LANGCAPT ORDER BY LANGID");
    auto table = [&] {
        const ResultSet r = db().query(select);
        QStringList rows;
        for (int i = 0; i < r.rowCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < 6; ++c)
                cells << r.value(i, c).toString();
            rows << cells.join(u'|');
        }
        return rows;
    };
    const QStringList before = table();
    const QStringList translations = {QStringLiteral("Staff Name"), QString(), QStringLiteral("Imya"), QString(), QString()};
    const QString question = QStringLiteral("Tüm Formlarda Personel'in Adı  Çevrilecektir. Onaylayınız");

    // Answering No returns false, records the question once and leaves the table as it was.
    prompter.answers = {Answer::No};
    EXPECT_FALSE(TranslateCaptionInAllForms(*sdm, caption, translations));
    EXPECT_EQ(prompter.questions, QStringList{question});
    EXPECT_EQ(table(), before);

    prompter.answers = {Answer::Yes};
    EXPECT_TRUE(TranslateCaptionInAllForms(*sdm, caption, translations));
    // LAd keeps its German and LblAd keeps its LANG4, while LblAd's old LANG1 is replaced.
    // LblSoyad and LAdSoyad are untouched.
    EXPECT_EQ(table(), (QStringList{QStringLiteral("LAd|Staff Name|Vorname|Imya||"),
                                    QStringLiteral("LblAd|Staff Name||Imya|ek|"),
                                    QStringLiteral("LblSoyad|Surname||||"),
                                    QStringLiteral("LAdSoyad|||||")}));
}

MORVENA_ON_BOTH_ENGINES(LanguageTest);
