/*
 * Reads and writes the invoicing program's settings files, each as a fixed-size record read at
 * fixed offsets. DocumentSettings wraps the ustalenia_1.dat record and maps onto it each type's
 * number and extension and five texts. The writers go through changeLockedRecord, so each change
 * is applied to the record as it is on disk under the lock. renewedNumber and nextNumber derive a
 * new document's number from the stored counter.
 */
#include "invoicing/document_settings.h"

#include "common/data_files.h"
#include "common/file_lock.h"
#include "common/files.h"
#include "common/io_error.h"
#include "common/numbers.h"
#include "invoicing/document_types.h"

#include <limits>

namespace office::invoice {
namespace {

constexpr std::size_t kNumberCapacity = 20;
constexpr std::size_t kShortText = 30;
constexpr std::size_t kFooter = 80;
constexpr std::size_t kMiejsce = 294, kTermin = 356, kPodpis = 387, kStopka1 = 418, kStopka2 = 499;
// platnosc.dat has the same record size; only this field is used.
constexpr std::size_t kForma = 147;

std::size_t numberOffset(int type)
{
    // Slots are 21 bytes apart, each holding a 20-byte text: type 1 at 0, type 3 at 42, type 7 at
    // 126.
    return 21 * std::size_t(type - 1);
}

std::size_t extensionOffset(int type)
{
    // The same 21-byte stride starts at 147, putting type 7 at 273. Unguarded, type 8 would land
    // at 294, on kMiejsce.
    return 147 + 21 * std::size_t(type - 1);
}

} // namespace

std::string DocumentSettings::number(int type) const
{
    // Unnumbered types read as empty, so no text is ever taken from past the slots.
    return isNumbered(type) ? record_.text(numberOffset(type), kNumberCapacity) : std::string();
}

void DocumentSettings::setNumber(int type, const std::string &text)
{
    if (isNumbered(type))
        record_.setText(numberOffset(type), kNumberCapacity, text);
}

std::string DocumentSettings::extension(int type) const
{
    return isNumbered(type) ? record_.text(extensionOffset(type), kNumberCapacity) : std::string();
}

void DocumentSettings::setExtension(int type, const std::string &text)
{
    if (isNumbered(type))
        record_.setText(extensionOffset(type), kNumberCapacity, text);
}

std::string DocumentSettings::place() const { return record_.text(kMiejsce, kShortText); }
void DocumentSettings::setPlace(const std::string &text) { record_.setText(kMiejsce, kShortText, text); }
std::string DocumentSettings::term() const { return record_.text(kTermin, kShortText); }
void DocumentSettings::setTerm(const std::string &text) { record_.setText(kTermin, kShortText, text); }
std::string DocumentSettings::signature() const { return record_.text(kPodpis, kShortText); }
void DocumentSettings::setSignature(const std::string &text) { record_.setText(kPodpis, kShortText, text); }
std::string DocumentSettings::footer1() const { return record_.text(kStopka1, kFooter); }
void DocumentSettings::setFooter1(const std::string &text) { record_.setText(kStopka1, kFooter, text); }
std::string DocumentSettings::footer2() const { return record_.text(kStopka2, kFooter); }
void DocumentSettings::setFooter2(const std::string &text) { record_.setText(kStopka2, kFooter, text); }

std::string documentSettingsPath(const std::string &dataDirectory)
{
    return joinPath(dataDirectory, kDocumentSettingsFile);
}

std::string paymentSettingsPath(const std::string &dataDirectory)
{
    return joinPath(dataDirectory, kPaymentSettingsFile);
}

std::string documentTypePath(const std::string &dataDirectory)
{
    return joinPath(dataDirectory, kDocumentTypeFile);
}

std::string paymentFormsPath(const std::string &dataDirectory)
{
    return joinPath(dataDirectory, kPaymentFormsFile);
}

DocumentSettings readDocumentSettings(const std::string &dataDirectory)
{
    return DocumentSettings(readLockedRecord(documentSettingsPath(dataDirectory), DocumentSettings::kSize));
}

DocumentSettings changeDocumentSettings(const std::string &dataDirectory,
                                        const std::function<void(DocumentSettings &)> &change)
{
    return DocumentSettings(
        changeLockedRecord(documentSettingsPath(dataDirectory), DocumentSettings::kSize, [&](Record &record) {
            DocumentSettings settings(record);
            change(settings);
            // The edited copy is written back into the locked record, so the change lands on the
            // bytes read under the lock, reserved bytes included.
            record = settings.record();
        }));
}

int readDocumentType(const std::string &dataDirectory)
{
    const std::string path = documentTypePath(dataDirectory);
    // Any byte outside the document types stops with an IoError that names the stored value, so
    // callers only ever get a valid type.
    const int type = readLockedRecord(path, 1).byte(0);
    if (!isDocumentType(type))
        throw IoError(path, "odczyt typu dokumentów",
                      "zapisany typ " + std::to_string(type) +
                          " nie jest żadnym z typów 1–8; wybierz typ w menu Edycja → Typ dokumentów");
    return type;
}

void writeDocumentType(const std::string &dataDirectory, int type)
{
    changeLockedRecord(documentTypePath(dataDirectory), 1, [&](Record &r) { r.setByte(0, std::uint8_t(type)); });
}

std::string readDefaultPaymentForm(const std::string &dataDirectory)
{
    return readLockedRecord(paymentSettingsPath(dataDirectory), DocumentSettings::kSize).text(kForma, kNumberCapacity);
}

Record paymentSettingsRecord(const std::string &form)
{
    Record r(DocumentSettings::kSize);
    r.setText(kForma, kNumberCapacity, form);
    return r;
}

std::string writeDefaultPaymentForm(const std::string &dataDirectory, const std::string &form)
{
    // The result is read back from the stored record, so the caller sees the form as the field
    // holds it.
    return changeLockedRecord(paymentSettingsPath(dataDirectory), DocumentSettings::kSize,
                              [&](Record &r) { r.setText(kForma, kNumberCapacity, form); })
        .text(kForma, kNumberCapacity);
}

DocumentNumber renewedNumber(const DocumentSettings &settings, int type)
{
    if (!isNumbered(type))
        return {"Of....", ""};
    // A series nobody has set yet (a new settings file holds zeros) starts at 1:
    // a document without a number is no document at all.
    std::string number = settings.number(type);
    // An empty or all-blank counter becomes "1"; the extension is still taken as stored.
    if (number.find_first_not_of(' ') == std::string::npos)
        number = "1";
    return {number, settings.extension(type)};
}

std::optional<std::string> nextNumber(const std::string &number)
{
    const std::int64_t value = readInteger(number);
    // Stopping at the int64 maximum keeps value + 1 from overflowing; for example, "41" gives
    // "42".
    if (value == std::numeric_limits<std::int64_t>::max())
        return std::nullopt;
    return std::to_string(value + 1);
}

} // namespace office::invoice
