// TFStdDev's "&Araçlar" and "&Listele" commands: column layouts, required
// fields, design reset, rights, log, report design, languages, exports.
#include "core/language.h"
#include "core/login.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "forms/formdesign.h"
#include "forms/listexport.h"
#include "forms/tddset.h"
#include "forms/ui/checklistdialog.h"
#include "forms/ui/filterrow.h"
#include "forms/ui/gridlayoutfile.h"
#include "forms/ui/tfstddev.h"

#include "core/language.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>

namespace morvena {

void TFStdDev::buildExportMenu(QMenu* menu)
{
    // Pairs each caption with its format. The order must match names[] below, because both arrays
    // are walked with the same counter i: the first caption gets "actExcel", the second "actHtml",
    // and so on.
    const std::pair<const char*, ExportFormat> exports[] = {{"Listeyi Excel e Gonder", ExportFormat::Xlsx},
                                                            {"Listeyi HTML Gönder", ExportFormat::Html},
                                                            {"Listeyi XML e Gönder", ExportFormat::Xml},
                                                            {"Listeyi Text Olarak Gönder", ExportFormat::Text}};
    const char* names[] = {"actExcel", "actHtml", "actXml", "actText"};
    int i = 0;
    for (const auto& [text, format] : exports) {
        QAction* a = makeAction(QString::fromLatin1(names[i++]), QString::fromUtf8(text));
        // The format is copied into a local so that the lambda captures it by value. Each action
        // then keeps its own format after the loop ends.
        const ExportFormat f = format;
        connect(a, &QAction::triggered, this, [this, f] { exportList(f); });
        menu->addAction(a);
    }
    QAction* own = makeAction(QStringLiteral("actMorvenaExcel"), QStringLiteral("Morvena Excele Aktarım"));
    connect(own, &QAction::triggered, this, [this] {
        // When the seam is unset this action does nothing. Otherwise it hands over the current
        // page grid's table, titled with the form caption.
        if (seams_.spreadsheetExport)
            seams_.spreadsheetExport(pageGrid()->exportTable(caption_));
    });
    menu->addAction(own);
    QAction* design = makeAction(QStringLiteral("actRaporTasarim2"), QStringLiteral("Rapor Tasarım"));
    connect(design, &QAction::triggered, this, &TFStdDev::reportDesign);
    menu->addAction(design);
}

void TFStdDev::buildToolsMenu(QMenu* menu)
{
    // This helper creates a named action, sets an optional shortcut, connects triggered to the
    // given callable and appends the action to the menu. The generic slot takes both plain lambdas
    // and ones that accept the checked flag. It returns the action so callers can make it
    // checkable.
    auto add = [&](const char* name, const char* text, auto slot, const QKeySequence& keys = {}) {
        QAction* a = makeAction(QString::fromLatin1(name), QString::fromUtf8(text));
        if (!keys.isEmpty())
            a->setShortcut(keys);
        connect(a, &QAction::triggered, this, slot);
        menu->addAction(a);
        return a;
    };
    add("actKolonKaydet", "Kolon Tasarımını Kaydet", [this] { saveColumnLayout(); });
    add("actKolonOrjinal", "Kolon Tasarımını Orjinale Çevir", [this] { resetColumnLayout(); });
    add("actOtoGenislik", "Otomatik Kolon Genişliği Ver", [this] { pageGrid()->resizeColumnsToContents(); });
    // This action is checkable. While it is on, every column stretches to fill the header width;
    // unchecking it returns the columns to user-resizable widths.
    QAction* fit = add("actEkranaSigdir", "Tüm Kolonları Ekrana Sığdır", [this](bool on) {
        pageGrid()->horizontalHeader()->setSectionResizeMode(on ? QHeaderView::Stretch : QHeaderView::Interactive);
    });
    fit->setCheckable(true);
    add("actTumunuSec", "Tümünü Seç", [this] {
        ListGrid* g = pageGrid();
        // All remaining rows are fetched first, so Select All covers the whole result rather than
        // only the rows loaded so far. A grid without a dataset just selects what it already
        // shows.
        if (g->dataset())
            g->dataset()->fetchAll();
        g->selectAll();
    }, QKeySequence(Qt::CTRL | Qt::Key_A));
    add("actSecimKaldir", "Tüm Seçimleri Kaldır", [this] { pageGrid()->clearSelection(); });
    add("actKopyala", "Seçili Olanları Clipboarda Kopyala", [this] { copySelected(); });
    // The list grid becomes editable only when the toggle is on and rightEdit_ is set. Unchecking
    // the toggle makes it read-only again.
    QAction* autoEdit = add("actOtoEdit", "Listeden Oto Edit", [this](bool on) { DBG_->setReadOnly(!(on && rightEdit_)); });
    autoEdit->setCheckable(true);
    menu->addSeparator();
    add("actZorunluAlan", "Zorunlu Alanları Seç", [this] { chooseRequiredFields(); });
    add("actFormKaydiGoster", "Form Tasarım  Kaydını Göster", [this] { showDesignRecord(); });
    add("actFormDizayn", "Form Dizayn Aktif", [this] {
        if (seams_.formDesigner)
            seams_.formDesigner(*this, Panel3_);
    });
    add("actFormOrjinal", "Form Tasarımını Orjinale Çevir", [this] { resetFormDesign(); });
    // The rights and log actions are looked up by name from the form's existing actions rather
    // than created here.
    menu->addAction(action(QStringLiteral("actYetki")));
    menu->addAction(action(QStringLiteral("actLog")));
    add("actRaporTasarim", "Rapor Tasarım", [this] { reportDesign(); });
    menu->addSeparator();
    add("actDilTablosu", "Language Conversion Table", [this] { languageTable(); }, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_L));
    const std::pair<const char*, const char*> languages[] = {
        {"actIngilizce", "English"}, {"actAlmanca", "German"}, {"actRusca", "Russian"}, {"actTurkce", "Turkish"}};
    const Qt::Key keys[] = {Qt::Key_E, Qt::Key_G, Qt::Key_R, Qt::Key_T};
    // These three arrays are indexed together, so each position must stay aligned. English passes
    // column 1 to the switchLanguage seam, German 2, Russian 3 and Turkish 0, with Ctrl+Alt plus
    // E, G, R and T as shortcuts.
    const int columns[] = {1, 2, 3, 0};
    for (int i = 0; i < 4; ++i) {
        const int column = columns[i];
        add(languages[i].first, languages[i].second, [this, column] {
            if (seams_.switchLanguage)
                seams_.switchLanguage(*this, column);
        }, QKeySequence(Qt::CTRL | Qt::ALT | keys[i]));
    }
    add("actMenuOlustur", "Menu Oluştur", [this] {
        if (seams_.menuDesigner)
            seams_.menuDesigner(*this, menuBar());
    });
    add("actFormKapat", "Form Kapat", [this] {
        // The form closes only from the list page; on any other page Ctrl+F4 does nothing.
        if (currentPage() == ListPage)
            close();
    }, QKeySequence(Qt::CTRL | Qt::Key_F4));
}

