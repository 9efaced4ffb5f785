/*
 * Keeps a three-page property panel in step with a DesignDocument: a stacked widget holds an
 * object form, a band form and a page form, and reload picks the page from the document's
 * selection and fills it. Each editor's signal goes through editObject, editBand or editPage.
 * These copy the current value from the document, change one field and hand the copy back with a
 * merge key, emitting edited when the document accepts it. The load methods set widgets while
 * loading_ is true, so the signals they raise return early instead of writing the same values
 * back. loadObject and loadBand also hide the rows that do not apply to the current object or band
 * kind.
 */
#include "reports/ui/layoutproperties.h"

#include "reports/ui/layoutcanvas.h"
#include "reports/ui/layoutdesigner_model.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace morvena::reports {

namespace {

// Merge keys: typing into one editor is one undo step. The canvas's drags use keys from 1000.
enum Key {
    // Values start at 1, so the 0 that toggles and list picks pass is distinct from every key
    // here; each typed-into editor has its own key so that two editors never share one.
    KName = 1, KX, KY, KW, KH, KText, KSize, KFrameWidth, KNumberMask, KDateMask, KPicture,
    KBandName, KBandHeight, KGroup, KMasterFields, KDetailFields,
    KPageWidth, KPageHeight, KLeft, KTop, KRight, KBottom,
};

// The custom entry is added after these, so it is always the last item of the paper list; loadPage
// and the typed-size handler select it as count() - 1.
const char* const kPapers[] = {"A3", "A4", "A5", "B5", "Letter", "Legal"};
const char* const kCustomPaper = "Özel";

// Millimetre spin box ranging from 0 to max, with two decimals and steps of 0.5; the page margins
// pass 200 and the frame width passes 10.
QDoubleSpinBox* mmBox(QWidget* parent, const QString& name, double max = 2000)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setRange(0, max);
    box->setDecimals(2);
    box->setSingleStep(0.5);
    box->setSuffix(QStringLiteral(" mm"));
    return box;
}

QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& text)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

QLineEdit* lineEdit(QWidget* parent, const QString& name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QComboBox* comboBox(QWidget* parent, const QString& name, const QStringList& items, bool editable = false)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(editable);
    box->addItems(items);
    return box;
}

// Splits on commas and semicolons, trims each part and drops empty ones, e.g. "a, b;;c " gives
// ["a", "b", "c"] and empty text gives an empty list.
QStringList fieldList(const QString& text)
{
    QStringList out;
    for (const QString& name : text.split(QRegularExpression(QStringLiteral("[,;]"))))
        if (!name.trimmed().isEmpty())
            out << name.trimmed();
    return out;
}

}  // namespace

// The pages are added in the order object, band, page, which gives the indices 0, 1 and 2 that
// reload sets and shownPage reports; the trailing stretch keeps the form at the top, and reload
// fills the widgets for the selection as it stands at construction.
LayoutProperties::LayoutProperties(DesignDocument& doc, const QList<DataSlot>& datasets, QWidget* parent)
    : QWidget(parent), doc_(doc), datasets_(datasets), pages_(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("LayoutProperties"));
    auto* objectPage = new QWidget(pages_);
    auto* bandPage = new QWidget(pages_);
    auto* pagePage = new QWidget(pages_);
    buildObjectPage(objectPage);
    buildBandPage(bandPage);
    buildPagePage(pagePage);
    pages_->addWidget(objectPage);
    pages_->addWidget(bandPage);
    pages_->addWidget(pagePage);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(pages_);
    layout->addStretch();
    reload();
}

int LayoutProperties::shownPage() const
{
    return pages_->currentIndex();
}

// Does nothing while loading or when no object is selected; otherwise edits a copy of the selected
// object and writes it back at the selected band and object position, emitting edited only when
// updateObject returns true.
template <typename F>
void LayoutProperties::editObject(int key, F apply)
{
    const LayoutObject* o = doc_.currentObject();
    if (loading_ || !o)
        return;
    LayoutObject v = *o;
    apply(v);
    if (doc_.updateObject(doc_.selectedBand(), doc_.selectedObject(), v, key))
        Q_EMIT edited();
}

