#pragma once

#include <stdexcept>
#include <string>

namespace office {

// A failed file operation. It stops the user action that met it; the window that
// started the action reports it through the platform's dialogs and goes on.
class IoError : public std::runtime_error {
public:
    // operation: what was being done, as a Polish noun phrase ("otwarcie", "odczyt rekordu 3").
    // reason: the system's account of the failure.
    IoError(std::string path, std::string operation, std::string reason);

    // Builds the error from errno as left by the failed call.
    static IoError fromErrno(const std::string &path, const std::string &operation, int error);

    const std::string &path() const { return path_; }
    const std::string &operation() const { return operation_; }
    const std::string &reason() const { return reason_; }

private:
    std::string path_;
    std::string operation_;
    std::string reason_;
};

// A Polish account of an errno value, for the reports.
std::string describeErrno(int error);

} // namespace office
