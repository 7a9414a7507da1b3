/*
 * Keeps the folder of the sales register program in a one-record settings file and prepares the
 * command that passes a document's gross amount to it. salesRegisterCall checks four things in
 * turn: the date's day digits, the amount, the characters of the number, and the command length.
 * The first check that fails fills refusal with a user message and ends the call. Only when all
 * pass are the day, trimmed amount and quoted document label set as arguments.
 */
#include "invoicing/sales_register.h"

#include "common/codepage.h"
#include "common/data_files.h"
#include "common/files.h"
#include "common/numbers.h"
#include "common/record.h"
#include "common/record_file.h"

namespace office::invoice {
namespace {

// The settings record is kFolderCapacity + 1 bytes long, both when created and when read or
// written.
constexpr std::size_t kFolderCapacity = 250;
constexpr std::size_t kLineLimit = 250;

// Control characters, DEL and the double quote are rejected, because the document label is put
// between quotes in the command.
bool plainText(const std::string &text)
{
    for (const unsigned char c : text)
        if (c < 0x20 || c == 0x7f || c == '"')
            return false;
    return true;
}

// Only spaces and tabs are trimmed. An all-blank text gives an empty string.
std::string trimmed(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

std::string salesRegisterSettingsPath(const std::string &dataDirectory)
{
    return joinPath(dataDirectory, kSalesRegisterSettingsFile);
}

std::string readSalesRegisterFolder(const std::string &dataDirectory)
{
    const std::string path = salesRegisterSettingsPath(dataDirectory);
    // A missing settings file is created zero-filled, so the read below always finds one record.
    createIfMissing(path, std::string(kFolderCapacity + 1, '\0'));
    return readRecordAt(path, kFolderCapacity + 1, 0).text(0, kFolderCapacity);
}

void writeSalesRegisterFolder(const std::string &dataDirectory, const std::string &folder)
{
    Record record(kFolderCapacity + 1);
    record.setText(0, kFolderCapacity, folder);
    writeFileAtomically(salesRegisterSettingsPath(dataDirectory),
                        std::string(reinterpret_cast<const char *>(record.data()), record.size()));
}

// For example, "a/b/prog" gives "a/b". A path without '/' gives an empty folder.
std::string folderOfProgram(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

SalesRegisterCall salesRegisterCall(const std::string &date, const std::string &gross, bool firm,
                                    const std::string &number, const std::string &extension)
{
    SalesRegisterCall call;
    // Characters 9–10 of a RRRR-MM-DD date are the day. Only these two are checked to be digits.
    const std::string day = date.size() >= 10 ? date.substr(8, 2) : std::string();
    if (day.size() != 2 || day[0] < '0' || day[0] > '9' || day[1] < '0' || day[1] > '9') {
        call.refusal = "Data wystawienia „" + date +
                       "” nie ma postaci RRRR-MM-DD: nie wiadomo, którego dnia zaksięgować kwotę.\r"
                       "Kwota nie została przekazana do Ewidencji sprzedaży.";
        return call;
    }
    const std::string amount = trimmed(gross);
    if (!wholeNumber(amount)) {
        call.refusal = "Kwota brutto „" + gross + "” nie jest liczbą.\rKwota nie została przekazana do Ewidencji sprzedaży.";
        return call;
    }
    if (!plainText(number) || !plainText(extension)) {
        call.refusal = "Numer dokumentu zawiera cudzysłów lub znak sterujący.\r"
                       "Kwota nie została przekazana do Ewidencji sprzedaży.";
        return call;
    }
    const std::string document = std::string(firm ? "*F* " : "*I* ") + number + "/" + extension;
    const std::string line =
        std::string(kSalesRegisterProgram) + " " + day + " " + gross + " \"" + document + "\"";
    // The limit is measured in Windows-1250 bytes of the whole command, built with the amount text
    // as given.
    if (utf8ToCp1250(line).size() > kLineLimit) {
        call.refusal = "Polecenie dla Ewidencji sprzedaży byłoby dłuższe niż 250 znaków (kwota lub numer są za "
                       "długie).\rKwota nie została przekazana do Ewidencji sprzedaży.";
        return call;
    }
    call.arguments = {day, amount, document};
    return call;
}

} // namespace office::invoice