// Same pattern as editObject for the selected band, written back through updateBand.
template <typename F>
void LayoutProperties::editBand(int key, F apply)
{
    const Band* b = doc_.currentBand();
    if (loading_ || !b)
        return;
    Band v = *b;
    apply(v);
    if (doc_.updateBand(doc_.selectedBand(), v, key))
        Q_EMIT edited();
}

// The page always exists, so only loading_ stops it; the whole Layout is copied, changed and
// passed to updatePage.
template <typename F>
void LayoutProperties::editPage(int key, F apply)
{
    if (loading_)
        return;
    Layout v = doc_.layout();
    apply(v);
    if (doc_.updatePage(v, key))
        Q_EMIT edited();
}

void LayoutProperties::buildObjectPage(QWidget* page)
{
    // objectForm_ is kept so loadObject can hide rows by kind.
    auto* form = objectForm_ = new QFormLayout(page);
    form->setContentsMargins(0, 0, 0, 0);
    oName_ = lineEdit(page, QStringLiteral("EdName"));
    oX_ = mmBox(page, QStringLiteral("EdX"));
    oY_ = mmBox(page, QStringLiteral("EdY"));
    oW_ = mmBox(page, QStringLiteral("EdW"));
    oH_ = mmBox(page, QStringLiteral("EdH"));
    oText_ = new QPlainTextEdit(page);
    oText_->setObjectName(QStringLiteral("EdText"));
    oText_->setFixedHeight(64);
    oFamily_ = new QFontComboBox(page);
    oFamily_->setObjectName(QStringLiteral("EdFont"));
    oSize_ = new QDoubleSpinBox(page);
    oSize_->setObjectName(QStringLiteral("EdSize"));
    oSize_->setRange(1, 200);
    oSize_->setSingleStep(0.5);
    oBold_ = checkBox(page, QStringLiteral("EdBold"), QStringLiteral("Kalın"));
    oItalic_ = checkBox(page, QStringLiteral("EdItalic"), QStringLiteral("İtalik"));
    // Size, bold and italic share one form row inside this container, so loadObject hides that row
    // through oSize_->parentWidget().
    auto* style = new QWidget(page);
    auto* styleRow = new QHBoxLayout(style);
    styleRow->setContentsMargins(0, 0, 0, 0);
    styleRow->addWidget(oSize_);
    styleRow->addWidget(oBold_);
    styleRow->addWidget(oItalic_);
    oHAlign_ = comboBox(page, QStringLiteral("EdHAlign"), {QStringLiteral("Sol"), QStringLiteral("Orta"), QStringLiteral("Sağ"), QStringLiteral("İki Yana")});
    oVAlign_ = comboBox(page, QStringLiteral("EdVAlign"), {QStringLiteral("Üst"), QStringLiteral("Orta"), QStringLiteral("Alt")});
    oFrameRow_ = new QWidget(page);
    auto* frameRow = new QHBoxLayout(oFrameRow_);
    frameRow->setContentsMargins(0, 0, 0, 0);
    const QStringList sides = {QStringLiteral("Sol"), QStringLiteral("Üst"), QStringLiteral("Sağ"), QStringLiteral("Alt")};
    const char* const sideNames[] = {"EdFrameLeft", "EdFrameTop", "EdFrameRight", "EdFrameBottom"};
    for (int i = 0; i < 4; ++i) {
        oFrame_[i] = checkBox(oFrameRow_, QLatin1String(sideNames[i]), sides[i]);
        frameRow->addWidget(oFrame_[i]);
    }
    oFrameWidth_ = mmBox(page, QStringLiteral("EdFrameWidth"), 10);
    oFrameWidth_->setSingleStep(0.1);
    oWrap_ = checkBox(page, QStringLiteral("EdWrap"), QStringLiteral("Satır kaydır"));
    oCanGrow_ = checkBox(page, QStringLiteral("EdCanGrow"), QStringLiteral("Büyüyebilir"));
    auto* flags = new QWidget(page);
    auto* flagRow = new QHBoxLayout(flags);
    flagRow->setContentsMargins(0, 0, 0, 0);
    flagRow->addWidget(oWrap_);
    flagRow->addWidget(oCanGrow_);
    oNumberMask_ = comboBox(page, QStringLiteral("EdNumberMask"),
                            {QString(), QStringLiteral("#,##0.00"), QStringLiteral("###,###.##"), QStringLiteral("###,###"), QStringLiteral("#,##0")}, true);
    oDateMask_ = comboBox(page, QStringLiteral("EdDateMask"),
                          {QString(), QStringLiteral("dd.mm.yyyy"), QStringLiteral("dd mmmm yyyy"), QStringLiteral("mmmm yyyy"), QStringLiteral("hh:nn")}, true);
    oPictureSource_ = comboBox(page, QStringLiteral("EdPictureSource"),
                               {QStringLiteral("Yok"), QStringLiteral("Dosya"), QStringLiteral("Alan"), QStringLiteral("Yüklü resim")});
    oPicture_ = lineEdit(page, QStringLiteral("EdPicture"));

    form->addRow(QStringLiteral("Ad"), oName_);
    form->addRow(QStringLiteral("Sol"), oX_);
    form->addRow(QStringLiteral("Üst"), oY_);
    form->addRow(QStringLiteral("Genişlik"), oW_);
    form->addRow(QStringLiteral("Yükseklik"), oH_);
    form->addRow(QStringLiteral("Metin"), oText_);
    form->addRow(QStringLiteral("Yazı tipi"), oFamily_);
    form->addRow(QStringLiteral("Punto"), style);
    form->addRow(QStringLiteral("Yatay hiza"), oHAlign_);
    form->addRow(QStringLiteral("Dikey hiza"), oVAlign_);
    form->addRow(QStringLiteral("Çerçeve"), oFrameRow_);
    form->addRow(QStringLiteral("Çizgi kalınlığı"), oFrameWidth_);
    form->addRow(QString(), flags);
    form->addRow(QStringLiteral("Sayı biçimi"), oNumberMask_);
    form->addRow(QStringLiteral("Tarih biçimi"), oDateMask_);
    form->addRow(QStringLiteral("Resim kaynağı"), oPictureSource_);
    form->addRow(QStringLiteral("Resim"), oPicture_);

    connect(oName_, &QLineEdit::textEdited, this, [this](const QString& t) { editObject(KName, [&](LayoutObject& o) { o.name = t.trimmed(); }); });
    // QRectF::setLeft and setTop move one edge and keep the opposite one, so the size is saved and
    // put back for X and Y. For example, x 10 and width 50 with the new left 20 would give width
    // 40; restoring the size keeps 50, so the object spans 20 to 70. setWidth and setHeight keep
    // the top-left corner.
    const auto geometry = [this](QDoubleSpinBox* box, int key, void (QRectF::*set)(qreal)) {
        connect(box, &QDoubleSpinBox::valueChanged, this, [this, key, set](double v) {
            editObject(key, [&](LayoutObject& o) {
                // Left and top move the object; width and height keep its corner.
                const QSizeF size = o.rect.size();
                (o.rect.*set)(v);
                if (key == KX || key == KY)
                    o.rect.setSize(size);
            });
        });
    };
    geometry(oX_, KX, &QRectF::setLeft);
    geometry(oY_, KY, &QRectF::setTop);
    geometry(oW_, KW, &QRectF::setWidth);
    geometry(oH_, KH, &QRectF::setHeight);
    // textChanged fires for programmatic changes as well, so loadObject's setPlainText relies on
    // loading_ to keep it from writing back.
    connect(oText_, &QPlainTextEdit::textChanged, this, [this] { editObject(KText, [&](LayoutObject& o) { o.text = oText_->toPlainText(); }); });
    connect(oFamily_, &QFontComboBox::currentFontChanged, this,
            [this](const QFont& f) { editObject(0, [&](LayoutObject& o) { o.font.family = f.family(); }); });
    connect(oSize_, &QDoubleSpinBox::valueChanged, this, [this](double v) { editObject(KSize, [&](LayoutObject& o) { o.font.size = v; }); });
    connect(oBold_, &QCheckBox::toggled, this, [this](bool on) { editObject(0, [&](LayoutObject& o) { o.font.bold = on; }); });
    connect(oItalic_, &QCheckBox::toggled, this, [this](bool on) { editObject(0, [&](LayoutObject& o) { o.font.italic = on; }); });
    connect(oHAlign_, &QComboBox::currentIndexChanged, this, [this](int i) { editObject(0, [&](LayoutObject& o) { o.hAlign = HAlign(i); }); });
    connect(oVAlign_, &QComboBox::currentIndexChanged, this, [this](int i) { editObject(0, [&](LayoutObject& o) { o.vAlign = VAlign(i); }); });
    // Each check box sets or clears its own bit; e.g. with FrameLeft | FrameTop set, unticking the
    // top box leaves only FrameLeft.
    const int sideFlags[] = {FrameLeft, FrameTop, FrameRight, FrameBottom};
    for (int i = 0; i < 4; ++i) {
        const int flag = sideFlags[i];
        connect(oFrame_[i], &QCheckBox::toggled, this, [this, flag](bool on) {
            editObject(0, [&](LayoutObject& o) { o.frame = on ? (o.frame | flag) : (o.frame & ~flag); });
        });
    }
    connect(oFrameWidth_, &QDoubleSpinBox::valueChanged, this, [this](double v) { editObject(KFrameWidth, [&](LayoutObject& o) { o.frameWidth = v; }); });
    connect(oWrap_, &QCheckBox::toggled, this, [this](bool on) { editObject(0, [&](LayoutObject& o) { o.wrap = on; }); });
    connect(oCanGrow_, &QCheckBox::toggled, this, [this](bool on) { editObject(0, [&](LayoutObject& o) { o.canGrow = on; }); });
    // The mask lists are editable, so currentTextChanged fires on each keystroke; the shared key
    // merges those keystrokes.
    connect(oNumberMask_, &QComboBox::currentTextChanged, this,
            [this](const QString& t) { editObject(KNumberMask, [&](LayoutObject& o) { o.numberMask = t; }); });
    connect(oDateMask_, &QComboBox::currentTextChanged, this,
            [this](const QString& t) { editObject(KDateMask, [&](LayoutObject& o) { o.dateMask = t; }); });
    connect(oPictureSource_, &QComboBox::currentIndexChanged, this,
            [this](int i) { editObject(0, [&](LayoutObject& o) { o.pictureSource = PictureSource(i); }); });
    connect(oPicture_, &QLineEdit::textEdited, this, [this](const QString& t) { editObject(KPicture, [&](LayoutObject& o) { o.picture = t; }); });
}

