#pragma once

#include "common/record.h"

#include <functional>
#include <optional>
#include <string>

namespace office::invoice {

// Admini/ustalenia_1.dat: the running number and extension of types 1..7 and
// the texts a new document starts with. One record of 580 bytes, kept whole
// (its reserved bytes included) and changed in place under the file's lock.
class DocumentSettings {
public:
    static constexpr std::size_t kSize = 580;

    DocumentSettings() : record_(kSize) {}
    explicit DocumentSettings(Record record) : record_(std::move(record)) {}
    const Record &record() const { return record_; }

    // Types 1..7; type 8 has neither (empty, and setting it does nothing).
    std::string number(int type) const;
    void setNumber(int type, const std::string &text);
    std::string extension(int type) const;
    void setExtension(int type, const std::string &text);

    std::string place() const;     // miejsce, 30
    void setPlace(const std::string &text);
    std::string term() const;      // termin, 30
    void setTerm(const std::string &text);
    std::string signature() const; // podpis, 30
    void setSignature(const std::string &text);
    std::string footer1() const;   // stopka_1, 80
    void setFooter1(const std::string &text);
    std::string footer2() const;   // stopka_2, 80
    void setFooter2(const std::string &text);

private:
    Record record_;
};

// The settings files of the invoicing program, by full path from the data directory.
std::string documentSettingsPath(const std::string &dataDirectory); // Admini/ustalenia_1.dat
std::string paymentSettingsPath(const std::string &dataDirectory);  // Admini/platnosc.dat
std::string documentTypePath(const std::string &dataDirectory);     // Admini/dokument.dat
std::string paymentFormsPath(const std::string &dataDirectory);     // Admini/formyplatnosci.dat

// Reads the settings as they are on disk now. Throws IoError.
DocumentSettings readDocumentSettings(const std::string &dataDirectory);
// Re-reads the settings under their lock, applies the change and writes them
// back in place, so a counter advanced meanwhile by another workstation is kept.
// Returns the settings written. Throws IoError.
DocumentSettings changeDocumentSettings(const std::string &dataDirectory,
                                        const std::function<void(DocumentSettings &)> &change);

// The document type setting (Admini/dokument.dat, one byte). A byte outside
// 1..8 is refused with an IoError that says so.
int readDocumentType(const std::string &dataDirectory);
void writeDocumentType(const std::string &dataDirectory, int type);

// The default payment form (`forma` of Admini/platnosc.dat, text 20).
std::string readDefaultPaymentForm(const std::string &dataDirectory);
// The content of a new platnosc.dat: the form, every other byte zero.
Record paymentSettingsRecord(const std::string &form);
// Changes that one field under the file's lock; returns the form as stored (cut to 20).
std::string writeDefaultPaymentForm(const std::string &dataDirectory, const std::string &form);

// OdnowNumer: the number and extension a new document of `type` gets from the
// settings; a price offer gets "Of...." and no extension. An empty counter
// (a series not started yet) gives the number 1.
struct DocumentNumber {
    std::string number;
    std::string extension;
};
DocumentNumber renewedNumber(const DocumentSettings &settings, int type);

// The counter after a document numbered `number`: its integer value (leading
// blanks, a sign, decimal digits or hexadecimal after "$" or "0x") plus one, in
// decimal; a text without leading digits counts as 0. nullopt when the value
// cannot grow any further.
std::optional<std::string> nextNumber(const std::string &number);

} // namespace office::invoice
