/*
 * Shows a non-blocking help window for one form at a time, with two tabs: the read-only manual and
 * the user's notes, each read from its own file. showHelp keeps a single window in a QPointer and
 * switches it between forms, first settling unsaved notes through closeAsked. The form name lives
 * in the LDosya label, and helpFile and notesFile derive both paths from it. Every
 * program-initiated show runs load, which reads both files and resets the read-only and modified
 * states. The pop-up menu can make the manual editable and save both texts.
 */
#include "forms/dialogs/tfhelp.h"

#include "core/codepage.h"
#include "core/tfsdm.h"

#include <QAction>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace morvena {

namespace {

// The QPointer empties itself if the window is destroyed, so the next showHelp creates a new one.
QPointer<TFHelp>& theInstance()
{
    static QPointer<TFHelp> w;
    return w;
}

QString readText(const QString& path)
{
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
        return {};
    // Line endings are normalised to "\n" for the editor. An empty path or a file that cannot be
    // opened gives an empty page.
    return decodeUtf8OrCp1254(f.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Write failures are ignored: the window stays as it is.
bool writeText(const QString& path, const QString& text)
{
    if (path.isEmpty())
        return false;
    // QSaveFile writes to a temporary file, and only commit() replaces the target, so a failed
    // write leaves the old file unchanged.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(text.toUtf8());
    return f.commit();
}

}  // namespace

TFHelp::TFHelp(TFSDM& sdm, QWidget* parent)
    : QDialog(parent), sdm_(&sdm), file_(new QLabel(this)), pages_(new QTabWidget(this)),
      manual_(new QPlainTextEdit), notes_(new QPlainTextEdit), popup_(new QMenu(this)),
      close_(new QPushButton(QStringLiteral("&Close"), this))
{
    setObjectName(QStringLiteral("TFHelp"));
    setWindowTitle(QStringLiteral("Help"));
    setModal(false);
    resize(640, 480);

    file_->setObjectName(QStringLiteral("LDosya"));
    pages_->setObjectName(QStringLiteral("PC"));
    manual_->setObjectName(QStringLiteral("HelpText"));
    manual_->setReadOnly(true);
    notes_->setObjectName(QStringLiteral("KullaniciText"));
    auto* manualPage = new QWidget;
    manualPage->setObjectName(QStringLiteral("TSManual"));
    (new QVBoxLayout(manualPage))->addWidget(manual_);
    auto* notesPage = new QWidget;
    notesPage->setObjectName(QStringLiteral("TSUserNotes"));
    (new QVBoxLayout(notesPage))->addWidget(notes_);
    pages_->addTab(manualPage, QStringLiteral("Manual"));
    pages_->addTab(notesPage, QStringLiteral("User Notes"));

    popup_->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* writable = popup_->addAction(QStringLiteral("Yazılabilir Yap"));
    writable->setObjectName(QStringLiteral("MIYazilabilir"));
    QAction* save = popup_->addAction(QStringLiteral("Kaydet"));
    save->setObjectName(QStringLiteral("MIKaydet"));
    // The dialog and both editors share one menu, and each position is mapped from the widget that
    // asked, so the menu opens where the click was.
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(manual_), static_cast<QWidget*>(notes_)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& pos) { showPopup(w->mapToGlobal(pos)); });
    }
    // The manual stays editable only until the next load, which makes it read-only again.
    connect(writable, &QAction::triggered, this, [this] { manual_->setReadOnly(false); });
    connect(save, &QAction::triggered, this, &TFHelp::saveBoth);

    close_->setObjectName(QStringLiteral("BtnClose"));
    close_->setAutoDefault(false);
    connect(close_, &QPushButton::clicked, this, [this] {
        if (closeAsked())
            accept();
    });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(file_, 1);
    bottom->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(bottom);
}

TFHelp* TFHelp::showHelp(TFSDM& sdm, const QString& formName)
{
    QPointer<TFHelp>& w = theInstance();
    // The window is created without a parent, as a top-level window.
    if (!w)
        w = new TFHelp(sdm);
    // The latest TFSDM is always stored, even on an existing window, so later file and question
    // calls use it.
    w->sdm_ = &sdm;
    if (w->isVisible()) {
        if (w->formName() == formName) {
            w->raise();
            w->activateWindow();
            return w;
        }
        // The open notes belong to the other form: they are settled first.
        if (!w->closeAsked())
            return w;
        // Hiding first matters because showing a visible widget sends no show event, so load would
        // not run for the new form.
        w->hide();
    }
    w->setFormName(formName);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

TFHelp* TFHelp::instance() { return theInstance(); }

void TFHelp::setFormName(const QString& formName) { file_->setText(formName); }

QString TFHelp::formName() const { return file_->text(); }

QString TFHelp::helpFile() const
{
    // A blank name gives an empty path, which readText reads as an empty page and writeText
    // refuses.
    if (formName().trimmed().isEmpty())
        return {};
    return sdm_->installDir().path(QStringLiteral("Help/") + SafeFileName(formName()));
}

QString TFHelp::notesFile() const
{
    if (formName().trimmed().isEmpty())
        return {};
    return sdm_->installDir().path(QStringLiteral("Help/") + SafeFileName(formName()) + QStringLiteral("Ek"));
}

void TFHelp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring from
    // minimised, and must not reload and discard edits.
    if (!event->spontaneous())
        load();
}

void TFHelp::load()
{
    sdm_->installDir().folder(QStringLiteral("Help"));
    manual_->setPlainText(readText(helpFile()));
    manual_->setReadOnly(true);
    notes_->setPlainText(readText(notesFile()));
    // Loading clears the modified flag, so closeAsked only asks after the user has typed in the
    // notes.
    notes_->document()->setModified(false);
    pages_->setCurrentIndex(0);
}

void TFHelp::saveBoth()
{
    if (!sdm_->AskYesNo(QStringLiteral("Değişiklikler Kaydedilecektir; Emin misiniz ?")))
        return;
    // The manual is written even when it was never made writable; only the notes have their
    // modified flag tracked.
    writeText(helpFile(), manual_->toPlainText());
    writeNotes();
}

void TFHelp::writeNotes()
{
    if (writeText(notesFile(), notes_->toPlainText()))
        notes_->document()->setModified(false);
}

bool TFHelp::closeAsked()
{
    if (!notes_->document()->isModified())
        return true;
    if (!sdm_->AskYesNo(
            QStringLiteral("Kullanıcı Notlarında Yaptığınız Değişiklikler Kaydedilecektir; Emin misiniz ?")))
        return false;
    writeNotes();
    return true;
}

void TFHelp::showPopup(const QPoint& pos) { popup_->popup(pos); }

}  // namespace morvena
