#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QTableWidget;

namespace morvena {

class TFSDM;
struct MenuSwitches;

// One line of "Aktif Parametre Listesi".
struct ActiveParameter {
    QString name;
    QString value;
    QString source;  // where the value came from: the login, a CONFIG key, the command line, …
};

// What support asks for on the telephone: the session's values, the
// database in use and the switches read at the start, each with where it
// came from. `arguments` are the program's command-line arguments (without
// the program). Passwords and password hashes are never listed.
QList<ActiveParameter> activeParameterList(const TFSDM& sdm, const MenuSwitches& menu, const QStringList& arguments);

// "Aktif Parametre Listesi": the list above, read-only.
class TFParams : public QDialog {
    Q_OBJECT
public:
    explicit TFParams(const QList<ActiveParameter>& parameters, QWidget* parent = nullptr);

    QTableWidget* list() const { return VLE_; }
    QLabel* countLabel() const { return LCount_; }

private:
    QTableWidget* VLE_;
    QLabel* LCount_;
};

}  // namespace morvena
