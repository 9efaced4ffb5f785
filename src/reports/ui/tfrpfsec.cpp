/*
 * A modal chooser for print formats. It lists the first member of each pair and returns the second
 * member of the pair chosen. OK and double-click end it with code 11, and Vazgeç with 10. choose
 * returns without showing the dialog for an empty or one-entry list. The "+" button opens the
 * design file in the list-form text editor seam after the system password.
 */
#include "reports/ui/tfrpfsec.h"

#include "core/login.h"
#include "core/tfsdm.h"
#include "forms/ui/listseams.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvena::reports {

TFRPFSec::TFRPFSec(TFSDM& sdm, const QList<QPair<QString, QString>>& formats, const QString& designFile, QWidget* parent)
    : QDialog(parent), sdm_(sdm), formats_(formats), designFile_(designFile), list_(new QListWidget(this))
{
    setObjectName(QStringLiteral("FRPFSec"));
    setWindowTitle(QStringLiteral("Formu Seçiniz"));
    list_->setObjectName(QStringLiteral("LB"));
    for (const auto& f : formats)
        list_->addItem(f.first);
    // Preselects the first entry, so a plain OK picks it.
    list_->setCurrentRow(0);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { done(11); });
    auto* ok = new QPushButton(QStringLiteral("&Tamam"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Vazgeç"), this);
    auto* plus = new QPushButton(QStringLiteral("+"), this);
    plus->setObjectName(QStringLiteral("BtnPlus"));
    connect(ok, &QPushButton::clicked, this, [this] { done(11); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(10); });
    connect(plus, &QPushButton::clicked, this, &TFRPFSec::editDesign);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(plus);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);
}

// Out-of-range or no selection gives an empty string, which choose treats as no choice.
QString TFRPFSec::chosen() const
{
    const int row = list_->currentRow();
    return row >= 0 && row < formats_.size() ? formats_.at(row).second : QString();
}

// Does nothing unless an editor seam is set, a design file is known and the system password is
// given.
void TFRPFSec::editDesign()
{
    const auto& editor = defaultListFormSeams().textEditor;
    if (!editor || designFile_.isEmpty() || !AskSystemPassword(sdm_))
        return;
    editor(designFile_, {});
}

// Empty list returns nullopt, and a single entry is returned without a dialog. Otherwise only exit
// code 11 with a non-empty value counts as a choice.
std::optional<QString> TFRPFSec::choose(TFSDM& sdm, const QList<QPair<QString, QString>>& formats, const QString& designFile,
                                        QWidget* parent)
{
    if (formats.isEmpty())
        return std::nullopt;
    if (formats.size() == 1)
        return formats.first().second;
    TFRPFSec dialog(sdm, formats, designFile, parent);
    if (dialog.exec() != 11 || dialog.chosen().isEmpty())
        return std::nullopt;
    return dialog.chosen();
}

}  // namespace morvena::reports
