#pragma once

#include "common/record.h"
#include "invoicing/invoice_card.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace office {
class Dialogs;
}

namespace office::invoice {

// Document templates (*.sza): one document record, no header. Footer patterns
// (*.sto): two texts of 100, 202 bytes. Both are user files that may come from
// anywhere, so they are checked before use.
inline constexpr std::size_t kFooterPatternSize = 202;
inline constexpr std::size_t kFooterLineCapacity = 100;

struct FooterPattern {
    std::string line1; // UTF-8
    std::string line2;
};

// The file name with its extension: a name without one ("x", "dir.d/x") gets
// it ("x.sza"); a name that has one keeps it.
std::string withExtension(const std::string &path, const std::string &extension);

// Why a template cannot be used, naming the file; empty when it can: not one
// record long, a document type outside 1..8, a text whose length byte is
// larger than its field, or a row taking its goods from anything but one of
// the warehouse files spis_1.dat … spis_5.dat.
std::string templateProblem(const std::string &fileName, const std::vector<std::uint8_t> &bytes);
// Why a footer pattern cannot be used; empty when it can.
std::string footerProblem(const std::string &fileName, const std::vector<std::uint8_t> &bytes);

// A user file read and checked: what it holds, or why it cannot be used.
template <typename T>
struct Checked {
    std::optional<T> value;
    std::string problem;
};
// Both throw IoError when the file cannot be read.
Checked<Record> readTemplate(const std::string &path);
Checked<FooterPattern> readFooterPattern(const std::string &path);

// Written under a temporary name and renamed over the file: a failed write
// leaves the old file. Throws IoError.
void writeTemplate(const std::string &path, const Record &record);
// The lines are cut to 100 characters.
void writeFooterPattern(const std::string &path, const FooterPattern &pattern);

// PodstawDoFormatki1: a template onto the card of a new document. The card
// takes the template's type, buyer, place, payment form, signatures, totals,
// footers, currency and rate, correction number, EU mark, row kinds, item rows
// and stock links (what was taken and the quantity saved set to each row's
// quantity); it keeps its number, extension and dates; the payment term is
// emptied and "nie uregulowana" chosen. The payment picture follows the
// template (returned).
std::string PodstawDoFormatki1(const Record &templateRecord, InvoiceCard &card);

// The folders of the file dialogs, under the data directory.
inline constexpr const char *kTemplateFolder = "Szablony";
inline constexpr const char *kFooterFolder = "Stopki";

// The four file operations of the card, with their dialogs. The save ones
// take the card as it is; the load ones change it only when the file could be
// used. True when the card (or the file) was changed. Problems are shown.
bool saveTemplate(Dialogs &dialogs, const std::string &dataDirectory, InvoiceCard card, const Record &buffer);
// On success the payment picture to show is put into `icon`.
bool loadTemplate(Dialogs &dialogs, const std::string &dataDirectory, InvoiceCard &card, std::string &icon);
bool saveFooterPattern(Dialogs &dialogs, const std::string &dataDirectory, const InvoiceCard &card);
bool loadFooterPattern(Dialogs &dialogs, const std::string &dataDirectory, InvoiceCard &card);

} // namespace office::invoice
