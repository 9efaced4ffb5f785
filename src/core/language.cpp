#include "core/language.h"

#include "core/tfsdm.h"

#include <QMetaProperty>
#include <QObject>
#include <QSet>

namespace morvena {

namespace {

constexpr int kLanguageColumns = 5;

bool hasWritable(const QObject* o, const char* name)
{
    const int i = o->metaObject()->indexOfProperty(name);
    return i >= 0 && o->metaObject()->property(i).isWritable();
}

// Qt's own helpers inside composite widgets carry names too.
bool isInternal(const QString& name) { return name.startsWith(QLatin1String("qt_")); }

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

QByteArray CaptionProperty(const QObject* object, const QObject* form)
{
    if (!object)
        return {};
    if (object == form)
        return hasWritable(object, "windowTitle") ? QByteArrayLiteral("windowTitle") : QByteArray();
    for (const char* editor : {"QLineEdit", "QTextEdit", "QPlainTextEdit", "QAbstractSpinBox", "QComboBox"})
        if (object->inherits(editor))
            return {};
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
    const ResultSet rows = sdm.DB().query(
        QStringLiteral("SELECT COMPNAME, CAPTION, LANG1, LANG2, LANG3, LANG4, LANG5 FROM LANGCAPT "
                       "WHERE FORMNAME = ? ORDER BY LANGID"),
        {form->objectName()});
    int set = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString name = rows.value(r, 0).toString();
        const QString text = rows.value(r, 1 + column).toString();
        if (name.isEmpty() || text.isEmpty())
            continue;
        QObject* target = name == form->objectName() ? form : form->findChild<QObject*>(name);
        const QByteArray property = CaptionProperty(target, form);
        if (property.isEmpty())
            continue;
        target->setProperty(property.constData(), text);
        ++set;
    }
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
    Transaction t(db);
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM LANGCAPT WHERE FORMNAME = ?"), {formName}).toInt() > 0)
        return 0;
    QSet<QString> seen;
    int inserted = 0;
    for (QObject* o : form->findChildren<QObject*>()) {
        const QString name = o->objectName();
        if (name.isEmpty() || isInternal(name) || seen.contains(name))
            continue;
        const QByteArray property = CaptionProperty(o, form);
        const QString caption = property.isEmpty() ? QString() : o->property(property.constData()).toString();
        if (caption.isEmpty())
            continue;
        seen.insert(name);
        db.exec(QStringLiteral("INSERT INTO LANGCAPT (FORMNAME, COMPNAME, CAPTION) VALUES (?, ?, ?)"),
                {formName.left(255), name.left(50), caption.left(255)});
        ++inserted;
    }
    t.commit();
    return inserted;
}

bool TranslateCaptionInAllForms(TFSDM& sdm, const QString& caption, const QStringList& translations)
{
    if (!sdm.AskYesNo(QStringLiteral("Tüm Formlarda ") + caption + QStringLiteral("  Çevrilecektir. Onaylayınız")))
        return false;
    Database& db = sdm.DB();
    Transaction t(db);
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
