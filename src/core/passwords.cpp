/*
 * Hashes and checks passwords in libsodium's Argon2id string form, starting the library once on
 * first use. The clear text is copied to UTF-8 bytes in a holder that zeroes them when it leaves
 * scope, so each call wipes its copy on return or on throw.
 */
#include "core/passwords.h"

#include "core/sqlerror.h"

#include <QByteArray>
#include <sodium.h>

namespace morvena {

namespace {

void ensureSodium()
{
    // The static is initialised only once, so a failed init keeps every later call throwing.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw UserError(QStringLiteral("Şifreleme kitaplığı başlatılamadı."));
}

// The clear text is wiped from the heap as soon as libsodium is done with it.
class ClearBytes {
public:
    explicit ClearBytes(const QString& s) : bytes_(s.toUtf8()) {}
    ~ClearBytes() { sodium_memzero(bytes_.data(), size_t(bytes_.size())); }
    ClearBytes(const ClearBytes&) = delete;
    ClearBytes& operator=(const ClearBytes&) = delete;
    const char* data() const { return bytes_.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(bytes_.size()); }

private:
    QByteArray bytes_;
};

}  // namespace

bool isPasswordHash(const QString& stored) { return stored.startsWith(QLatin1String("$argon2id$")); }

QString hashPassword(const QString& clear)
{
    if (clear.isEmpty())
        return {};
    ensureSodium();
    const ClearBytes bytes(clear);
    // The output is a NUL-terminated string holding algorithm, parameters, salt and hash, so
    // fromLatin1 reads it up to the terminator.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, bytes.data(), bytes.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw UserError(QStringLiteral("Şifre saklanamadı: bellek yetersiz."));
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& stored, const QString& typed)
{
    if (stored.isEmpty())
        return typed.isEmpty();
    if (!isPasswordHash(stored))
        return stored == typed;
    ensureSodium();
    const QByteArray hash = stored.toLatin1();
    const ClearBytes bytes(typed);
    return crypto_pwhash_str_verify(hash.constData(), bytes.data(), bytes.size()) == 0;
}

}  // namespace morvena
