/*
 * Stores and checks the boss password with libsodium as an Argon2id string hash kept in one file
 * of the data directory. set writes the hash atomically, check validates the shape of the stored
 * string before verifying it, and change runs check before set.
 */
#include "launcher/boss_password.h"

#include "common/files.h"

#include <sodium.h>

namespace office {
namespace {

// Called before every hashing or verifying call.
void initialiseSodium()
{
    if (sodium_init() < 0)
        throw PasswordError("Nie można uruchomić biblioteki kryptograficznej (libsodium).");
}

} // namespace

BossPassword::BossPassword(std::string dataDirectory) : path_(joinPath(dataDirectory, kFileName)) {}

bool BossPassword::isSet() const
{
    return fileExists(path_);
}

void BossPassword::set(const std::string &password)
{
    if (password.empty())
        throw PasswordError("Hasło szefa nie może być puste.");
    initialiseSodium();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw PasswordError("Za mało pamięci, by zapisać hasło szefa.");
    writeFileAtomically(path_, std::string(hash) + "\n");
    // The hash string is wiped from the stack once it has been written.
    sodium_memzero(hash, sizeof hash);
}

bool BossPassword::check(const std::string &password) const
{
    if (!isSet())
        throw PasswordError("Hasło szefa nie jest jeszcze ustalone.");
    std::string stored = readWholeFile(path_);
    while (!stored.empty() && (stored.back() == '\n' || stored.back() == '\r'))
        stored.pop_back();
    // A string as long as the buffer would leave no room for the terminator that libsodium
    // expects. A stored text without the Argon2id prefix, or containing a NUL, is also treated as
    // damaged.
    if (stored.size() >= crypto_pwhash_STRBYTES || stored.rfind(crypto_pwhash_argon2id_STRPREFIX, 0) != 0 ||
        stored.find('\0') != std::string::npos)
        throw PasswordError("Plik hasła szefa " + path_ +
                            " jest uszkodzony. Usuń go, a szef ustali hasło od nowa.");
    // This comes after the file checks, so a damaged file is reported even when the password is
    // empty.
    if (password.empty())
        return false;
    initialiseSodium();
    return crypto_pwhash_str_verify(stored.c_str(), password.data(), password.size()) == 0;
}

bool BossPassword::change(const std::string &current, const std::string &next)
{
    if (next.empty())
        throw PasswordError("Hasło szefa nie może być puste.");
    if (!check(current))
        return false;
    set(next);
    return true;
}

} // namespace office
