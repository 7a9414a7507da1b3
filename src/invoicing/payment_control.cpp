/*
 * Looks up a customer's first unsettled document in the invoice register, and stores the on/off
 * switch of payment checking. The three name lines are converted and cut the way the register's
 * fields store them, so they can be compared with stored bytes exactly.
 */
#include "invoicing/payment_control.h"

#include "common/codepage.h"
#include "common/data_files.h"
#include "common/files.h"
#include "common/record_file.h"
#include "common/rewrite_lock.h"
#include "invoicing/invoice_record.h"

#include <algorithm>
#include <cstring>

namespace office::invoice {
namespace {

// A text as a field of that capacity stores it.
std::string stored(const std::string &utf8, const Field &field)
{
    // Truncation happens after conversion, so the cut is in Windows-1250 bytes, as the field holds
    // them.
    std::string bytes = utf8ToCp1250(utf8);
    if (bytes.size() > field.capacity)
        bytes.resize(field.capacity);
    return bytes;
}

bool holds(const std::uint8_t *record, const Field &field, const std::string &bytes)
{
    return storedText(record, field) == bytes;
}

std::string textOf(const std::uint8_t *record, const Field &field)
{
    return cp1250ToUtf8(storedText(record, field));
}

} // namespace

std::string paymentCheckingPath(const std::string &dataDirectory)
{
    return joinPath(dataDirectory, kPaymentCheckingFile);
}

void writePaymentChecking(const std::string &dataDirectory, bool on)
{
    // The switch is a single byte, 1 or 0, written atomically.
    writeFileAtomically(paymentCheckingPath(dataDirectory), std::string(1, on ? '\1' : '\0'));
}

std::optional<UnpaidDocument> findUnpaidDocument(const std::string &registerPath, const std::string &name1,
                                                 const std::string &name2, const std::string &name3)
{
    const std::string lines[] = {stored(name1, nazwa1), stored(name2, nazwa2), stored(name3, nazwa3)};
    std::optional<UnpaidDocument> found;
    const RewriteLock reading(registerPath, RewriteLock::Use::Read);
    auto file = RecordFile::openForReading(registerPath, kRecordSize);
    forEachRecordBytes(file, [&](int, const std::uint8_t *record) {
        // A record with any nonzero settled byte is skipped, and all three name lines must match
        // byte for byte.
        if (record[kUregulowana] != 0 || !holds(record, nazwa1, lines[0]) || !holds(record, nazwa2, lines[1]) ||
            !holds(record, nazwa3, lines[2]))
            return true;
        found = UnpaidDocument{record[kTyp], textOf(record, numer), textOf(record, rozszerzenie),
                               textOf(record, data), textOf(record, brutto)};
        // The callback returns false once a match is stored and true otherwise, so `found` holds
        // the first match in file order.
        return false;
    });
    return found;
}

std::array<std::string, 4> unpaidNoticeLines(const UnpaidDocument &document)
{
    // Types 1 to 3 are labelled "Faktura Vat" and any other type "Rachunek". The number and its
    // extension are joined with "/".
    return {document.type >= 1 && document.type <= 3 ? "Faktura Vat" : "Rachunek",
            "Numer " + document.numer + "/" + document.rozszerzenie, "Data wystawienia " + document.data,
            "Na kwotę " + document.brutto};
}

} // namespace office::invoice