QString TFStdDev::exportList(ExportFormat format)
{
    // The file is named after the caption, or after the form name when the caption is empty, and
    // it goes into exportFolder_.
    const QString path = QDir(exportFolder_).filePath(exportFileName(caption_.isEmpty() ? formName() : caption_, format));
    try {
        exportTable(pageGrid()->exportTable(caption_), format, path);
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
        // On a UserError the message is shown, nothing is opened and an empty path is returned.
        // Callers can test the result with isEmpty().
        return {};
    }
    if (seams_.openFile)
        seams_.openFile(path);
    return path;
}

void TFStdDev::copySelected()
{
    // Copies from DBG_, not from whatever grid pageGrid() returns, and puts the text form of that
    // table on the clipboard.
    QGuiApplication::clipboard()->setText(clipboardText(DBG_->exportTable(caption_, true)));
}

void TFStdDev::ListeAlanlariniKaydet()
{
    GridLayoutFile file(gridLayoutFile());
    // Each grid is stored under a fixed key ("DBG", "RDBD", "DBD") that AlanlariOku reads back.
    // Only DBG_ also stores the sort text, and the detail grids are written only when they are in
    // use.
    file.store(QStringLiteral("DBG"), *DBG_, sortText());
    if (recordDetail_)
        file.store(QStringLiteral("RDBD"), *RDBD_);
    if (detail_)
        file.store(QStringLiteral("DBD"), *DBD_);
    if (!file.save())
        sdm_.ShowError(QStringLiteral("Kolon tasarımı kaydedilemedi: ") + gridLayoutFile());
}

