/*
 * Moves form captions between live Qt objects, the LANGCAPT table and per-form caption INI files.
 * Objects are found by name, and their captions are read and set through the property
 * CaptionProperty picks, so one rule decides which objects are read and which are set.
 * LanguageColumn maps a language to the translation column that ApplyCaptionLanguage reads.
 * FillCaptionTable and WriteCaptionFile seed the table and the file from the designed captions,
 * and ApplyCaptionFile reads the file back.
 */
#include "core/language.h"

#include "core/inifile.h"
#include "core/tfsdm.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaProperty>
#include <QObject>
#include <QSet>

namespace morvena {

namespace {

// Count of LANG1..LANG5 columns; a valid column index runs from 0 to this.
constexpr int kLanguageColumns = 5;

bool hasWritable(const QObject* o, const char* name)
{
    const int i = o->metaObject()->indexOfProperty(name);
    return i >= 0 && o->metaObject()->property(i).isWritable();
}

// Qt's own helpers inside composite widgets carry names too.
bool isInternal(const QString& name) { return name.startsWith(QLatin1String("qt_")); }

// The form's named objects with a caption, each name once, in tree order.
QList<std::pair<QString, QString>> namedCaptions(QObject* form)
{
    QList<std::pair<QString, QString>> out;
    QSet<QString> seen;
    // findChildren walks all descendants. A name is recorded only once its object has a non-empty
    // caption, so a captionless object does not hide a later captioned one of the same name.
    for (QObject* o : form->findChildren<QObject*>()) {
        const QString name = o->objectName();
        if (name.isEmpty() || isInternal(name) || seen.contains(name))
            continue;
        const QByteArray property = CaptionProperty(o, form);
        const QString caption = property.isEmpty() ? QString() : o->property(property.constData()).toString();
        if (caption.isEmpty())
            continue;
        seen.insert(name);
        out.append({name, caption});
    }
    return out;
}

// Sets one named object's caption; false when there is no such captioned object.
bool setCaption(QObject* form, const QString& name, const QString& text)
{
    if (name.isEmpty() || text.isEmpty())
        return false;
    // The form is matched by its own name. Otherwise findChild searches all descendants and may
    // return null, which CaptionProperty answers with an empty property, so an object that no
    // longer exists gives false.
    QObject* target = name == form->objectName() ? form : form->findChild<QObject*>(name);
    const QByteArray property = CaptionProperty(target, form);
    if (property.isEmpty())
        return false;
    target->setProperty(property.constData(), text);
    return true;
}

}  // namespace

int LanguageColumn(const QString& language)
{
    const QString l = language.trimmed().toUpper();
    if (l == u"ENGLISH")
        return 1;
    if (l == u"GERMAN")
        return 2;
    if (l == u"RUSSIAN")
        return 3;
    return 0;
}

const QStringList& UserLanguages()
{
    static const QStringList languages = {QStringLiteral("TURKISH"), QStringLiteral("ENGLISH"), QStringLiteral("GERMAN"),
                                          QStringLiteral("RUSSIAN"), QStringLiteral("FRENCH"),  QStringLiteral("ARABIC"),
                                          QStringLiteral("OTHER1"),  QStringLiteral("OTHER2"),  QStringLiteral("OTHER3")};
    return languages;
}

QByteArray CaptionProperty(const QObject* object, const QObject* form)
{
    if (!object)
        return {};
    if (object == form)
        return hasWritable(object, "windowTitle") ? QByteArrayLiteral("windowTitle") : QByteArray();
    // Editors are ruled out before the "text" check, because several of them have a writable text
    // property that holds data.
    for (const char* editor : {"QLineEdit", "QTextEdit", "QPlainTextEdit", "QAbstractSpinBox", "QComboBox"})
        if (object->inherits(editor))
            return {};
    // "title" is tried before "text".
    if (hasWritable(object, "title"))
        return QByteArrayLiteral("title");
    if (hasWritable(object, "text"))
        return QByteArrayLiteral("text");
    return {};
}

int ApplyCaptionLanguage(TFSDM& sdm, QObject* form, int column)
{
    if (!form || column < 0 || column > kLanguageColumns)
        return 0;
    // Result columns are COMPNAME, CAPTION, LANG1..LANG5, so column c is read at 1 + c. Column 0
    // reads CAPTION, and column 2 (GERMAN) reads result column 3, LANG2.
    const ResultSet rows = sdm.DB().query(
        QStringLiteral("SELECT COMPNAME, CAPTION, LANG1, LANG2, LANG3, LANG4, LANG5 FROM LANGCAPT "
                       "WHERE FORMNAME = ? ORDER BY LANGID"),
        {form->objectName()});
    int set = 0;
    for (int r = 0; r < rows.rowCount(); ++r)
        set += setCaption(form, rows.value(r, 0).toString(), rows.value(r, 1 + column).toString()) ? 1 : 0;
    return set;
}

int ApplySessionLanguage(TFSDM& sdm, QObject* form)
{
    const int column = LanguageColumn(sdm.session().CurrentLanguage);
    return column == 0 ? 0 : ApplyCaptionLanguage(sdm, form, column);
}

int FillCaptionTable(TFSDM& sdm, QObject* form)
{
    if (!form)
        return 0;
    Database& db = sdm.DB();
    const QString formName = form->objectName();
    // The emptiness check and the inserts share one transaction, and the commit comes only after
    // every insert.
    Transaction t(db);
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM LANGCAPT WHERE FORMNAME = ?"), {formName}).toInt() > 0)
        return 0;
    int inserted = 0;
    for (const auto& [name, caption] : namedCaptions(form)) {
        db.exec(QStringLiteral("INSERT INTO LANGCAPT (FORMNAME, COMPNAME, CAPTION) VALUES (?, ?, ?)"),
                {formName.left(255), name.left(50), caption.left(255)});
        ++inserted;
    }
    t.commit();
    return inserted;
}

bool WriteCaptionFile(QObject* form, const QString& path, const QString& language)
{
    // An existing file is left as it is and counts as success, as does a null form.
    if (!form || QFileInfo::exists(path))
        return true;
    QDir().mkpath(QFileInfo(path).absolutePath());
    IniFile ini(path);
    for (const auto& [name, caption] : namedCaptions(form))
        ini.setValue(language, name, caption);
    return ini.save();
}

int ApplyCaptionFile(QObject* form, const QString& path, const QString& language)
{
    IniFile ini(path);
    // load succeeds on a missing file, which then gives no keys and 0 captions set.
    if (!form || !ini.load())
        return 0;
    int set = 0;
    for (const QString& name : ini.keys(language))
        set += setCaption(form, name, ini.value(language, name)) ? 1 : 0;
    return set;
}

bool TranslateCaptionInAllForms(TFSDM& sdm, const QString& caption, const QStringList& translations)
{
    if (!sdm.AskYesNo(QStringLiteral("Tüm Formlarda ") + caption + QStringLiteral("  Çevrilecektir. Onaylayınız")))
        return false;
    Database& db = sdm.DB();
    Transaction t(db);
    // Translation n - 1 goes to LANGn. Missing or empty entries skip their column, so a two-item
    // list touches at most LANG1 and LANG2.
    for (int n = 1; n <= kLanguageColumns; ++n) {
        const QString value = translations.value(n - 1);
        if (value.isEmpty())
            continue;
        // The column comes from the loop, never from outside.
        db.exec(QStringLiteral("UPDATE LANGCAPT SET LANG%1 = ? WHERE CAPTION = ?").arg(n), {value, caption});
    }
    t.commit();
    return true;
}

}  // namespace morvena
