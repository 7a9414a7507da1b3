#pragma once

#include <string>

namespace office {

class Dialogs;

// The check that a network data directory can be reached, made when the text
// window is created or opened. Returns true when the program goes on; false
// when it must end (after the question, whatever the answer).
bool checkNetworkAvailability(const std::string &startDirectory, Dialogs &dialogs);

constexpr const char *kNetworkQuestion =
    "Serwer baz danych nie jest dostępny.\rWlącz serwer lub sprawdź połączenia sieci a następnie "
    "ponownie uruchom program.\r\rCzy anulować połączenie sieciowe i przełączyć się w tryb "
    "lokalny ?";

} // namespace office
