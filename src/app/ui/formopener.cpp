/*
 * Builds forms from registered factories by class name and decides how each is shown: an existing
 * tab brought forward, a new tab of the main window, or a modal run after which the form is
 * deleted. open_ holds a QPointer per class, so a tab whose widget was destroyed reads as null.
 * Every opening first passes openFormRefusal, with the form's caption and the requested mode.
 * registerCommands routes the menu command kinds and the data module's hooks into OpenForm,
 * OpenModal and OpenTableList, so menus and forms inside the data module open forms the same way.
 */
#include "app/ui/formopener.h"

#include "app/ui/tfmain.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "forms/openmode.h"
#include "forms/ui/stdlistform.h"
#include "forms/ui/tfstddev.h"

#include <QDialog>
#include <QTabWidget>

namespace morvena {

namespace {

// The component name is the class name without its leading "T".
QString componentName(const QString& className)
{
    // For example, "TFConfig" gives "FConfig"; a name without a leading T is kept as it is.
    return className.startsWith(u'T') ? className.mid(1) : className;
}

QString captionOf(QWidget* form)
{
    if (auto* list = qobject_cast<StdListForm*>(form))
        return list->caption();
    return form->windowTitle();
}

}  // namespace

FormOpener::FormOpener(TFMain& main) : main_(main) {}

void FormOpener::registerForm(const QString& className, Factory make) { factories_.insert(className, std::move(make)); }

QList<QWidget*> FormOpener::openForms() const
{
    QList<QWidget*> out;
    // QPointer becomes null once its widget is destroyed, so closed tabs are skipped.
    for (const QPointer<QWidget>& f : open_)
        if (f)
            out << f.data();
    return out;
}

void FormOpener::tellMissing() { main_.sdm().ShowInfo(QStringLiteral("Bu bölüm henüz kurulu değil")); }

QWidget* FormOpener::make(const QString& className)
{
    // value() gives an empty std::function for an unknown name, and an empty function tests false.
    const Factory f = factories_.value(className);
    if (!f) {
        tellMissing();
        return nullptr;
    }
    QWidget* form = f(main_.sdm(), &main_);
    // A factory that was refused has told the user why.
    if (!form)
        return nullptr;
    form->setObjectName(componentName(className));
    return form;
}

int FormOpener::OpenForm(const QString& className, int mode, bool modal, const QString& condition, const QVariantList& params)
{
    TFSDM& sdm = main_.sdm();
    const bool tabbed = sdm.session().TabbedForms;
    // operator[] inserts an empty QPointer the first time a class is opened, so this reference can
    // be assigned when the tab is made.
    QPointer<QWidget>& existing = open_[className];
    // Only a non-modal request in tabbed mode reuses the open tab; a modal or untabbed request
    // replaces it with a new form.
    if (!modal && tabbed && existing) {
        QTabWidget* tabs = main_.formTabs();
        tabs->setCurrentWidget(existing);
        existing->showNormal();
        return 0;
    }
    if (existing)
        existing->deleteLater();
    QWidget* form = make(className);
    if (!form)
        return 0;
    // The form must be built before the check, because the caption comes from the form; a refused
    // form is deleted without ever being shown.
    if (const std::optional<QString> refusal = openFormRefusal(sdm, captionOf(form), mode)) {
        delete form;
        sdm.ShowWarning(*refusal);
        return 0;
    }
    StdListForm::lastSelectedKey().clear();
    if (auto* list = qobject_cast<StdListForm*>(form))
        list->setMode(mode, condition, params);
    // A modal form is not recorded in open_, since showModal deletes it before returning.
    if (modal || !tabbed)
        return showModal(form);
    existing = form;
    showAsTab(form);
    return 0;
}

int FormOpener::OpenModal(const QString& className, int page)
{
    QWidget* form = make(className);
    if (!form)
        return 0;
    // Page 0 is checked against the list right; any other page is checked against the record
    // right.
    if (const std::optional<QString> refusal = openFormRefusal(main_.sdm(), captionOf(form), page == 0 ? fmList : fmRecord)) {
        delete form;
        main_.sdm().ShowWarning(*refusal);
        return 0;
    }
    if (auto* list = qobject_cast<StdListForm*>(form))
        list->setMode(page);
    return showModal(form);
}

int FormOpener::OpenTableList(const QString& tableOrSelect, const QString& condition, const QString& caption)
{
    TFSDM& sdm = main_.sdm();
    // The match is case-insensitive and can occur anywhere. For "select a from PSICIL where x",
    // the text after "FROM " is "PSICIL where x", and its first word "PSICIL" becomes the table.
    // Without a FROM the table is empty.
    const bool isSelect = tableOrSelect.toUpper().contains(QLatin1String("SELECT "));
    QString table = tableOrSelect;
    if (isSelect) {
        const int from = tableOrSelect.toUpper().indexOf(QLatin1String("FROM "));
        table = from < 0 ? QString() : tableOrSelect.mid(from + 5).section(u' ', 0, 0);
    } else if (!sdm.DB().tableExists(tableOrSelect)) {
        // A name from outside must be a table of this database.
        throw UserError(QStringLiteral("Böyle bir tablo yok: ") + tableOrSelect);
    }
    // The form name is 'F' plus the table, for example "FPSICIL". The default caption is "PSICIL
    // Listesi".
    auto* form = new TFStdDev(sdm, u'F' + table, caption.isEmpty() ? tableOrSelect + QStringLiteral(" Listesi") : caption, &main_);
    form->listDataset().eFilter = condition;
    if (isSelect)
        form->showSelect(tableOrSelect);
    else
        form->showTable(tableOrSelect);
    return showModal(form);
}

int FormOpener::showModal(QWidget* form)
{
    int result = 0;
    // A widget that is neither a list form nor a dialog gives the result 0.
    if (auto* list = qobject_cast<StdListForm*>(form))
        result = list->execModal();
    else if (auto* dialog = qobject_cast<QDialog*>(form))
        result = dialog->exec() == QDialog::Accepted ? 1 : 0;
    delete form;
    return result;
}

void FormOpener::showAsTab(QWidget* form)
{
    QTabWidget* tabs = main_.formTabs();
    // Qt::Widget makes the form embed as a tab page instead of being its own top-level window.
    form->setWindowFlags(Qt::Widget);
    const int index = tabs->addTab(form, captionOf(form));
    tabs->widget(index)->setObjectName(form->objectName());
    tabs->setCurrentIndex(index);
    form->show();
    if (auto* list = qobject_cast<StdListForm*>(form))
        QObject::connect(list, &StdListForm::closed, &main_, [this, list] { main_.closeFormTab(list); });
}

void FormOpener::registerCommands()
{
    CommandRegistry& c = main_.commands();
    // Menu items of forms not built stay disabled; an answer or command that
    // still reaches one is told so.
    c.setMissingTarget([this](const QString&) { tellMissing(); });
    auto known = [this](const QString& className) { return has(className); };
    c.addKind(QStringLiteral("form"), known,
              [this](const QString& className, const QString& condition) { OpenForm(className, fmList, false, condition); });
    c.addKind(QStringLiteral("modal"), known,
              [this](const QString& className, const QString& condition) { OpenForm(className, fmList, true, condition); });
    c.addKind(QStringLiteral("dialog"), known, [this](const QString& className, const QString&) { OpenModal(className, 0); });
    // The list kind accepts any argument; OpenTableList itself checks the table name and throws a
    // UserError for an unknown one.
    c.addKind(
        QStringLiteral("list"), [](const QString&) { return true; },
        [this](const QString& table, const QString& condition) { OpenTableList(table, condition); });
    // Forms below the program open one another through the data module.
    TFSDM::Hooks& hooks = main_.sdm().hooks();
    hooks.formRegistered = known;
    hooks.openForm = [this](const FormRequest& r) {
        // The kind of paper or document asked for is a session value the form reads.
        if (r.kind != 0)
            main_.sdm().session().DocumentKind = r.kind;
        // A table-list request ignores the mode, modal flag and params, and passes only the class
        // name and condition.
        return r.tableList ? OpenTableList(r.className, r.condition) : OpenForm(r.className, r.mode, r.modal, r.condition, r.params);
    };
}

}  // namespace morvena
