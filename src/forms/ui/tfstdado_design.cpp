// TFStdAdo's pop-up menu: design file actions, print formats, list report
// and the tools.
#include "core/installdir.h"
#include "core/language.h"
#include "core/login.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "forms/tddset.h"
#include "forms/ui/tfstdado.h"
#include "forms/ui/tnmfile.h"

#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPointer>

namespace morvena {

void TFStdAdo::buildPopup()
{
    // The menu is parented to the form, so it is deleted with it; the three grids below pop it up
    // at the clicked point.
    PupM_ = new QMenu(this);
    PupM_->setObjectName(QStringLiteral("PupM"));
    // Wraps each menu slot so that a UserError thrown inside it is shown as a message instead of
    // leaving the slot; every action is both registered with makeAction and added to this menu.
    auto add = [this](const char* name, const char* text, auto slot) {
        QAction* a = makeAction(QString::fromLatin1(name), QString::fromUtf8(text));
        connect(a, &QAction::triggered, this, [this, slot] {
            try {
                slot();
            } catch (const UserError& e) {
                showError(e.message());
            }
        });
        PupM_->addAction(a);
        return a;
    };
    // Both prefixes are taken once, when the menu is built, and captured by value in the lambdas
    // below.
    const QString name8 = formName().left(8);
    const QString name7 = formName().left(7);
    add("actLogAdo", "Kayıt Tarihçesi (Log)", [this] { recordHistory(); });
    PupM_->addSeparator();
    add("actListeDizayn", "Liste Çıktısı Dizaynını Göster", [this, name8] { openInEditor(QStringLiteral("Tsr/") + name8 + QStringLiteral(".Lst"), true); });
    add("actListeOtoDizayn", "Liste Çıktısını Otomaik Dizayn Et", [this] {
        if (!sdm_.AskYesNo(QStringLiteral("Mevcut Forma Göre Liste Çıktı Dizaynı Yeniden Yapılacak")))
            return;
        // The old template is deleted first so that writeDefaultListTemplate builds a fresh one
        // from the current grid.
        QFile::remove(listTemplatePath());
        writeDefaultListTemplate();
        sdm_.ShowInfo(QStringLiteral("Mevcut Forma Göre Liste Çıktı Dizaynı Yapıldı"));
    });
    add("actKayitYazDizayn", "Kayıt Yaz Formu Dizaynı", [this, name8] { openInEditor(QStringLiteral("Tsr/") + name8 + QStringLiteral(".Rpf"), true); });
    // The detail files prefix "D" to the first 7 characters, so their names are also 8 characters
    // long.
    add("actDetayListeDizayn", "Detay Listesi Rapor Dizaynı",
        [this, name7] { openInEditor(QStringLiteral("Tsr/D") + name7 + QStringLiteral(".Lst"), true); });
    add("actDetayKayitYazDizayn", "Detay Listesi Kayıt Yaz Formu ",
        [this, name7] { openInEditor(QStringLiteral("Tsr/D") + name7 + QStringLiteral(".Rpf"), true); });
    PupM_->addSeparator();
    add("actFormdaAlanlar", "Formda Gözükecek Alanları Seç", [this] { chooseColumns(); });
    add("actTasarimDosyasi", "Form Tasarım Dosyasını Aç", [this] { openInEditor(QString(), true); });
    add("actFormKaydet", "Form Tasarımını Kaydet", [this] { saveFormDesign(); });
    add("actLanguageDesign", "Language Design", [this] { editCaptionFile(); });
    PupM_->addSeparator();
    add("actTumKayitlar", "Tüm Kayıtları Seçili Yap", [this] { selectToEnd(); });
    // The password is asked only when the seam exists, so a missing seam never prompts.
    add("actAktifParametreler", "Aktif Parametreler", [this] {
        if (seams_.activeParameters && AskSystemPassword(sdm_))
            seams_.activeParameters();
    });
    add("actTelefonRehberi", "Telefon Rehberi", [this] {
        if (seams_.addressBook)
            seams_.addressBook();
    });
    add("actHesapMakinesi", "Hesap Makinesi", [this] {
        if (seams_.calculator)
            seams_.calculator();
    });
    add("actYetkiAdo", "Yetki Tanımları", [this] { rightsDefinitions(); });
    add("actRaporTasarimAdo", "Rapor Tasarımı", [this] { reportDesign(); });
    // All three grids share this one menu; the point is mapped from the grid's viewport, where the
    // click happened.
    for (ListGrid* grid : {DBG_, DBD_, RDBD_}) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this,
                [this, grid](const QPoint& at) { PupM_->popup(grid->viewport()->mapToGlobal(at)); });
    }
}

