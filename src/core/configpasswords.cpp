/*
 * Decides which configuration rows hold passwords and what value to store for them. A row counts
 * as a password row either when its value already is a hash, or when it is one of the listed keys
 * of section "Sistem". configValueToStore hashes typed values of such rows only once, so a stored
 * hash is never hashed again.
 */
#include "core/configpasswords.h"

#include "core/passwords.h"

#include <QStringList>

namespace morvena {

namespace {

// Every password the program asks through "Sistem" / name.
const QStringList& passwordKeys()
{
    static const QStringList keys{
        QStringLiteral("Sistem Şifresi"), QStringLiteral("Bordro Kilitleme Sifresi"), QStringLiteral("Şirket Seç"),
        QStringLiteral("Ek Filitre Şifresi"), QStringLiteral("Raporlama Şifresi"), QStringLiteral("Rapor Tasarıma Giriş Şifresi"),
        QStringLiteral("FR Rapor Tasarım"), QStringLiteral("Liste Çıktı Tasarımı"),
        QStringLiteral("Insan Kaynakları Yonetim Bolumu Sifresi"), QStringLiteral("Konfigurasyon Menusu Acma"),
        QStringLiteral("PDKS Hafiza Temizleme"), QStringLiteral("Asi Detay Bilgileri"), QStringLiteral("Banka Dosyasi Adi"),
        QStringLiteral("Banka Baslik Bilgileri"), QStringLiteral("Banka Detay Bilgileri"), QStringLiteral("GR Banka Dosyasi Adi"),
        QStringLiteral("GR Banka Baslik Bilgileri"), QStringLiteral("GR Banka Detay Bilgileri"),
        QStringLiteral("GR Banka Baslik Bilgileri Yeni"), QStringLiteral("GR Banka Detay Bilgileri Yeni"),
        QStringLiteral("AKBANK Baslik Bilgileri"), QStringLiteral("AKBANK Detay Bilgileri"), QStringLiteral("FinansBank Giris")};
    return keys;
}

}  // namespace

bool isPasswordConfigRow(const QString& section, const QString& key, const QString& value)
{
    if (isPasswordHash(value))
        return true;
    // Section and key are trimmed but compared case-sensitively, so "sistem" does not match.
    return section.trimmed() == u"Sistem" && passwordKeys().contains(key.trimmed());
}

bool isWorkstationSystemRow(const QString& section)
{
    // Any section ending in "-Sistem", in any letter case, matches, whatever computer name comes
    // before it.
    return section.trimmed().endsWith(QLatin1String("-Sistem"), Qt::CaseInsensitive);
}

QString configValueToStore(const QString& section, const QString& key, const QString& typed)
{
    // Rows that are not password rows are stored as typed. A typed value that already is a hash is
    // returned unchanged, so a hash read back and stored again is not hashed twice.
    if (!isPasswordConfigRow(section, key, typed) || typed.isEmpty() || isPasswordHash(typed))
        return typed;
    return hashPassword(typed);
}

}  // namespace morvena
