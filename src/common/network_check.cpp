/*
 * Resolves the data directory at startup and, when it is unreachable, offers to switch to local
 * mode; the return value tells the caller whether to go on.
 */
#include "common/network_check.h"

#include "common/io_error.h"
#include "common/startup.h"
#include "common/dialogs.h"

namespace office {

bool checkNetworkAvailability(const std::string &startDirectory, Dialogs &dialogs)
{
    DataDirectory dir;
    try {
        dir = resolveDataDirectory(startDirectory);
    } catch (const IoError &error) {
        dialogs.reportIoError(error);
        // A directory that cannot be resolved is reported but does not stop the program.
        return true;
    }
    if (networkReachable(dir))
        return true;
    if (dialogs.ask(kNetworkQuestion, "Informacja")) {
        try {
            switchToLocalMode(dir);
            dialogs.inform("Uruchom ponownie program", "Informacja");
        } catch (const IoError &error) {
            dialogs.reportIoError(error);
        }
    }
    // This is reached whether the user said yes or no, and also when the switch failed.
    return false;
}

} // namespace office