QString TFStdAdo::captionFilePath() const
{
    return sdm_.installDir().path(QStringLiteral("Lng/") + SafeFileName(formName()) + QStringLiteral(".Lng"));
}

QString TFStdAdo::captionLanguage() const
{
    const QString language = sdm_.session().CurrentLanguage.trimmed().toUpper();
    // An empty session language falls back to TURKISH.
    return language.isEmpty() ? QStringLiteral("TURKISH") : language;
}

void TFStdAdo::editCaptionFile()
{
    if (!seams_.textEditor)
        return;
    // A new file lists the form's captions, ready to be translated.
    if (!WriteCaptionFile(this, captionFilePath(), captionLanguage())) {
        sdm_.ShowError(QStringLiteral("Dil dosyası yazılamadı: ") + captionFilePath());
        return;
    }
    // The editor may close after the form is gone; the QPointer turns the callback into a no-op
    // then.
    QPointer<TFStdAdo> self(this);
    seams_.textEditor(captionFilePath(), [self] {
        if (self)
            ApplyCaptionFile(self, self->captionFilePath(), self->captionLanguage());
    });
}

void TFStdAdo::openInEditor(const QString& relativePath, bool guarded)
{
    // A guarded call needs the system password; an empty path means the form's own design file.
    if (!seams_.textEditor || (guarded && !AskSystemPassword(sdm_)))
        return;
    seams_.textEditor(relativePath.isEmpty() ? designFilePath() : sdm_.installDir().path(relativePath), {});
}

void TFStdAdo::printRecord()
{
    if (!seams_.printRecord)
        return;
    TnmFile file(sdm_.installDir(), formName());
    const QString section = QStringLiteral("Raporlar");
    // A missing or empty "Raporlar" section gets one entry, the form's name, and is saved, so the
    // print seam always gets at least one format.
    if (file.keys(section).isEmpty()) {
        file.set(section, formName() + QStringLiteral(" Formu"), formName());
        file.save();
    }
    QList<QPair<QString, QString>> formats;
    for (const QString& key : file.keys(section))
        formats.append({key, file.value(section, key)});
    seams_.printRecord(*this, formats);
}

void TFStdAdo::listReport()
{
    if (!seams_.listReport)
        return;
    // A closed or empty list throws, and the wrapper in buildPopup shows the message.
    if (!list_->isOpen() || list_->rowCount() == 0)
        throw UserError(QStringLiteral("Yazdırılacak Kayıt Yok ! "));
    // The template is made only when missing, so an edited template is kept.
    if (!QFile::exists(listTemplatePath()))
        writeDefaultListTemplate();
    if (!sdm_.AskYesNo(title_->text() + QStringLiteral(" Yazdırılacaktır. Emin misiniz ? ")))
        return;
    seams_.listReport(*this);
}

QString TFStdAdo::listTemplatePath() const
{
    return sdm_.installDir().path(QStringLiteral("Tsr/") + SafeFileName(formName().left(8)) + QStringLiteral(".Lst"));
}

void TFStdAdo::writeDefaultListTemplate() { writeGridTemplate(listTemplatePath(), *DBG_, title_->text()); }