void LayoutProperties::buildBandPage(QWidget* page)
{
    // bandForm_ is kept so loadBand can hide rows by kind.
    auto* form = bandForm_ = new QFormLayout(page);
    form->setContentsMargins(0, 0, 0, 0);
    bName_ = lineEdit(page, QStringLiteral("EdBandName"));
    bKind_ = comboBox(page, QStringLiteral("EdBandKind"), {});
    // Every kind from ReportTitle through PageFooter is listed with its enum value as item data,
    // and loadBand looks kinds up by that data rather than by position.
    for (int k = int(BandKind::ReportTitle); k <= int(BandKind::PageFooter); ++k)
        bKind_->addItem(bandKindCaption(BandKind(k)), k);
    bHeight_ = mmBox(page, QStringLiteral("EdBandHeight"));
    bCanGrow_ = checkBox(page, QStringLiteral("EdBandCanGrow"), QStringLiteral("Büyüyebilir"));
    bKeepTogether_ = checkBox(page, QStringLiteral("EdKeepTogether"), QStringLiteral("Bölünmesin"));
    bNewPageBefore_ = checkBox(page, QStringLiteral("EdNewPageBefore"), QStringLiteral("Önce yeni sayfa"));
    bNewPageAfter_ = checkBox(page, QStringLiteral("EdNewPageAfter"), QStringLiteral("Sonra yeni sayfa"));
    bGroup_ = lineEdit(page, QStringLiteral("EdGroup"));
    bDataset_ = comboBox(page, QStringLiteral("EdDataset"), {});
    // Six slots are always offered, with the slot number as item data. A slot takes the name from
    // datasets_ when that entry exists and is non-empty, and otherwise takes slotPositionName;
    // with two datasets, slot 3 shows slotPositionName(3).
    for (int slot = 1; slot <= 6; ++slot) {
        const QString name = slot <= datasets_.size() && !datasets_[slot - 1].name.isEmpty() ? datasets_[slot - 1].name : slotPositionName(slot);
        bDataset_->addItem(QString::number(slot) + QStringLiteral(" - ") + name, slot);
    }
    bMasterFields_ = lineEdit(page, QStringLiteral("EdMasterFields"));
    bDetailFields_ = lineEdit(page, QStringLiteral("EdDetailFields"));

    form->addRow(QStringLiteral("Bant adı"), bName_);
    form->addRow(QStringLiteral("Tür"), bKind_);
    form->addRow(QStringLiteral("Yükseklik"), bHeight_);
    form->addRow(QString(), bCanGrow_);
    form->addRow(QString(), bKeepTogether_);
    form->addRow(QString(), bNewPageBefore_);
    form->addRow(QString(), bNewPageAfter_);
    form->addRow(QStringLiteral("Grup ifadesi"), bGroup_);
    form->addRow(QStringLiteral("Veri"), bDataset_);
    form->addRow(QStringLiteral("Ana alanlar"), bMasterFields_);
    form->addRow(QStringLiteral("Detay alanları"), bDetailFields_);

    connect(bName_, &QLineEdit::textEdited, this, [this](const QString& t) { editBand(KBandName, [&](Band& b) { b.name = t.trimmed(); }); });
    connect(bKind_, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Checked here as well as in editBand, because loadBand's own setCurrentIndex would
        // otherwise run the loadBand call below again.
        if (loading_)
            return;
        editBand(0, [&](Band& b) { b.kind = BandKind(bKind_->itemData(i).toInt()); });
        // Reloading refreshes the kind-dependent rows, such as the group expression row, which is
        // shown only for GroupHeader bands.
        loadBand();  // the rows shown follow the kind
    });
    connect(bHeight_, &QDoubleSpinBox::valueChanged, this, [this](double v) { editBand(KBandHeight, [&](Band& b) { b.height = v; }); });
    connect(bCanGrow_, &QCheckBox::toggled, this, [this](bool on) { editBand(0, [&](Band& b) { b.canGrow = on; }); });
    connect(bKeepTogether_, &QCheckBox::toggled, this, [this](bool on) { editBand(0, [&](Band& b) { b.keepTogether = on; }); });
    connect(bNewPageBefore_, &QCheckBox::toggled, this, [this](bool on) { editBand(0, [&](Band& b) { b.newPageBefore = on; }); });
    connect(bNewPageAfter_, &QCheckBox::toggled, this, [this](bool on) { editBand(0, [&](Band& b) { b.newPageAfter = on; }); });
    connect(bGroup_, &QLineEdit::textEdited, this, [this](const QString& t) { editBand(KGroup, [&](Band& b) { b.groupExpression = t; }); });
    connect(bDataset_, &QComboBox::currentIndexChanged, this,
            [this](int i) { editBand(0, [&](Band& b) { b.dataset = bDataset_->itemData(i).toInt(); }); });
    // The typed text is stored as a parsed list; loadBand compares parsed lists, so the spacing
    // the user typed is kept while they type.
    connect(bMasterFields_, &QLineEdit::textEdited, this,
            [this](const QString& t) { editBand(KMasterFields, [&](Band& b) { b.masterFields = fieldList(t); }); });
    connect(bDetailFields_, &QLineEdit::textEdited, this,
            [this](const QString& t) { editBand(KDetailFields, [&](Band& b) { b.detailFields = fieldList(t); }); });
}

