#pragma once

#include <array>
#include <optional>
#include <string>

namespace office::invoice {

// Admini/kontrola.dat: one byte, 1 while the check for unpaid documents is on.
std::string paymentCheckingPath(const std::string &dataDirectory);
// Writes 1 or 0 ("Włącz sprawdzanie" / "Wyłącz spradzanie"). Throws IoError.
void writePaymentChecking(const std::string &dataDirectory, bool on);

// The first document of the register, in file order, whose three buyer lines
// are exactly the given ones (UTF-8, compared as the register stores them)
// and which is not paid. Dates play no part.
struct UnpaidDocument {
    int type = 0;
    std::string numer, rozszerzenie, data, brutto; // UTF-8
};
// Throws IoError.
std::optional<UnpaidDocument> findUnpaidDocument(const std::string &registerPath, const std::string &nazwa1,
                                                 const std::string &nazwa2, const std::string &nazwa3);

// The four lines of the notice Panel8 about the document: its kind, number,
// date and amount.
std::array<std::string, 4> unpaidNoticeLines(const UnpaidDocument &document);

} // namespace office::invoice
