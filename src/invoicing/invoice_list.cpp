#include "invoicing/invoice_list.h"

#include "common/program.h"

namespace office {
namespace {
constexpr std::size_t kNumer = 11, kRozszerzenie = 32, kTyp = 53, kData = 54, kNazwa1 = 65,
                      kNazwa2 = 126, kNazwa3 = 187, kNip = 248, kWaluta = 5153;

std::string documentNumber(const Record &r)
{
    return leftPart(r.rawText(kNumer, 20) + "/" + r.rawText(kRozszerzenie, 20), 41);
}
} // namespace

std::string InvoiceListTable::heldTooltip(const Record &r) const
{
    return r.text(kNazwa1, 60) + "\n" + r.text(kNazwa2, 60);
}

std::size_t InvoiceListTable::recordSize() const
{
    return kInvoiceRecordSize;
}

std::string InvoiceListTable::displayText(const Record &r, int mode) const
{
    const std::string shortName = leftPart(r.rawText(kNazwa1, 60), 35);
    switch (mode) {
    case 2: return shortName + " " + r.rawText(kNumer, 20);
    case 3: return documentNumber(r) + " " + shortName;
    case 4: return documentNumber(r);
    case 5: return leftPart(documentNumber(r) + " " + r.rawText(kData, 10), 52);
    default: return shortName;
    }
}

std::string InvoiceListTable::hiddenTail(const Record &r) const
{
    return std::string(28, ' ') + r.rawText(kNazwa1, 60) + " " + r.rawText(kNazwa2, 60) + " " +
           r.rawText(kNazwa3, 60) + " " + r.rawText(kNip, 20);
}

bool InvoiceListTable::listed(const Record &r) const
{
    if (typeFilter != 0 && r.byte(kTyp) != typeFilter)
        return false;
    switch (currency) {
    case Currency::Pln: return r.byte(kWaluta) == 1;
    case Currency::Foreign: return r.byte(kWaluta) != 1;
    case Currency::Any: break;
    }
    return true;
}

std::array<std::pair<std::string, std::string>, 5> InvoiceListTable::modeItems() const
{
    return {{{"l1", "Nazwa firmy"},
             {"l4", "Nazwa firmy i numer faktury"},
             {"l2", "Numer faktury i nazwa firmy"},
             {"l3", "Tylko numer"},
             {"l5", "Numer i data"}}};
}

Record newInvoiceRegisterRecord()
{
    Record r(kInvoiceRecordSize);
    r.setText(0, 10, "1");
    r.setByte(kTyp, 1);
    return r;
}

std::array<SortField, 4> InvoiceListTable::sortFields() const
{
    return {{{"s1", "Nazwa pierwsza", "Nazwa I", kNazwa1, 60},
             {"s2", "Nazwa druga", "Nazwa II", kNazwa2, 60},
             {"s3", "Data", "Data", kData, 10},
             {"s4", "Numer", "Kod", kNumer, 20}}};
}

} // namespace office
