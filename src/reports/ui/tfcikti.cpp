/*
 * Shows report lines in a plain-text editor and binds F1–F9 plus a PDF tool-bar button to saving,
 * reopening, font choice, graphic and character printing, mail and the settings dialog. Every
 * output path reads the editor's current text through lines(), so whatever is on screen is what
 * gets saved or printed, including edits when the config leaves the viewer writable. The viewer
 * font and the graphic print look come from per-station config under "Printer". chooseFont writes
 * the viewer font back there, and showSettings reapplies it after the setup dialog is accepted.
 * setHeading only stores two headings, which printCharacters hands to the raw job, so it must be
 * called before F5 to have any effect.
 */
#include "reports/ui/tfcikti.h"

#include "core/codepage.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "reports/rawprint.h"
#include "reports/render/reportoutput.h"
#include "reports/render/textpdf.h"
#include "reports/reportsession.h"
#include "reports/textfiles.h"
#include "reports/textpages.h"
#include "reports/ui/layoutprint.h"
#include "reports/ui/tfdoscikti.h"
#include "reports/ui/tfprnsetup.h"

#include <QAction>
#include <QDesktopServices>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace morvena::reports {

namespace {
// Section name used by every per-station config read and write in this file.
const QString kPrinter = QStringLiteral("Printer");
}

TFCikti::TFCikti(TFSDM& sdm, PrinterSystem& printers, const QStringList& lines, const QString& caption, QWidget* parent)
    : QDialog(parent), sdm_(sdm), printers_(printers), text_(new QPlainTextEdit(this)), bar_(new QToolBar(this))
{
    setObjectName(QStringLiteral("FCikti"));
    // An empty caption falls back to a fixed title; windowTitle() later names the graphic print,
    // the raw print document and the suggested PDF path.
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Rapor Çiktisi") : caption);
    text_->setObjectName(QStringLiteral("RE"));
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // lines() splits this text back on '\n', so an unedited viewer returns the same list as long
    // as no input line itself contains a newline.
    text_->setPlainText(lines.join(u'\n'));
    // The viewer is read-only unless the stored value differs from "1"; because the default is
    // "1", a missing key leaves it locked.
    text_->setReadOnly(sdm.ReadConfig(QStringLiteral("Rapor Tasarim"), QStringLiteral("Ekran Ciktisina Mudahale Edilemesin"), QStringLiteral("1")) == u"1");
    text_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Replaces the editor's built-in context menu with one that has a single font entry.
    connect(text_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Fontu Degistir"), this, &TFCikti::chooseFont);
        menu.exec(text_->mapToGlobal(at));
    });
    bar_->setObjectName(QStringLiteral("ToolBar"));
    // Lets eventFilter catch double clicks on the tool bar and show the page estimate.
    bar_->installEventFilter(this);
    // Each entry holds the caption, the shortcut key and the handler; F6 has an empty caption on
    // purpose, so it gets a shortcut but no button.
    const QList<std::tuple<const char*, Qt::Key, std::function<void()>>> keys{
        {"F1 : Kaydet", Qt::Key_F1, [this] { saveText(); }},
        {"F2 : Büyüt", Qt::Key_F2, [this] { chooseFont(); }},
        {"F3 : Aç", Qt::Key_F3, [this] { openText(); }},
        {"F4 : Grafik", Qt::Key_F4, [this] { printGraphics(); }},
        {"F5 : Text", Qt::Key_F5, [this] { printCharacters(); }},
        {"", Qt::Key_F6, [this] { sdm_.ShowInfo(QStringLiteral("Filitreleme Ekranindayken Cikti Turu Olarak Excel Seciniz")); }},
        {"F7 EMail...", Qt::Key_F7, [] { QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:"))); }},
        {"F8 : Ayarlar", Qt::Key_F8, [this] { showSettings(); }},
        {"F9 : Kapat", Qt::Key_F9, [this] { close(); }},
    };
    // Here caption is the tuple's text and shadows the constructor parameter of the same name.
    for (const auto& [caption, key, run] : keys) {
        auto* a = new QAction(QString::fromUtf8(caption), this);
        a->setShortcut(QKeySequence(key));
        // Window context makes the F-keys work anywhere in this dialog, including while the editor
        // has focus.
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, run);
        // A non-empty caption puts the action on the tool bar; an empty one is added to the dialog
        // itself, so only its shortcut remains.
        if (*caption)
            bar_->addAction(a);
        else
            addAction(a);
    }
    QAction* pdf = bar_->addAction(QStringLiteral("PDF Olarak Kaydet"));
    pdf->setObjectName(QStringLiteral("SavePdf"));
    connect(pdf, &QAction::triggered, this, &TFCikti::savePdf);
    auto* status = new QStatusBar(this);
    status->showMessage(QStringLiteral("Satir Sayisi:") + QString::number(lines.size()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar_);
    layout->addWidget(text_);
    layout->addWidget(status);
    // Runs after text_ exists, because the font it reads from config is applied to the editor.
    applyViewerFont();
    resize(900, 650);
}

void TFCikti::setHeading(const QString& first, const QString& second)
{
    heading1_ = first;
    heading2_ = second;
}

// Reads the editor rather than the constructor input; an empty editor yields one empty string, and
// a trailing newline yields a trailing empty entry.
QStringList TFCikti::lines() const { return text_->toPlainText().split(u'\n'); }

void TFCikti::applyViewerFont()
{
    // The family comes from station config with "Courier" as the default; the TypeWriter hint lets
    // Qt fall back to a monospace face if that family is missing.
    QFont font(sdm_.ReadPcConfig(kPrinter, QStringLiteral("Ekran Çıktı Font Adı"), QStringLiteral("Courier")));
    font.setStyleHint(QFont::TypeWriter);
    // The size is clamped to at least 6, so a missing or non-numeric value (toInt gives 0) becomes
    // 6.
    font.setPointSize(std::max(6, sdm_.ReadPcConfig(kPrinter, QStringLiteral("Ekran Çıktı Font Büyüklüğü"), QStringLiteral("9")).toInt()));
    text_->setFont(font);
}

bool TFCikti::eventFilter(QObject* watched, QEvent* event)
{
    // Only double clicks on the tool bar are consumed; every other event goes to the base filter.
    if (watched == bar_ && event->type() == QEvent::MouseButtonDblClick) {
        sdm_.ShowInfo(pageInfo());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

QString TFCikti::pageInfo() const
{
    const int count = int(lines().size());
    // Two lines are taken off the configured page length and the result is kept at 1 or more, so
    // the division below never divides by zero. With 60 lines per page this gives 58, and 130
    // lines show 130/58 = 2 because integer division drops the partial last page.
    const int perPage = std::max(1, rawPrintSettings(sdm_).linesPerPage - 2);
    return QStringLiteral("Satir Sayisi:") + QString::number(count) + QStringLiteral("  ") + QStringLiteral("Yaklaşık Sayfa Sayısı:")
           + QString::number(count / perPage);
}

void TFCikti::saveText()
{
    const QString folder = sdm_.installDir().folder(QStringLiteral("Text"));
    QString path = sdm_.prompter().chooseSaveFile(QStringLiteral("Kaydet"), folder, QStringLiteral("Text (*.txt)"));
    if (path.isEmpty())
        return;
    // A name with no suffix gets ".TXT", so "rapor" is saved as "rapor.TXT".
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".TXT");
    if (!sdm_.prompter().askYesNo(path + QStringLiteral(" Kaydedilsin mi ?")))
        return;
    // Write failures come back as UserError and are shown to the user instead of propagating.
    try {
        writeTextFile(path, lines());
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
    }
}

void TFCikti::chooseFont()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, text_->font(), this);
    // On cancel both the editor font and the stored config stay unchanged.
    if (!ok)
        return;
    // Persisting the family and size lets applyViewerFont use them in later viewers.
    sdm_.WritePcConfig(kPrinter, QStringLiteral("Ekran Çıktı Font Adı"), font.family());
    sdm_.WritePcConfig(kPrinter, QStringLiteral("Ekran Çıktı Font Büyüklüğü"), QString::number(font.pointSize()));
    text_->setFont(font);
}

