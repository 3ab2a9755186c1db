#pragma once

#include <QString>

namespace trevo {

// Argon2id password hashes (libsodium's self-describing hash strings).
QString hashPassword(const QString& password);
// True only when `stored` is a hash of `password`; letter case counts. Anything that is not a hash matches nothing.
bool verifyPassword(const QString& password, const QString& stored);

// Tests use libsodium's minimum work factors so that they stay fast.
void useMinimumHashCost(bool minimum);

} // namespace trevo
