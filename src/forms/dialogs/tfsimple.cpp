/*
 * Provides the base of simple modal dialogs with a title panel, a client panel and Kaydet/Vazgeç
 * buttons. On each program-initiated show it copies the window title into the panel, applies
 * rights and records the form name. Rights are checked only when the configuration turns them on
 * and security is active. In that case the save button and every data-aware control (marked by a
 * dynamic property, or a grid over a TDDSetModel) are enabled or disabled together, and grids also
 * gain or lose their edit triggers. Enter moves focus like Tab except inside grids.
 */
#include "forms/dialogs/tfsimple.h"

#include "core/login.h"
#include "core/rights.h"
#include "core/tfsdm.h"
#include "forms/dialogs/tfhelp.h"
#include "forms/tddsetmodel.h"

#include <QAbstractItemView>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace morvena {

namespace {

// Dynamic property names: one flags a control as data-aware, the other keeps a grid's designed
// edit triggers as an int.
const char* const kDataAware = "morvenaDataAware";
const char* const kEditTriggers = "morvenaEditTriggers";

// Walks up the parent chain, so a cell editor inside a grid counts as inside it too.
bool insideGrid(const QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(w))
            return true;
    return false;
}

// The dialog's save right: the EKLE column of the rights row of the
// caption, otherwise any user above level 0.
bool postAllowed(TFSDM& sdm, const QString& caption)
{
    return CaptionRights(sdm, caption).grantedOrLevel(Right::Ekle, 1);
}

}  // namespace

TFSimple::TFSimple(TFSDM& sdm, QWidget* parent)
    : QDialog(parent), sdm_(sdm), title_(new QLabel(QStringLiteral("Adı"), this)),
      helpButton_(new QPushButton(QStringLiteral("&Help"), title_)), client_(new QFrame(this)),
      post_(new QPushButton(QStringLiteral("&Kaydet"), this)), cancel_(new QPushButton(QStringLiteral("&Vazgeç"), this))
{
    setModal(true);
    // By default the help window opens for the dialog's objectName, which a derived dialog is
    // expected to set.
    help_ = [this](const QString& formName) { TFHelp::showHelp(sdm_, formName); };

    title_->setObjectName(QStringLiteral("Panel2"));
    title_->setFrameShape(QFrame::StyledPanel);
    title_->setMinimumHeight(32);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    helpButton_->setObjectName(QStringLiteral("BtnHelp"));
    helpButton_->setAutoDefault(false);
    auto* titleLayout = new QHBoxLayout(title_);
    titleLayout->setContentsMargins(8, 2, 4, 2);
    titleLayout->addStretch();
    titleLayout->addWidget(helpButton_);

    client_->setObjectName(QStringLiteral("Panel3"));

    auto* bottom = new QFrame(this);
    bottom->setObjectName(QStringLiteral("Panel1"));
    post_->setObjectName(QStringLiteral("BtnPost"));
    cancel_->setObjectName(QStringLiteral("BtnVazgec"));
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->addStretch();
    bottomLayout->addWidget(post_);
    bottomLayout->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title_);
    layout->addWidget(client_, 1);
    layout->addWidget(bottom);

    connect(helpButton_, &QPushButton::clicked, this, [this] {
        if (help_)
            help_(objectName());
    });
    connect(post_, &QPushButton::clicked, this, [this] {
        // A derived dialog can veto closing by returning false from beforePost; the dialog then
        // stays open.
        if (beforePost())
            accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TFSimple::markDataAware(QWidget* w)
{
    if (w)
        w->setProperty(kDataAware, true);
}

bool TFSimple::isDataAware(const QWidget* w)
{
    // The pointer is dereferenced without a check, so it must not be null.
    if (w->property(kDataAware).toBool())
        return true;
    const auto* view = qobject_cast<const QAbstractItemView*>(w);
    return view && qobject_cast<const TDDSetModel*>(view->model());
}

void TFSimple::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    title_->setText(windowTitle());
    applyRights();
    RecordFormName(sdm_, windowTitle());
}

void TFSimple::applyRights()
{
    const Session& s = sdm_.session();
    // Unless the configuration value reads exactly "1" and security is active, the controls keep
    // the state they already have.
    if (sdm_.ReadConfig(QStringLiteral("Sipmle Formlar"), QStringLiteral("Yetkilendirme"), QStringLiteral("0")) != u"1"
        || !s.SecurityActive)
        return;
    const QString caption = windowTitle();
    sdm_.ShowStatus(QStringLiteral("User : ") + s.CurrentUserCode + QStringLiteral("    Form : ") + caption
                    + QStringLiteral("  ve  ") + caption + QStringLiteral(" Menu "));
    const bool allowed = postAllowed(sdm_, caption);
    post_->setEnabled(allowed);
    setDataControls(allowed);
    // Cancel stays usable whatever the rights, so the user can always leave the dialog.
    cancel_->setEnabled(true);
}

void TFSimple::setDataControls(bool allowed)
{
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w == post_ || w == cancel_ || !isDataAware(w))
            continue;
        w->setEnabled(allowed);
        auto* grid = qobject_cast<QAbstractItemView*>(w);
        if (!grid)
            continue;
        // The designed triggers are kept so a later show can give them back;
        // a grid designed read-only gets the usual ones.
        if (!grid->property(kEditTriggers).isValid())
            grid->setProperty(kEditTriggers, int(grid->editTriggers()));
        QAbstractItemView::EditTriggers editing(grid->property(kEditTriggers).toInt());
        if (editing == QAbstractItemView::NoEditTriggers)
            editing = QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                      | QAbstractItemView::AnyKeyPressed;
        grid->setEditTriggers(allowed ? editing : QAbstractItemView::NoEditTriggers);
    }
}

void TFSimple::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter combined with any modifier other than the keypad one goes to QDialog's usual handling.
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier)) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Enter moves on like Tab, except in grids where it belongs to the cell.
    if (!insideGrid(focusWidget()))
        focusNextChild();
    // Accepting the event stops QDialog from pressing the default button, so a plain Enter never
    // saves the dialog.
    event->accept();
}

}  // namespace morvena