void TFCikti::openText()
{
    const QString path = sdm_.prompter().chooseFile(QStringLiteral("Aç"), sdm_.installDir().folder(QStringLiteral("Text")),
                                                    QStringLiteral("Text (*.txt);;*.*"));
    if (path.isEmpty())
        return;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        sdm_.ShowError(path + QStringLiteral(" okunamadı: ") + f.errorString());
        return;
    }
    // Replaces the whole text with the decoded file; carriage returns are dropped so CRLF files
    // split into clean lines.
    text_->setPlainText(decodeUtf8OrCp1254(f.readAll()).remove(u'\r'));
}

void TFCikti::printGraphics()
{
    const QStringList text = lines();
    TextPrintLook look;
    look.fontFamily = sdm_.ReadPcConfig(kPrinter, QStringLiteral("Windows Çıktısındaki Font Adı"), QStringLiteral("Courier New"));
    look.fontSize = std::max(6, sdm_.ReadPcConfig(kPrinter, QStringLiteral("Windows Çıktısındaki Font Büyüklüğü"), QStringLiteral("9")).toInt());
    // The configured wrap threshold (default 105) and the font size go to chooseOrientation,
    // together with the prompter, with Portrait as the starting choice.
    look.orientation = chooseOrientation(text, Orientation::Portrait,
                                         sdm_.ReadPcConfig(kPrinter, QStringLiteral("Windows Çıktısında Yatay Baskıya Geçiş Sınırı"), QStringLiteral("105")).toInt(),
                                         int(look.fontSize), sdm_.prompter());
    // The lines per page depend on the orientation just chosen, so the orientation must be settled
    // first; the configured count defaults to 75.
    const int perPage = pageLineCount(sdm_.ReadPcConfig(kPrinter, QStringLiteral("Windows Çıktısında Satır Sayısı"), QStringLiteral("75")).toInt(),
                                      look.orientation);
    printPages(sdm_, this, textPageModel(paginateText(text, perPage), look), windowTitle());
}

void TFCikti::printCharacters()
{
    RawPrintJob job;
    job.lines = lines();
    job.heading1 = heading1_;
    job.heading2 = heading2_;
    job.documentName = windowTitle();
    // These are the same raw settings pageInfo uses for its page estimate.
    job.settings = rawPrintSettings(sdm_);
    // TFDosCikti::choose returns no value when the user cancels the printer picker.
    printRaw(job, sdm_.installDir(), printers_, [this](const QStringList& names) { return TFDosCikti::choose(names, this); }, sdm_.prompter());
}

void TFCikti::savePdf()
{
    const QString path = choosePdfPath(sdm_, windowTitle());
    // An empty path means the user cancelled the PDF path prompt.
    if (path.isEmpty())
        return;
    try {
        writeTextPdf(sdm_, lines(), path, sdm_.prompter());
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
    }
}

void TFCikti::showSettings()
{
    TFPrnSetup setup(sdm_, this);
    // The font is reapplied only when the setup dialog is accepted, so the viewer picks up any
    // font keys it stored.
    if (setup.exec() == QDialog::Accepted)
        applyViewerFont();
}

}  // namespace morvena::reports
