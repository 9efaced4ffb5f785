/*
 * Edits the screen and printer settings of this station, kept under the "Printer" section of the
 * PC configuration. The constructor reads each value with a fallback and shows it in an editable
 * combo or a font box, grouped by output. OK runs save and then accept; save writes back only
 * trimmed, non-empty values and stores the standard output type in both the session and the
 * configuration.
 */
#include "reports/ui/tfprnsetup.h"

#include "core/tfsdm.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace morvena::reports {

namespace {

// The same section name is used for every read in the constructor and every write in save.
const QString kPrinter = QStringLiteral("Printer");
// This full text is the configuration key under which save stores the output type's index.
const QString kOutputKey = QStringLiteral("Listeden Çıktı Türü (0:EkranI 1:EkranII 2:Excel 3:Dosya 5:XML 9:Yazici)");

// Example: {7, 8, 9} gives "7", "8", "9" as combo items.
QStringList numbers(std::initializer_list<int> values)
{
    QStringList out;
    for (int v : values)
        out << QString::number(v);
    return out;
}

}  // namespace

QComboBox* TFPrnSetup::combo(const QString& name, const QStringList& items, const QString& current)
{
    auto* c = new QComboBox(this);
    c->setObjectName(name);
    // Editable, so a value missing from the list can be typed. setCurrentText then shows a stored
    // value such as "13" even though no item holds it.
    c->setEditable(true);
    c->addItems(items);
    c->setCurrentText(current);
    return c;
}

TFPrnSetup::TFPrnSetup(TFSDM& sdm, QWidget* parent) : QDialog(parent), sdm_(sdm)
{
    setObjectName(QStringLiteral("FPrnSetup"));
    setWindowTitle(QStringLiteral("Ekran ve Yazici Ayarlari"));
    // Each reading passes its fallback (for example "9" for the screen font size) on to
    // ReadPcConfig under the "Printer" section.
    auto pc = [&sdm](const char* key, const char* fallback) {
        return sdm.ReadPcConfig(kPrinter, QString::fromUtf8(key), QString::fromUtf8(fallback));
    };
    screenFont_ = new QFontComboBox(this);
    screenFont_->setObjectName(QStringLiteral("EkranFont"));
    screenFont_->setCurrentFont(QFont(pc("Ekran Çıktı Font Adı", "Courier New")));
    screenSize_ = combo(QStringLiteral("EkranFontSize"), numbers({7, 8, 9, 10, 11, 12, 14, 16}), pc("Ekran Çıktı Font Büyüklüğü", "9"));
    printLines_ = combo(QStringLiteral("WinSatir"), numbers({45, 50, 55, 60, 65, 70, 75, 80, 85}), pc("Windows Çıktısında Satır Sayısı", "75"));
    printFont_ = new QFontComboBox(this);
    printFont_->setObjectName(QStringLiteral("WinFont"));
    printFont_->setCurrentFont(QFont(pc("Windows Çıktısındaki Font Adı", "Courier New")));
    printSize_ = combo(QStringLiteral("WinFontSize"), numbers({7, 8, 9, 10, 11, 12, 14, 16}), pc("Windows Çıktısındaki Font Büyüklüğü", "8"));
    dosLines_ = combo(QStringLiteral("DosSatir"), numbers({45, 47, 50, 52, 55, 57, 60}), pc("DOS Çıktı Satır Sayısı", "55"));
    outputType_ = new QComboBox(this);
    outputType_->setObjectName(QStringLiteral("CiktiTuru"));
    outputType_->addItems({QStringLiteral("Ekran I"), QStringLiteral("Ekran II"), QStringLiteral("Excel"), QStringLiteral("Dosya")});
    // Clamped to the four items: a stored 9 shows "Dosya" (index 3), and -1 shows "Ekran I".
    outputType_->setCurrentIndex(std::clamp(sdm.session().ListOutputType, 0, 3));

    // Puts each (label, widget) pair on its own form row inside a titled box. The output type uses
    // an empty label.
    auto group = [this](const QString& title, QList<std::pair<QString, QWidget*>> rows) {
        auto* box = new QGroupBox(title, this);
        auto* form = new QFormLayout(box);
        for (const auto& [label, w] : rows)
            form->addRow(label, w);
        return box;
    };
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group(QStringLiteral("Ekran Ayarlari"), {{QStringLiteral("Font"), screenFont_}, {QStringLiteral("Büyüklük"), screenSize_}}));
    layout->addWidget(group(QStringLiteral("Windows Yazici Çiktisi"),
                            {{QStringLiteral("Satır Sayısı"), printLines_}, {QStringLiteral("Font"), printFont_}, {QStringLiteral("Büyüklük"), printSize_}}));
    layout->addWidget(group(QStringLiteral("Dos Yazici Çiktisi"), {{QStringLiteral("Satır Sayısı"), dosLines_}}));
    layout->addWidget(group(QStringLiteral("Standart Çikti Türü"), {{QString(), outputType_}}));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // save runs before accept, so the values are written before the dialog closes; Cancel writes
    // nothing.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        save();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void TFPrnSetup::save()
{
    auto put = [this](const char* key, const QString& value) {
        // A value that is empty after trimming is skipped, so clearing a combo keeps the value
        // stored before rather than storing blank text.
        if (!value.trimmed().isEmpty())
            sdm_.WritePcConfig(kPrinter, QString::fromUtf8(key), value.trimmed());
    };
    put("Ekran Çıktı Font Adı", screenFont_->currentFont().family());
    put("Ekran Çıktı Font Büyüklüğü", screenSize_->currentText());
    put("Windows Çıktısında Satır Sayısı", printLines_->currentText());
    put("Windows Çıktısındaki Font Adı", printFont_->currentFont().family());
    put("Windows Çıktısındaki Font Büyüklüğü", printSize_->currentText());
    put("DOS Çıktı Satır Sayısı", dosLines_->currentText());
    // The session takes the new index at once, and it is also written to the configuration below.
    sdm_.session().ListOutputType = outputType_->currentIndex();
    // The key is turned into UTF-8 bytes to fit put's const char* parameter; put turns it back
    // with fromUtf8.
    put(kOutputKey.toUtf8().constData(), QString::number(outputType_->currentIndex()));
}

}  // namespace morvena::reports
