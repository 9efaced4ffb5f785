/*
 * Collects and shows the values support asks for. ParameterList keeps name, value and source rows,
 * turning numbers and flags into text. activeParameterList fills it in a fixed order: login
 * values, active period, operating system, program folder and database, then the CONFIG and menu
 * switches. TFParams puts the result into a read-only three-column table with a count below it.
 */
#include "app/ui/tfparams.h"

#include "app/startswitches.h"
#include "core/tfsdm.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvena {

namespace {

// Flags are shown in Turkish as Evet or Hayır.
QString yesNo(bool on) { return on ? QStringLiteral("Evet") : QStringLiteral("Hayır"); }

class ParameterList {
public:
    void add(const QString& name, const QString& value, const QString& source) { rows_.append({name, value, source}); }
    // The int and bool overloads turn the value into text and pass it to the QString version.
    void add(const QString& name, int value, const QString& source) { add(name, QString::number(value), source); }
    void add(const QString& name, bool value, const QString& source) { add(name, yesNo(value), source); }
    // A switch of the CONFIG table, named by its key.
    template <typename T>
    void config(const char* section, const char* key, T value)
    {
        // T picks the add overload. For example, config("TL", "TL Std Kusurat", 2) gives the name
        // "TL Std Kusurat", the value "2" and the source "CONFIG TL".
        add(QString::fromUtf8(key), value, QStringLiteral("CONFIG ") + QString::fromUtf8(section));
    }
    QList<ActiveParameter> rows() const { return rows_; }

private:
    QList<ActiveParameter> rows_;
};

}  // namespace

// Rows keep the order of the add calls, which is the order the table shows.
QList<ActiveParameter> activeParameterList(const TFSDM& sdm, const MenuSwitches& menu, const QStringList& arguments)
{
    const Session& s = sdm.session();
    ParameterList p;

    const QString login = QStringLiteral("giriş");
    p.add(QStringLiteral("Kullanıcı Kodu"), s.CurrentUserCode, login);
    p.add(QStringLiteral("Kullanıcı Adı"), s.CurrentUserName, login);
    p.add(QStringLiteral("Ünvan"), s.CurrentUserTitle, login);
    p.add(QStringLiteral("Yetki Kodu"), s.CurrentRightsCode, login);
    p.add(QStringLiteral("Yetki Seviyesi"), s.CurrentUserLevel, login);
    p.add(QStringLiteral("Dil"), s.CurrentLanguage, login);
    // An empty list of branch codes is shown as "(tümü)".
    p.add(QStringLiteral("Şube Kodları"), s.UserBranchCodes.isEmpty() ? QStringLiteral("(tümü)") : s.UserBranchCodes, login);
    const QString period = QStringLiteral("aktif dönem (DONEM)");
    p.add(QStringLiteral("Aktif Firma"), s.ActiveCompanyId, period);
    // Month and year are joined with '/' and no zero padding.
    p.add(QStringLiteral("Aktif Dönem"), QStringLiteral("%1/%2").arg(s.ActiveMonth).arg(s.ActiveYear), period);
    // The source names the active company, because the lock is kept per company.
    p.add(QStringLiteral("Bordro Kilidi"), QStringLiteral("%1/%2").arg(s.PayrollLockMonth).arg(s.PayrollLockYear),
          QStringLiteral("CONFIG Bordro / %1 Bordro Kilit Ayi, Yili").arg(s.ActiveCompanyId));

    const QString system = QStringLiteral("işletim sistemi");
    p.add(QStringLiteral("Bilgisayar Adı"), s.ComputerName, system);
    p.add(QStringLiteral("Windows Kullanıcısı"), s.WindowsUserName, system);
    p.add(QStringLiteral("IP Adresi"), s.HostAddress, system);

    // The program folder and the database may be named on the command line;
    // what the line holds is never listed itself (it may carry a password).
    QStringList locationArguments = arguments;
    bool homeArgument = false;
    // The loop walks backwards, so a removal never shifts an index still to be visited. "--home
    // DIR" drops two entries, or one when "--home" is last; "--home=DIR" drops one.
    for (int i = locationArguments.size() - 1; i >= 0; --i) {
        const QString& a = locationArguments.at(i);
        if (a == u"--home" || a.startsWith(u"--home=")) {
            homeArgument = true;
            locationArguments.remove(i, a == u"--home" ? qMin(2, int(locationArguments.size()) - i) : 1);
        }
    }
    const QString commandLine = QStringLiteral("komut satırı");
    // The value is always the install root. The source is "--home" if given, else MORVENA_HOME if
    // set and non-empty, else the executable's location.
    p.add(QStringLiteral("Program Klasörü"), sdm.installDir().root(),
          homeArgument                                  ? commandLine
          : qEnvironmentVariableIsEmpty("MORVENA_HOME") ? QStringLiteral("program dosyasının yeri")
                                                        : QStringLiteral("MORVENA_HOME"));
    const DbLocation& where = sdm.location();
    // Any argument left after the --home removal makes the database's source "komut satırı"; with
    // none it is Database.Ini.
    const QString database = locationArguments.isEmpty() ? QStringLiteral("Database.Ini") : commandLine;
    p.add(QStringLiteral("Veritabanı Türü"), s.SqlServerMode ? QStringLiteral("PostgreSQL sunucusu") : QStringLiteral("SQLite dosyası"),
          database);
    p.add(QStringLiteral("Veritabanı"), s.DatabaseName, database);
    // Server and login are listed only for a server database; the location's password is not
    // listed.
    if (s.SqlServerMode) {
        p.add(QStringLiteral("Sunucu"), where.server, database);
        p.add(QStringLiteral("Bağlantı Kullanıcısı"), where.login, database);
    }
    // The temporary company database appears only when one is set.
    if (!s.TempDatabaseName.isEmpty())
        p.add(QStringLiteral("Geçici Şirket Veritabanı"), s.TempDatabaseName, QStringLiteral("Şirket Seç"));

    // Switches the program reads as it starts.
    p.config("Yetkilendirme", "Güvenlik Sistemi Devrede", s.SecurityActive);
    p.config("Sistem", "Parametreleri Hafızada Tut", s.CacheActive);
    p.config("Sistem", "MDI Sistem Std Olarak Aktif", s.TabbedForms);
    p.config("Sistem", "Form Adı Kaydet Modu", s.FormNameRecordMode);
    p.config("DataSet", "Listelerde Std Kayit Sayisi", s.ListRowLimit);
    p.config("TL", "TL Std Kusurat", s.AmountDecimals);
    p.config("TL", "Ana Para Birimi", s.BaseCurrencyCode);
    p.config("Excel", "Excelde Background Renkleri Kullan", s.ExcelBackgroundColours);
    p.config("Bordro", "Cari Entegrasyonda QALV3 Aktif", s.QalV3Active);
    p.config("Bordro", "Hayat Sigorta Indirimi Alani Bireysel Emeklilik Olsun", s.LifeInsuranceAsPension);
    p.config("Bordro", "Ek Vergi Indirimi Alani Saglik Sigortasi Olsun", s.ExtraReliefAsHealth);
    p.config("Bordro", "Saglik Bireysel Birarada Orani", s.HealthPensionCombinedRate);
    p.config("Bordro", "Saglik Sigortasi Orani", s.HealthInsuranceRate);
    p.config("Bordro", "Bireysel Sigortasi Orani", s.PensionInsuranceRate);
    p.config("Bordro", "Calisma Gunu Kontrolunde Kaydetme Durdur", s.StopSaveOnWorkDayCheck);
    p.config("Bordro", "Ucretli Izinde Tavandan Hesapla", s.PaidLeaveFromCeiling);
    p.config("Firma", "Uzak Aktif", s.RemoteCompanyActive);
    p.config("Menu", "Shift Zamanlari Menusu Gorunurlugu", menu.shiftMenu);
    p.config("Menu", "Insan Kaynaklari Menusu Gorunurlugu", menu.humanResources);
    p.config("Menu", "Sicilde Maliyet Menusu Gorunsun", menu.costMenu);
    p.config("Menu", "Vorsal", menu.vorsal);
    // The user's planning flag is listed only when the Vorsal switch is on.
    if (menu.vorsal)
        p.add(QStringLiteral("Maliyet Menüsü (IKPY)"), menu.userMayPlan, QStringLiteral("kullanıcı kartı"));
    p.config("Menu", "Kestrana Raporlari", menu.salaryReports);
    return p.rows();
}

