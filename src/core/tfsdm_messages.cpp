// Messages, error reporting, translation and the status line.
#include "core/amountinwords.h"
#include "core/inifile.h"
#include "core/redaction.h"
#include "core/rounding.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace morvena {

namespace {
QString shortDate(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }
QString longTime(const QTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }
}  // namespace

void TFSDM::ShowInfo(const QString& text)
{
    // TranslateText itself also leaves the text unchanged for an empty or "TURKISH" language.
    prompter_->showInfo(session_.TranslateActive ? TranslateText(text) : text);
}

void TFSDM::ShowWarning(const QString& text)
{
    prompter_->showWarning(session_.TranslateActive ? TranslateText(text) : text);
}

void TFSDM::ShowError(const QString& text)
{
    prompter_->showError(session_.TranslateActive ? TranslateText(text) : text);
}

bool TFSDM::AskYesNo(const QString& text)
{
    return prompter_->askYesNo(session_.TranslateActive ? TranslateText(text) : text);
}

bool TFSDM::AskWarningDefaultNo(const QString& title, const QString& text)
{
    return prompter_->askWarningDefaultNo(session_.TranslateActive ? TranslateText(title) : title,
                                          session_.TranslateActive ? TranslateText(text) : text);
}


// The prompter takes the panel first, the text second.
void TFSDM::ShowStatus(const QString& text, int panel) { prompter_->showStatus(panel, text); }

// The message is redacted before it is shown or logged; the show and save switches are read
// separately under "Error Handling", each defaulting to "1".
void TFSDM::ReportError(const QString& message)
{
    const QString text = redactSql(message);
    // A switch that cannot be read (no connection, no table, an aborted
    // transaction) counts as on: the error is neither hidden nor lost.
    auto switchOn = [this](const QString& key) { return GuardSwitchOn(QStringLiteral("Error Handling"), key, QStringLiteral("1")); };
    if (switchOn(QStringLiteral("Error Mesajlarini Goster")))
        ShowError(text);
    if (!switchOn(QStringLiteral("Error Mesajlarini Kaydet")))
        return;
    // Example: an error at 14:05:09 by user "ADM" is appended under the section named after the
    // day in dd.MM.yyyy with the key "14:05:09 : ADM".
    const QDateTime now = QDateTime::currentDateTime();
    const QString path = home_.folder(QStringLiteral("Errors")) + QStringLiteral("/ErrorLog.Txt");
    const QString key = longTime(now.time()) + QStringLiteral(" : ") + session_.CurrentUserCode;
    if (!IniFile::appendEntry(path, shortDate(now.date()), key, text)) {
        // Keep the unwritable log aside under the day's name; the message is lost.
        const QString archive = home_.path(QStringLiteral("Errors/")) + u'/' + shortDate(now.date())
                                + QStringLiteral("ErrorLog.Txt");
        QFile::rename(path, archive);
    }
}

// One trace file per day in the Actions folder, named "SQL" followed by the date with no
// extension; the statement is redacted before writing.
void TFSDM::WriteSqlTrace(const QString& statement)
{
    const QString path = home_.folder(QStringLiteral("Actions")) + QStringLiteral("/SQL") + shortDate(QDate::currentDate());
    WriteActionLog(path, QStringLiteral(" Program : ") + QCoreApplication::applicationFilePath() + QStringLiteral(" Kullanıcı : ")
                             + session_.CurrentUserCode + QStringLiteral(" \"") + redactSql(statement) + QStringLiteral(" \""));
}

// The key is the timestamp plus a random number from 10 to 98 in parentheses, so two entries
// within the same second usually get different keys.
void TFSDM::WriteActionLog(const QString& path, const QString& text)
{
    const QString key = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) + QStringLiteral(" (")
                        + QString::number(QRandomGenerator::global()->bounded(10, 99)) + u')';
    IniFile::appendEntry(path, QStringLiteral("Liste"), key, text);
}

// Sentences are looked up per language in LANG through the shared qLang result; an unknown
// sentence is inserted with itself as its translation and returned unchanged; any database error
// is shown plainly and the sentence returned.
QString TFSDM::TranslateText(const QString& sentence)
{
    const QString language = session_.CurrentLanguage;
    if (language.isEmpty() || language == u"TURKISH")
        return sentence;
    try {
        ResultSet& qLang = work(Work::qLang);
        qLang = db_->query(QStringLiteral("SELECT LANG, SENTENCE, TRANSLATION FROM LANG WHERE LANG = ? AND SENTENCE = ?"),
                           {language, sentence});
        if (qLang.isEmpty()) {
            db_->exec(QStringLiteral("INSERT INTO LANG (LANG, SENTENCE, TRANSLATION) VALUES (?, ?, ?)"),
                      {language, sentence, sentence});
            return sentence;
        }
        const QString translation = qLang.value(0, 2).toString();
        // A stored translation equal to the sentence counts as untranslated, so the user is asked
        // again each time that sentence is translated; only an answer that differs is saved.
        if (translation != sentence)
            return translation;
        QString answer = sentence;
        if (prompter_->askText(QStringLiteral("Please Enter ") + language + QStringLiteral(" Translation :"), sentence, answer)
            && answer != sentence) {
            db_->exec(QStringLiteral("UPDATE LANG SET TRANSLATION = ? WHERE LANG = ? AND SENTENCE = ?"),
                      {answer, language, sentence});
            return answer;
        }
        return sentence;
    } catch (const UserError& e) {
        prompter_->showPlain(e.message());
        return sentence;
    }
}

QString TFSDM::SessionStatusLine()
{
    // The database shown is the temporary name if set, else the server database name in server
    // mode, else the connection's data source name.
    const bool temp = !session_.TempDatabaseName.isEmpty();
    QString database;
    if (temp)
        database = session_.TempDatabaseName;
    else if (session_.SqlServerMode)
        database = session_.DatabaseName;
    else
        database = db_->dataSourceName();
    const QString branches = session_.UserBranchCodes.isEmpty()
                                 ? QStringLiteral(" Tüm Şubeler ")
                                 : QStringLiteral(" Şubeler : ") + session_.UserBranchCodes;
    const QString text = shortDate(QDate::currentDate()) + QStringLiteral(" : ") + session_.CurrentUserCode
                         + QStringLiteral(" (") + QString::number(session_.CurrentUserLevel)
                         + QStringLiteral(") Logged In ") + database + branches + (temp ? QString() : QStringLiteral(" "))
                         + session_.BaseCurrencyCode + u' ' + session_.CurrentLanguage;
    ShowStatus(text, 1);

    // Example: a database named "Muhasebe.db" looks for "Muhasebe.jpg" in the installation folder;
    // when that file is absent an empty path is passed.
    const QString pictureName = temp ? session_.TempDatabaseName : session_.DatabaseName;
    const QString picture = home_.path(QFileInfo(pictureName).completeBaseName() + QStringLiteral(".jpg"));
    prompter_->showPicture(QFileInfo::exists(picture) ? picture : QString());
    return text;
}

double TFSDM::RoundAmount(double x) const { return morvena::RoundAmount(x, session_.AmountDecimals); }

// The words go through TranslateText, so an untranslated word may prompt the user.
QString TFSDM::AmountInWords(double amount)
{
    return morvena::AmountInWords(amount, [this](const QString& s) { return TranslateText(s); });
}

}  // namespace morvena
