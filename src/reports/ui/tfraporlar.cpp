/*
 * Browses the "Raporlar" folder in a one-column tree over a file system model. Double-clicking a
 * file or pressing "&Raporla" passes its path to RunRprReport, "&Tasarla" opens the design form
 * with the selected file or none, and the context menu makes group folders. currentPath is shared
 * by every action and is empty when nothing is selected.
 */
#include "reports/ui/tfraporlar.h"

#include "core/installdir.h"
#include "core/tfsdm.h"
#include "reports/ui/tffilitre.h"
#include "reports/ui/tfraportas.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace morvena::reports {

TFRaporlar::TFRaporlar(TFSDM& sdm, QWidget* parent)
    : QDialog(parent), sdm_(sdm), root_(sdm.installDir().folder(QStringLiteral("Raporlar"))), model_(new QFileSystemModel(this)),
      tree_(new QTreeView(this))
{
    setObjectName(QStringLiteral("FRaporlar"));
    setWindowTitle(QStringLiteral("Raporlar"));
    // setRootPath makes the model load the folder and follow its changes, and setRootIndex shows
    // only what lies under it. The read-only setting blocks renames and drops made in the view.
    model_->setRootPath(root_);
    model_->setReadOnly(true);
    tree_->setObjectName(QStringLiteral("TV"));
    tree_->setModel(model_);
    tree_->setRootIndex(model_->index(root_));
    // Only the name column stays visible; all the model's other columns are hidden.
    for (int c = 1; c < model_->columnCount(); ++c)
        tree_->hideColumn(c);
    tree_->header()->hide();
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Grup Ekle"), this, &TFRaporlar::addGroup);
        // Listed as the program always had them; they do nothing.
        for (const char* idle : {"Grup Sil", "Rapor Ekle", "Rapor Düzenle", "Rapor Sil"})
            menu.addAction(QString::fromUtf8(idle))->setEnabled(false);
        menu.exec(tree_->viewport()->mapToGlobal(at));
    });
    connect(tree_, &QTreeView::doubleClicked, this, [this] {
        // Double-clicking a folder only expands or collapses it; only a file runs.
        if (QFileInfo(currentPath()).isFile())
            runReport();
    });
    auto* run = new QPushButton(QStringLiteral("&Raporla"), this);
    run->setObjectName(QStringLiteral("BtnRaporla"));
    auto* designButton = new QPushButton(QStringLiteral("&Tasarla"), this);
    designButton->setObjectName(QStringLiteral("BtnTasarla"));
    auto* close = new QPushButton(QStringLiteral("&Kapat"), this);
    connect(run, &QPushButton::clicked, this, &TFRaporlar::runReport);
    connect(designButton, &QPushButton::clicked, this, &TFRaporlar::design);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(run);
    buttons->addWidget(designButton);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tree_);
    layout->addLayout(buttons);
    resize(520, 600);
}

QString TFRaporlar::currentPath() const
{
    const QModelIndex at = tree_->currentIndex();
    return at.isValid() ? model_->filePath(at) : QString();
}

void TFRaporlar::select(const QString& path) { tree_->setCurrentIndex(model_->index(path)); }

void TFRaporlar::runReport()
{
    const QString path = currentPath();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    // A path names its own file.
    RunRprReport(sdm_, this, QDir::toNativeSeparators(path));
}

void TFRaporlar::design()
{
    // A folder or an empty selection passes an empty path, so the design form opens without a
    // file.
    openReportDesign(sdm_, this, {}, QFileInfo(currentPath()).isFile() ? currentPath() : QString());
}

void TFRaporlar::addGroup()
{
    QString name;
    if (!sdm_.prompter().askText(QStringLiteral("Grup Adı"), QStringLiteral("Yeni Grup Adı"), name) || name.trimmed().isEmpty())
        return;
    // The new group goes under the root when nothing is selected, beside a selected file (in the
    // file's folder), or inside a selected folder.
    QString parent = currentPath();
    if (parent.isEmpty())
        parent = root_;
    else if (QFileInfo(parent).isFile())
        parent = QFileInfo(parent).path();
    // The trimmed name passes through SafeFileName before it is joined to the parent.
    const QString folder = QDir(parent).filePath(SafeFileName(name.trimmed()));
    // mkpath also returns true when the folder already exists, so a repeated name shows no
    // message.
    if (!QDir().mkpath(folder))
        sdm_.ShowError(QDir::toNativeSeparators(folder) + QStringLiteral(" oluşturulamadı."));
}

}  // namespace morvena::reports