TFParams::TFParams(const QList<ActiveParameter>& parameters, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FParams"));
    setWindowTitle(QStringLiteral("Aktif Parametre Listesi"));
    // One row per parameter and three columns; cells cannot be edited and selection takes whole
    // rows.
    VLE_ = new QTableWidget(int(parameters.size()), 3, this);
    VLE_->setObjectName(QStringLiteral("VLE"));
    VLE_->setHorizontalHeaderLabels({QStringLiteral("Parametre"), QStringLiteral("Değer"), QStringLiteral("Kaynağı")});
    VLE_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VLE_->setSelectionBehavior(QAbstractItemView::SelectRows);
    VLE_->verticalHeader()->hide();
    for (int row = 0; row < parameters.size(); ++row) {
        const ActiveParameter& a = parameters.at(row);
        VLE_->setItem(row, 0, new QTableWidgetItem(a.name));
        VLE_->setItem(row, 1, new QTableWidgetItem(a.value));
        VLE_->setItem(row, 2, new QTableWidgetItem(a.source));
    }
    // Columns are sized to their contents first; then the last column stretches to fill the rest
    // of the width.
    VLE_->resizeColumnsToContents();
    VLE_->horizontalHeader()->setStretchLastSection(true);
    LCount_ = new QLabel(QStringLiteral("%1 Parametre").arg(parameters.size()), this);
    LCount_->setObjectName(QStringLiteral("LCount"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button emits rejected, so the dialog always ends with Rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(VLE_, 1);
    layout->addWidget(LCount_);
    layout->addWidget(buttons);
    resize(760, 520);
}

}  // namespace morvena
