#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <functional>

class QWidget;

namespace morvena {

class TFMain;
class TFSDM;

// Makes and shows the program's forms by class name: as tabs of the main
// window's "PCForms" or modally, after the right to open, with the mode and
// condition of the caller. Areas register the forms they build.
class FormOpener {
public:
    // A factory may give nothing when the user was refused or cancelled.
    using Factory = std::function<QWidget*(TFSDM&, QWidget* parent)>;

    explicit FormOpener(TFMain& main);

    void registerForm(const QString& className, Factory make);
    // The forms shown as tabs now.
    QList<QWidget*> openForms() const;
    bool has(const QString& className) const { return factories_.contains(className); }

    // OpenForm: the form of a class in a mode (0 list, 1 one record, -1 a new
    // record, 2 detail) with an extra condition; returns the modal result
    // when shown modally (1 after a save that closed it). A class not built
    // here is told to the user ("Bu bölüm henüz kurulu değil") and gives 0.
    int OpenForm(const QString& className, int mode, bool modal, const QString& condition = {}, const QVariantList& params = {});
    // OpenModal: a modal form on a page (list right for page 0, else update).
    int OpenModal(const QString& className, int page = 0);
    // OpenTableList: a bare list of a table or a SELECT, shown modally.
    int OpenTableList(const QString& tableOrSelect, const QString& condition = {}, const QString& caption = {});

    // Registers the kinds "form:", "modal:", "dialog:" and "list:" with the
    // main window's commands, and the notice for commands whose target is
    // not built.
    void registerCommands();

private:
    // The form of a class; nullptr, after telling the user, when the class
    // is not built in this installation.
    QWidget* make(const QString& className);
    void tellMissing();
    int showModal(QWidget* form);
    void showAsTab(QWidget* form);

    TFMain& main_;
    QHash<QString, Factory> factories_;
    QHash<QString, QPointer<QWidget>> open_;
};

}  // namespace morvena