void LayoutProperties::buildPagePage(QWidget* page)
{
    auto* form = new QFormLayout(page);
    form->setContentsMargins(0, 0, 0, 0);
    pSize_ = comboBox(page, QStringLiteral("EdPaper"), {});
    for (const char* paper : kPapers)
        pSize_->addItem(QLatin1String(paper));
    pSize_->addItem(QString::fromUtf8(kCustomPaper));
    pWidth_ = mmBox(page, QStringLiteral("EdPaperWidth"));
    pHeight_ = mmBox(page, QStringLiteral("EdPaperHeight"));
    pOrientation_ = comboBox(page, QStringLiteral("EdOrientation"), {QStringLiteral("Dikey"), QStringLiteral("Yatay")});
    pLeft_ = mmBox(page, QStringLiteral("EdMarginLeft"), 200);
    pTop_ = mmBox(page, QStringLiteral("EdMarginTop"), 200);
    pRight_ = mmBox(page, QStringLiteral("EdMarginRight"), 200);
    pBottom_ = mmBox(page, QStringLiteral("EdMarginBottom"), 200);
    form->addRow(QStringLiteral("Kağıt"), pSize_);
    form->addRow(QStringLiteral("Genişlik"), pWidth_);
    form->addRow(QStringLiteral("Yükseklik"), pHeight_);
    form->addRow(QStringLiteral("Yön"), pOrientation_);
    form->addRow(QStringLiteral("Sol boşluk"), pLeft_);
    form->addRow(QStringLiteral("Üst boşluk"), pTop_);
    form->addRow(QStringLiteral("Sağ boşluk"), pRight_);
    form->addRow(QStringLiteral("Alt boşluk"), pBottom_);

    // Choosing a paper passes its name to setPageSize; when that returns false, pageSize is
    // cleared. loadPage then shows whatever width, height and paper the document holds afterwards.
    connect(pSize_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (loading_)
            return;
        editPage(0, [&](Layout& l) {
            if (!l.setPageSize(pSize_->itemText(i)))
                l.pageSize.clear();
        });
        loadPage();
    });
    // A size typed in is no longer a named paper.
    const auto customPaper = [this] {
        if (loading_)
            return;
        const QScopedValueRollback<bool> guard(loading_, true);
        pSize_->setCurrentIndex(pSize_->count() - 1);
    };
    connect(pWidth_, &QDoubleSpinBox::valueChanged, this, [this, customPaper](double v) {
        customPaper();
        // Clearing pageSize with the new width keeps the stored layout consistent with the custom
        // item shown in the list.
        editPage(KPageWidth, [&](Layout& l) { l.pageWidth = v, l.pageSize.clear(); });
    });
    connect(pHeight_, &QDoubleSpinBox::valueChanged, this, [this, customPaper](double v) {
        customPaper();
        editPage(KPageHeight, [&](Layout& l) { l.pageHeight = v, l.pageSize.clear(); });
    });
    connect(pOrientation_, &QComboBox::currentIndexChanged, this,
            [this](int i) { editPage(0, [&](Layout& l) { l.orientation = i == 1 ? Orientation::Landscape : Orientation::Portrait; }); });
    connect(pLeft_, &QDoubleSpinBox::valueChanged, this, [this](double v) { editPage(KLeft, [&](Layout& l) { l.marginLeft = v; }); });
    connect(pTop_, &QDoubleSpinBox::valueChanged, this, [this](double v) { editPage(KTop, [&](Layout& l) { l.marginTop = v; }); });
    connect(pRight_, &QDoubleSpinBox::valueChanged, this, [this](double v) { editPage(KRight, [&](Layout& l) { l.marginRight = v; }); });
    connect(pBottom_, &QDoubleSpinBox::valueChanged, this, [this](double v) { editPage(KBottom, [&](Layout& l) { l.marginBottom = v; }); });
}

