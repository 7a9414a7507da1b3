#pragma once

#include "common/company.h"
#include "common/numbers.h"
#include "invoicing/invoice_card.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace office::invoice {
struct EInvoiceSource; // einvoice.h
}

// The parts of making an e-invoice, shared by its three units and used by no
// other: einvoice_check.cpp checks the card, einvoice_amounts.cpp reads its
// rows and sums, einvoice.cpp writes the XML.
namespace office::invoice::einvoice {

// A refusal on its way out of the building of a document.
struct Refused {
    std::string reason;
};

// A text for a field of the schema: controls become blanks, blanks at the ends
// go and runs of blanks inside become one, as the schema reads its texts.
std::string clean(std::string_view utf8);
std::string cell(const ItemRow &row, ItemColumn column);
std::string lowerAscii(std::string text);
std::string quoted(const std::string &text);
bool isInvoiceDate(const std::string &text);
bool isPaymentDate(const std::string &text);
bool mentions(const std::string &utf8, const char *words);
std::string amount(Amount value);

// The sums of the schema by kind of rate, in the order the schema lists them:
// net, VAT and VAT in zloty for a foreign currency (only the taxed rates).
struct SumFields {
    const char *net;
    const char *vat;
    const char *vatInZloty;
};
constexpr std::array<SumFields, 11> kSums = {{
    {"P_13_1", "P_14_1", "P_14_1W"}, // 23 or 22
    {"P_13_2", "P_14_2", "P_14_2W"}, // 8 or 7
    {"P_13_3", "P_14_3", "P_14_3W"}, // 5
    {"P_13_4", "P_14_4", "P_14_4W"}, // 4 or 3, the flat rates
    {"P_13_6_1", nullptr, nullptr},  // 0 % at home
    {"P_13_6_2", nullptr, nullptr},  // 0 % intra-Community supply
    {"P_13_6_3", nullptr, nullptr},  // 0 % export
    {"P_13_7", nullptr, nullptr},    // exempt
    {"P_13_8", nullptr, nullptr},    // outside the country
    {"P_13_9", nullptr, nullptr},    // services of art. 100
    {"P_13_10", nullptr, nullptr},   // reverse charge
}};
enum SumKind { kBasic, kReduced, kSecondReduced, kFlat, kZero, kZeroEu, kZeroExport, kExempt, kOutside,
               kOutsideServices, kReverseCharge };

// What a rate of the card is in the schema: the mark of P_12 and its sum.
struct RateMark {
    std::string mark;
    SumKind sum;
};

// One item row of a document, as the schema takes it.
struct Line {
    std::string name, pkwiu, unit, quantity, price, net;
    RateMark rate;
};

struct DocumentAmounts {
    std::vector<Line> lines;
    std::array<Amount, kSums.size()> net{};
    std::array<Amount, kSums.size()> vat{};
    std::array<bool, kSums.size()> used{};
    Amount gross = 0;
};

// The rows and sums of a document, with the card's own computations. `whose`
// names the document in refusals ("" for the exported one).
DocumentAmounts amountsOf(const InvoiceCard &card, const std::string &whose);

// The buyer's identification of Podmiot2, from the NIP field of the card.
struct BuyerId {
    enum Kind { kNone, kPolishNip, kEuVat, kOther };
    Kind kind = kNone;
    std::string number;  // the ten digits, the EU number without its prefix, or the other number as typed
    std::string country; // the EU country of an EU VAT number
};

BuyerId buyerIdOf(const std::string &nipText);
void checkEuBuyer(const InvoiceCard &card, bool zeroEuRows, const std::string &whose);

// The seller's NIP, name and address from the company data.
struct Party {
    std::string nip, name, line1, line2;
};

// The legal ground of an exempt sale, which the user writes in a footer: one
// citing the EU VAT directive goes to P_19B, one citing an article of the
// Polish act to P_19A.
struct ExemptionGround {
    std::string text;
    bool directive = false;
};

// Everything an e-invoice says, checked: a document that gets this far is
// written whole.
struct Checked {
    Checked(const InvoiceCard &document, const CompanyData &seller) : doc(document), company(seller) {}

    const InvoiceCard &doc;
    const CompanyData &company;
    bool correction = false;
    std::string number, issued, buyerName, rate;
    Party seller;
    DocumentAmounts after, before;
    std::string correctedNumber, correctedDate, correctedKsefNumber;
    bool exempt = false, reverseCharge = false, splitPayment = false;
    ExemptionGround exemptionGround;
    // The sale date: one day (P_6) or a period (OkresFa); empty when not given or the issue date.
    std::string saleDate, saleFrom, saleTo;
};

// The document checked field by field; throws Refused.
Checked check(const EInvoiceSource &source);

} // namespace office::invoice::einvoice
