#pragma once

#include "common/data_files.h"

#include <stdexcept>
#include <string>

namespace office {

// The boss's password of one data directory, kept in its Admini folder only as
// a salted slow hash (Argon2id in libsodium's string form), so every workstation
// on a shared folder asks for the same password and none holds it in the clear.
// It guards the launcher's role choice only: whoever can start the programs by
// hand or write the data folder is not stopped by it.
class BossPassword {
public:
    static constexpr const char *kFileName = kBossPasswordFile;
    // How long the launcher holds back after a wrong password.
    static constexpr int kWrongPasswordDelayMs = 2000;

    explicit BossPassword(std::string dataDirectory);

    const std::string &path() const { return path_; }
    bool isSet() const;
    // Stores the hash of a new password in place of any earlier one. Throws
    // PasswordError for an empty password, IoError when the file cannot be written.
    void set(const std::string &password);
    // True only for the stored password; an empty one is never right. Throws
    // PasswordError when no password is set or the file is damaged, IoError when
    // it cannot be read.
    bool check(const std::string &password) const;
    // Replaces the password when `current` is right; false (nothing changed) when not.
    bool change(const std::string &current, const std::string &next);

private:
    std::string path_;
};

class PasswordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace office