// An object selection wins over a band selection, and the page form is shown only when neither is
// selected.
void LayoutProperties::reload()
{
    if (doc_.currentObject()) {
        pages_->setCurrentIndex(0);
        loadObject();
    } else if (doc_.currentBand()) {
        pages_->setCurrentIndex(1);
        loadBand();
    } else {
        pages_->setCurrentIndex(2);
        loadPage();
    }
}

// Every widget is set while loading_ is true, so the change signals these setters emit make no
// edits.
void LayoutProperties::loadObject()
{
    const LayoutObject* o = doc_.currentObject();
    if (!o)
        return;
    const QScopedValueRollback<bool> guard(loading_, true);
    // Text is replaced only when it differs, because setting it would move the caret while the
    // user is typing in the same field and reload runs again.
    if (oName_->text() != o->name)
        oName_->setText(o->name);
    oX_->setValue(o->rect.x());
    oY_->setValue(o->rect.y());
    oW_->setValue(o->rect.width());
    oH_->setValue(o->rect.height());
    if (oText_->toPlainText() != o->text)
        oText_->setPlainText(o->text);
    oFamily_->setCurrentFont(QFont(o->font.family));
    oSize_->setValue(o->font.size);
    oBold_->setChecked(o->font.bold);
    oItalic_->setChecked(o->font.italic);
    oHAlign_->setCurrentIndex(int(o->hAlign));
    oVAlign_->setCurrentIndex(int(o->vAlign));
    const int sideFlags[] = {FrameLeft, FrameTop, FrameRight, FrameBottom};
    for (int i = 0; i < 4; ++i)
        oFrame_[i]->setChecked(o->frame & sideFlags[i]);
    oFrameWidth_->setValue(o->frameWidth);
    oWrap_->setChecked(o->wrap);
    oCanGrow_->setChecked(o->canGrow);
    if (oNumberMask_->currentText() != o->numberMask)
        oNumberMask_->setCurrentText(o->numberMask);
    if (oDateMask_->currentText() != o->dateMask)
        oDateMask_->setCurrentText(o->dateMask);
    oPictureSource_->setCurrentIndex(int(o->pictureSource));
    if (oPicture_->text() != o->picture)
        oPicture_->setText(o->picture);

    const bool text = o->kind == ObjectKind::Text;
    const bool picture = o->kind == ObjectKind::Picture;
    // Text objects show the text, font, alignment, wrap and mask rows; the style and flag rows are
    // found through the containers that hold them.
    for (QWidget* w : {static_cast<QWidget*>(oText_), static_cast<QWidget*>(oFamily_), oSize_->parentWidget(), static_cast<QWidget*>(oHAlign_),
                       static_cast<QWidget*>(oVAlign_), oWrap_->parentWidget(), static_cast<QWidget*>(oNumberMask_), static_cast<QWidget*>(oDateMask_)})
        objectForm_->setRowVisible(w, text);
    // The frame row applies to both text and picture objects; the picture rows apply only to
    // pictures, and other kinds show only the name, geometry and frame width rows.
    objectForm_->setRowVisible(oFrameRow_, text || picture);
    objectForm_->setRowVisible(oPictureSource_, picture);
    objectForm_->setRowVisible(oPicture_, picture);
}

