/*
 * Declares the launcher's questions (folder kind, password, new password with or without the
 * current one) as Qt dialogs; each answer is optional.
 */
#pragma once

#include "launcher/launcher_prompts.h"

class QWidget;

namespace office {

// The launcher's questions as Qt dialogs; password fields never echo.
class QtLauncherPrompts : public LauncherPrompts {
public:
    explicit QtLauncherPrompts(QWidget *parent = nullptr) : parent_(parent) {}
    void setParent(QWidget *parent) { parent_ = parent; }

    std::optional<FolderKind> chooseFolderKind() override;
    std::optional<std::string> password(const std::string &prompt) override;
    std::optional<NewPassword> newPassword(const std::string &prompt, bool withCurrent) override;
    void holdBack(int milliseconds) override;

private:
    // Widget given to the constructor or to setParent; null by default.
    QWidget *parent_;
};

} // namespace office
