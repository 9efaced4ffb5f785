/*
 * Shows the six output types as radio buttons whose group ids 0-5 follow the list order, with the
 * given type checked. "&Raporla" ends the dialog with result 1 and "&Kapat" with result 2, and
 * choose turns the result into the checked id or -1.
 */
#include "reports/ui/tflcturu.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace morvena::reports {

TFLCTuru::TFLCTuru(int current, QWidget* parent) : QDialog(parent), group_(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("FLCTuru"));
    setWindowTitle(QStringLiteral("Çıktı Türünü Seçiniz"));
    auto* layout = new QVBoxLayout(this);
    const QStringList items{QStringLiteral("&1-Ekran I"),          QStringLiteral("&2-Ekran II"),     QStringLiteral("&3-Excel Çıktısı"),
                            QStringLiteral("&4-Dosyaya Ekle"),     QStringLiteral("&5-Tasarımı Göster"), QStringLiteral("&6-Tasarım Raporu")};
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items.at(i), this);
        group_->addButton(r, i);
        layout->addWidget(r);
    }
    // A current value with no button, such as 7 or -1, checks the first item (id 0) instead.
    if (QAbstractButton* b = group_->button(current))
        b->setChecked(true);
    else
        group_->button(0)->setChecked(true);
    auto* ok = new QPushButton(QStringLiteral("&Raporla"), this);
    ok->setObjectName(QStringLiteral("BtnRaporla"));
    ok->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("&Kapat"), this);
    close->setObjectName(QStringLiteral("BtnKapat"));
    connect(ok, &QPushButton::clicked, this, [this] { done(1); });
    connect(close, &QPushButton::clicked, this, [this] { done(2); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

int TFLCTuru::chosen() const { return group_->checkedId(); }

int TFLCTuru::choose(int current, QWidget* parent)
{
    TFLCTuru dialog(current, parent);
    // Any result other than 1 gives -1. This covers "&Kapat" (2) and closing by Escape or the
    // window frame, which rejects with 0.
    return dialog.exec() == 1 ? dialog.chosen() : -1;
}

}  // namespace morvena::reports
