/*
 * Hashes and checks passwords in libsodium's Argon2id hash strings, initialising the library once
 * on first use. A process-wide switch makes later hashes use the minimum work factors instead of
 * the interactive ones.
 */
#include "core/platform/PasswordHash.h"

#include <QByteArray>

#include <sodium.h>

namespace trevo {

namespace {
bool& minimumCost()
{
    static bool minimum = false;
    return minimum;
}

bool ensureSodium()
{
    // sodium_init runs only once, as a function-local static. A failure is remembered, so every
    // later hash is empty and every verify is false.
    static const bool ready = sodium_init() >= 0;
    return ready;
}
} // namespace

void useMinimumHashCost(bool minimum)
{
    minimumCost() = minimum;
}

QString hashPassword(const QString& password)
{
    if (!ensureSodium())
        return QString();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const auto ops = minimumCost() ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const auto mem = minimumCost() ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str_alg(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()), ops, mem,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return QString();
    // The encoded hash string is ASCII, so Latin-1 converts it without loss.
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& password, const QString& stored)
{
    // A stored text that is empty, or too long to fit the library's buffer with its terminator,
    // matches nothing and is never passed to the library.
    if (!ensureSodium() || stored.isEmpty() || stored.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray hash = stored.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), static_cast<unsigned long long>(utf8.size())) ==
           0;
}

} // namespace trevo
