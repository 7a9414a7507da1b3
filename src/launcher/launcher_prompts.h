#pragma once

#include "launcher/suite.h"

#include <optional>
#include <string>

namespace office {

// The launcher's own questions, beside the common dialogs: a Qt version for the
// window, a scripted one for the tests. Passwords never leave these calls but
// as the returned text.
class LauncherPrompts {
public:
    virtual ~LauncherPrompts() = default;

    // Where the data are; nothing when cancelled.
    virtual std::optional<FolderKind> chooseFolderKind() = 0;
    // One password (hidden as it is typed); nothing when cancelled.
    virtual std::optional<std::string> password(const std::string &prompt) = 0;

    struct NewPassword {
        std::string current; // asked only when changing
        std::string next;
        std::string repeated;
    };
    // A new password typed twice, and the current one when `withCurrent`.
    virtual std::optional<NewPassword> newPassword(const std::string &prompt, bool withCurrent) = 0;
    // Holds the launcher back (nothing can be typed) for a while.
    virtual void holdBack(int milliseconds) = 0;
};

} // namespace office