void TFStdAdo::saveFormDesign()
{
    // The password is asked only when the "Genel" switch is on; its default "0" leaves saving
    // open.
    if (sdm_.GuardSwitchOn(QStringLiteral("Genel"), QStringLiteral("Form Tasarımını Kaydet Şifreli"), QStringLiteral("0"))
        && !AskSystemPassword(sdm_))
        return;
    TnmFile file(sdm_.installDir(), formName());
    // The section is cleared, then each visible column wider than minWidth is stored as
    // "caption,width" under its field name, so narrow columns drop out of the design.
    auto store = [&file](const QString& section, ListGrid* grid, int minWidth) {
        file.clearSection(section);
        for (int logical : grid->visibleColumns())
            if (grid->columnWidth(logical) > minWidth)
                file.set(section, grid->fieldAt(logical), grid->captionAt(logical) + u',' + QString::number(grid->columnWidth(logical)));
    };
    switch (currentPage()) {
    case DetailPage:
        store(QStringLiteral("Detay Alanlar"), DBD_, 20);
        break;
    case RecordPage:
        // On the record page without a record detail, no section is rewritten, but the file is
        // still saved and read again.
        if (recordDetail_)
            store(QStringLiteral("Record Form Detay Alanlar"), RDBD_, 20);
        break;
    default:
        store(QStringLiteral("Alanlar"), DBG_, 10);
    }
    if (!file.save())
        sdm_.ShowError(QStringLiteral("Form tasarım dosyası yazılamadı: ") + file.path());
    // Reading the file again applies the saved design to the grids at once.
    AlanlariOku();
}

void TFStdAdo::chooseColumns()
{
    if (!seams_.columnChooser || !AskSystemPassword(sdm_))
        return;
    TnmFile file(sdm_.installDir(), formName());
    const QString section = QStringLiteral("Alanlar");
    QStringList chosen = file.keys(section);
    QStringList available;
    // Offered fields are those not yet in the design and not withheld by the grid.
    for (int i = 0; i < list_->fieldCount(); ++i)
        if (!chosen.contains(list_->field(i).name, Qt::CaseInsensitive) && !DBG_->isWithheld(list_->field(i).name))
            available << list_->field(i).name;
    // Current captions are kept under upper-case keys, so a field chosen again keeps its title
    // whatever its case; new fields use their own name.
    QMap<QString, QString> titles;
    for (const QString& key : chosen)
        titles.insert(key.toUpper(), TnmFile::titleOf(file.value(section, key)));
    // The chooser edits chosen in place; cancelling or choosing nothing leaves the file untouched.
    if (!seams_.columnChooser(available, chosen) || chosen.isEmpty())
        return;
    // The widths share the grid: the first k - 1 equally, the last the rest.
    const int k = chosen.size() > 15 ? 20 : int(chosen.size());
    const int gridWidth = DBG_->width();
    const int each = (gridWidth - 39) / k;
    file.clearSection(section);
    for (int i = 0; i < chosen.size(); ++i) {
        const QString field = chosen.at(i);
        const int width = i + 1 < chosen.size() ? each : gridWidth - each * int(chosen.size() - 1) - 45;
        file.set(section, field, titles.value(field.toUpper(), field) + u',' + QString::number(width));
    }
    file.save();
    AlanlariOku();
}

void TFStdAdo::logoClicked()
{
    // Shows the list's statement and, when there is a detail, whether it is open and its
    // statement.
    QString text = list_->commandText;
    if (detail_)
        text += u'\n' + (detail_->isOpen() ? QStringLiteral("Detay : (Acık) ") : QStringLiteral("Detay : (Kapalı) ")) + detail_->commandText;
    sdm_.ShowInfo(text);
}

void TFStdAdo::selectToEnd()
{
    if (!list_->isOpen() || list_->recNo() < 0)
        return;
    // All rows are fetched first, so the last index is the real end of the result, not the end of
    // what was read so far.
    list_->fetchAll();
    const int last = list_->rowCount() - 1;
    QAbstractItemModel* m = DBG_->model();
    // Selects whole rows from the current record to the last one, adding to any selection already
    // there.
    DBG_->selectionModel()->select(QItemSelection(m->index(list_->recNo(), 0), m->index(last, m->columnCount() - 1)),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

}  // namespace morvena