void LayoutProperties::loadBand()
{
    const Band* b = doc_.currentBand();
    if (!b)
        return;
    const QScopedValueRollback<bool> guard(loading_, true);
    if (bName_->text() != b->name)
        bName_->setText(b->name);
    // The kind is looked up by item data; a kind outside the listed range gives -1, which leaves
    // no item selected.
    bKind_->setCurrentIndex(bKind_->findData(int(b->kind)));
    bHeight_->setValue(b->height);
    bCanGrow_->setChecked(b->canGrow);
    bKeepTogether_->setChecked(b->keepTogether);
    bNewPageBefore_->setChecked(b->newPageBefore);
    bNewPageAfter_->setChecked(b->newPageAfter);
    if (bGroup_->text() != b->groupExpression)
        bGroup_->setText(b->groupExpression);
    // A dataset number outside 1 to 6 is not found, and std::max turns the -1 into the first slot.
    bDataset_->setCurrentIndex(std::max(0, bDataset_->findData(b->dataset)));
    // Lists are compared after parsing, so "a,b" typed by the user matches the stored ["a", "b"]
    // and is not rewritten as "a, b".
    if (fieldList(bMasterFields_->text()) != b->masterFields)
        bMasterFields_->setText(b->masterFields.join(QStringLiteral(", ")));
    if (fieldList(bDetailFields_->text()) != b->detailFields)
        bDetailFields_->setText(b->detailFields.join(QStringLiteral(", ")));

    // The dataset row is shown for master and detail data bands, while the master and detail field
    // rows are shown only for detail data bands.
    const bool data = b->kind == BandKind::MasterData || b->kind == BandKind::DetailData;
    bandForm_->setRowVisible(bGroup_, b->kind == BandKind::GroupHeader);
    bandForm_->setRowVisible(bDataset_, data);
    bandForm_->setRowVisible(bMasterFields_, b->kind == BandKind::DetailData);
    bandForm_->setRowVisible(bDetailFields_, b->kind == BandKind::DetailData);
}

void LayoutProperties::loadPage()
{
    const Layout& l = doc_.layout();
    const QScopedValueRollback<bool> guard(loading_, true);
    // MatchFixedString compares without case, so "a4" selects "A4"; an empty or unknown name
    // selects the custom item, which is last.
    const int paper = pSize_->findText(l.pageSize, Qt::MatchFixedString);
    pSize_->setCurrentIndex(l.pageSize.isEmpty() || paper < 0 ? pSize_->count() - 1 : paper);
    pWidth_->setValue(l.pageWidth);
    pHeight_->setValue(l.pageHeight);
    pOrientation_->setCurrentIndex(l.orientation == Orientation::Landscape ? 1 : 0);
    pLeft_->setValue(l.marginLeft);
    pTop_->setValue(l.marginTop);
    pRight_->setValue(l.marginRight);
    pBottom_->setValue(l.marginBottom);
}

}  // namespace morvena::reports
