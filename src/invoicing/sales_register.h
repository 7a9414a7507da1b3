#pragma once

#include <string>
#include <vector>

namespace office::invoice {

// Admini/salesbook.dat: one text of up to 250 characters, the folder the sales
// register program is installed in.
std::string salesRegisterSettingsPath(const std::string &dataDirectory);
// Creates the file with an empty text when missing, then reads it. Throws IoError.
std::string readSalesRegisterFolder(const std::string &dataDirectory);
// Stores the folder, cut to 250 characters. Throws IoError.
void writeSalesRegisterFolder(const std::string &dataDirectory, const std::string &folder);

// The folder of a program chosen in the file dialog: its path up to, not
// including, the last "/".
std::string folderOfProgram(const std::string &path);

// What the sales register is started with: the day of the month of the
// document's date (YYYY-MM-DD), the gross amount, and in one argument "*F* " for
// a firm or "*I* " for a private buyer followed by number "/" extension. Its
// command line ("salesbook.exe DD AMOUNT \"*F* N/E\"", the amount as typed) holds
// at most 250 characters. Every piece is checked, and anything that does not fit
// refuses the hand-over with a notice saying why; nothing is ever cut or
// passed to a shell.
struct SalesRegisterCall {
    std::vector<std::string> arguments;
    std::string refusal; // empty when the arguments may be passed
};
SalesRegisterCall salesRegisterCall(const std::string &date, const std::string &gross, bool firm,
                                    const std::string &number, const std::string &extension);

constexpr const char *kSalesRegisterProgram = "salesbook.exe";
constexpr const char *kRegisterViewerProgram = "regview.exe";
constexpr const char *kSalesRegisterMissing = "W podanej lokalizacji nie znaleziono programu Ewidencja sprzedzaży.";
constexpr const char *kSalesRegisterNotStarted =
    "Nie udało się uruchomić programu Ewidencja sprzedaży z podanej lokalizacji.\r"
    "Sprawdź, czy plik programu można uruchomić.";
constexpr const char *kRegisterViewerMissing =
    "Nie znaleziono programu Rejestry faktur (regview).\rZainstaluj go obok programu Fakturowanie.";

} // namespace office::invoice