void TFStdDev::AlanlariOku()
{
    const GridLayoutFile file(gridLayoutFile());
    // Without a saved layout file the grids keep their current columns. The sort text stored with
    // DBG is not read here.
    if (!file.exists())
        return;
    file.restore(QStringLiteral("DBG"), *DBG_);
    if (recordDetail_)
        file.restore(QStringLiteral("RDBD"), *RDBD_);
    if (detail_)
        file.restore(QStringLiteral("DBD"), *DBD_);
}

void TFStdDev::saveColumnLayout()
{
    // When the "Genel" switch for password-protected design saving is on (its default is "0"), the
    // system password must be given first. A refused password cancels the save.
    if (sdm_.GuardSwitchOn(QStringLiteral("Genel"), QStringLiteral("Form Tasarımını Kaydet Şifreli"), QStringLiteral("0"))
        && !AskSystemPassword(sdm_))
        return;
    ListeAlanlariniKaydet();
}

void TFStdDev::resetColumnLayout()
{
    // The saved layout file is deleted, and then each of the three grids reapplies its own
    // columns.
    GridLayoutFile(gridLayoutFile()).remove();
    DBG_->applyColumns();
    RDBD_->applyColumns();
    DBD_->applyColumns();
}

void TFStdDev::chooseRequiredFields()
{
    TDDSet& ds = listDataset();
    // Only an open list dataset has fields to offer. The dialog lists every field and pre-checks
    // the names already in required_.
    if (!ds.isOpen())
        return;
    QStringList fields;
    for (int i = 0; i < ds.fieldCount(); ++i)
        fields << ds.field(i).name;
    CheckListDialog dialog(QStringLiteral("Zorunlu Alanları Seç"), fields, required_, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QStringList chosen = dialog.checkedItems();
    try {
        saveRequiredFields(sdm_, formName(), chosen);
        // required_ changes only after the choice has been saved for this form name. If saving
        // throws, the old list stays and the error is shown.
        required_ = chosen;
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
    }
}

void TFStdDev::showDesignRecord()
{
    // Both the form-list editor seam and the system password are needed. The editor then opens
    // filtered by FORMADI to this form's design record.
    if (!seams_.formListEditor || !AskSystemPassword(sdm_))
        return;
    const SqlCondition condition{QStringLiteral("FORMADI=?"), {formName()}};
    seams_.formListEditor(condition);
}

void TFStdDev::resetFormDesign()
{
    if (!sdm_.AskYesNo(QStringLiteral("Kullanıcı Form Dizaynı Silinecektir; Emin misiniz ?")))
        return;
    try {
        deleteFormDesign(sdm_, formName());
        // The layout file is removed only if the user also answers yes to this second question. A
        // failure goes to the status line, and the close-and-reopen notice follows either way.
        if (sdm_.AskYesNo(QStringLiteral("Kolon Tasarımları da Silinsin mi ?")))
            GridLayoutFile(gridLayoutFile()).remove();
    } catch (const UserError& e) {
        sdm_.ShowStatus(e.message());
    }
    sdm_.ShowInfo(QStringLiteral("Lütfen Formu Kapatıp Tekrar Açınız"));
}

void TFStdDev::languageTable()
{
    if (!seams_.languageTable)
        return;
    try {
        // The caption table is filled from this form first; the language table editor opens only
        // if that step succeeds.
        FillCaptionTable(sdm_, this);
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
        return;
    }
    seams_.languageTable(formName());
}

}  // namespace morvena
