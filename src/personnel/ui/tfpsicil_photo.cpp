// The card's photo on its first tab: shown from FOTO, copied, pasted or read
// from a file; only a picture that decodes is stored.
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "forms/tddset.h"
#include "personnel/photo.h"
#include "personnel/ui/tfpsicil.h"

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace morvena {

// Builds the photo label, the fit box and a column of buttons. It connects loading to the dataset
// and places the panel on the first record tab.
void TFPSicil::addPhotoPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PFoto"));
    photo_ = new QLabel(panel);
    photo_->setObjectName(QStringLiteral("IMFoto"));
    photo_->setFixedSize(160, 200);
    photo_->setFrameShape(QFrame::Box);
    photo_->setAlignment(Qt::AlignCenter);
    fitPhoto_ = new QCheckBox(QStringLiteral("Foto Sığdır"), panel);
    fitPhoto_->setObjectName(QStringLiteral("CBFotoSigdir"));
    auto* buttons = new QVBoxLayout;
    // Each button runs its action through runGuarded, so a thrown UserError such as an empty
    // clipboard is handled there.
    const auto button = [this, panel, buttons](const char* name, const char* text, const std::function<void()>& run) {
        auto* b = new QPushButton(QString::fromUtf8(text), panel);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, [this, run] { runGuarded(run); });
        buttons->addWidget(b);
        return b;
    };
    // The stored bytes are decoded again for the clipboard. With no photo nothing is copied.
    button("BtnFotoKopyala", "Kopyala", [this] {
        if (!photoBytes_.isEmpty())
            QGuiApplication::clipboard()->setImage(QImage::fromData(photoBytes_));
    });
    button("BtnFotoYapistir", "Yapıştır", [this] {
        const QImage image = QGuiApplication::clipboard()->image();
        if (image.isNull())
            throw UserError(QStringLiteral("Panoda Resim Yok."));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // A pasted image is re-encoded as PNG, so pasted photos always reach storeCardPhoto as PNG
        // bytes.
        image.save(&buffer, "PNG");
        storeCardPhoto(png);
    });
    QPushButton* camera = button("BtnFotoCekPanel", "Foto. Çek", [this] {
        // Triggers the BtnFotoCek menu action from addCommands by its object name, so it shares
        // that action's confirmation. The next line enables it by the same TFResCek check.
        if (QAction* a = findChild<QAction*>(QStringLiteral("BtnFotoCek")))
            a->trigger();
    });
    camera->setEnabled(formAvailable(sdm_, QStringLiteral("TFResCek")));
    button("BtnFotoDosyadan", "Dosyadan", [this] {
        const QString path = sdm_.prompter().chooseFile(QStringLiteral("Dosyadan"), QString(), QStringLiteral("*.*"));
        if (path.isEmpty())
            return;
        QFile f(path);
        // A file far too large to be a photo is refused before it is read.
        if (!f.open(QIODevice::ReadOnly) || f.size() > 100LL * 1024 * 1024)
            throw UserError(QStringLiteral("Seçilen Dosya Okunabilir Bir Resim Değil."));
        storeCardPhoto(f.readAll());
    });
    buttons->addWidget(fitPhoto_);
    buttons->addStretch();
    auto* row = new QHBoxLayout(panel);
    row->addWidget(photo_);
    row->addLayout(buttons);
    row->addStretch();
    // Toggling the box only redraws from photoBytes_. A row change or a reopen reloads from the
    // database.
    connect(fitPhoto_, &QCheckBox::toggled, this, &TFPSicil::showPhoto);
    connect(&listDataset(), &TDDSet::rowChanged, this, &TFPSicil::loadPhoto);
    connect(&listDataset(), &TDDSet::opened, this, &TFPSicil::loadPhoto);
    // Beside the editors of the first tab.
    if (auto* scroll = qobject_cast<QScrollArea*>(recordTabs()->widget(0)))
        if (auto* form = qobject_cast<QFormLayout*>(scroll->widget()->layout()))
            form->insertRow(0, panel);
}

void TFPSicil::loadPhoto()
{
    // Cleared first so a closed or empty dataset, or a card without a photo row, shows nothing.
    photoBytes_.clear();
    TDDSet& ds = listDataset();
    if (ds.isOpen() && !ds.isEmpty()) {
        try {
            photoBytes_ = sdm_.DB().scalar(QStringLiteral("SELECT FOTO FROM FOTO WHERE SICILID = ?"), {ds.value(QStringLiteral("SICILID"))})
                              .toByteArray();
        } catch (const UserError&) {
            photoBytes_.clear();
        }
    }
    showPhoto();
}

void TFPSicil::showPhoto()
{
    // Empty or undecodable bytes give a null pixmap and an empty label. With fit checked the
    // picture is scaled into the 160×200 label, keeping its aspect ratio, so 800×600 shows as
    // 160×120.
    const QPixmap picture = QPixmap::fromImage(QImage::fromData(photoBytes_));
    if (picture.isNull()) {
        photo_->clear();
        return;
    }
    photo_->setPixmap(fitPhoto_->isChecked() ? picture.scaled(photo_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation) : picture);
}

void TFPSicil::storeCardPhoto(const QByteArray& data)
{
    // The bytes pass through photoToStore and are saved for the current card with today's date.
    // Reloading then shows what the database now holds.
    storePhoto(sdm_.DB(), cardId(), photoToStore(data), QDate::currentDate());
    loadPhoto();
}

}  // namespace morvena
