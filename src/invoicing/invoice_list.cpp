/*
 * Supplies the document register's list with what it needs for each invoice record. That covers
 * the visible text in several modes, a hidden tail with the names and tax number, a tooltip, and
 * whether the record fits the current type and currency view. Fields are read as raw views at
 * their offset and capacity from the invoice field table. The file also gives the heading of each
 * type view and the first record of a new register.
 */
#include "invoicing/invoice_list.h"

namespace office {
namespace {

std::string_view raw(const Record &r, const invoice::Field &f)
{
    return r.rawView(f.offset, f.capacity);
}

// The document number text: numer, "/" and the extension (the "/" also when the
// extension is empty), cut to 41 characters.
void appendDocumentNumber(std::string &text, const Record &r)
{
    // Remembering the start makes the 41-character cut apply only to what this call appended, not
    // to text already in the buffer.
    const std::size_t start = text.size();
    text.append(raw(r, invoice::numer)).append(1, '/').append(raw(r, invoice::rozszerzenie));
    // E.g. a 30-character number, "/" and a 15-character extension make 46 characters, cut to 41.
    if (text.size() - start > 41)
        text.resize(start + 41);
}

} // namespace

std::string invoiceViewHeading(int type)
{
    static const char *const headings[] = {"Wszystkie dokumenty",  "Faktury Vat",        "Faktury Vat koryg.",
                                            "Faktury Vat Pro Forma", "Rachunki",           "Rachunki koryg.",
                                            "Rachunki Pro Forma",    "Dokumenty WZ",       "Oferty cenowe"};
    // A type outside 0–8 falls back to the heading of all documents.
    return type >= 0 && type <= 8 ? headings[type] : headings[0];
}

std::size_t InvoiceListTable::recordSize() const
{
    return invoice::kRecordSize;
}

// Every list build composes these for each record: one allocation each.
std::string InvoiceListTable::displayText(const Record &r, int mode) const
{
    // The buyer's first name line is shortened to 35 characters in every mode that shows it.
    const std::string_view shortName = raw(r, invoice::nazwa1).substr(0, 35);
    std::string text;
    text.reserve(80);
    switch (mode) {
    case 2: text.append(shortName).append(1, ' ').append(raw(r, invoice::numer)); break;
    case 3: appendDocumentNumber(text, r); text.append(1, ' ').append(shortName); break;
    case 4: appendDocumentNumber(text, r); break;
    case 5:
        appendDocumentNumber(text, r);
        text.append(1, ' ').append(raw(r, invoice::data));
        // In mode 5 the number, the space and the date are cut to 52 characters together.
        if (text.size() > 52)
            text.resize(52);
        break;
    // Mode 1 and any mode not listed above show only the shortened name.
    default: text.append(shortName); break;
    }
    return text;
}

std::string InvoiceListTable::hiddenTail(const Record &r) const
{
    std::string tail;
    tail.reserve(28 + 3 * 61 + 20);
    // The tail is 28 spaces, then the three name lines and the tax number, each separated by one
    // space.
    tail.append(28, ' ')
        .append(raw(r, invoice::nazwa1))
        .append(1, ' ')
        .append(raw(r, invoice::nazwa2))
        .append(1, ' ')
        .append(raw(r, invoice::nazwa3))
        .append(1, ' ')
        .append(raw(r, invoice::nip));
    return tail;
}

std::string InvoiceListTable::heldTooltip(const Record &r) const
{
    return r.text(invoice::nazwa1.offset, invoice::nazwa1.capacity) + "\n" +
           r.text(invoice::nazwa2.offset, invoice::nazwa2.capacity);
}

bool InvoiceListTable::listed(const Record &r) const
{
    // View type 0 lists every type; any other view type lists only records whose type byte equals
    // it.
    if (view.type != 0 && r.byte(invoice::kTyp) != view.type)
        return false;
    switch (view.currency) {
    // Pln keeps only currency byte 1, and Foreign keeps every other value, 0 included.
    case InvoiceView::Currency::Pln: return r.byte(invoice::kWaluta) == 1;
    case InvoiceView::Currency::Foreign: return r.byte(invoice::kWaluta) != 1;
    case InvoiceView::Currency::Any: break;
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

std::array<SortField, 4> InvoiceListTable::sortFields() const
{
    using namespace invoice;
    return {{{"s1", "Nazwa pierwsza", "Nazwa I", nazwa1.offset, nazwa1.capacity},
             {"s2", "Nazwa druga", "Nazwa II", nazwa2.offset, nazwa2.capacity},
             {"s3", "Data", "Data", data.offset, data.capacity},
             {"s4", "Numer", "Kod", numer.offset, numer.capacity}}};
}

Record newInvoiceRegisterRecord()
{
    Record r(invoice::kRecordSize);
    // A new register begins with id "1" and type byte 1; every other byte stays as the Record
    // constructor left it.
    r.setText(invoice::id.offset, invoice::id.capacity, "1");
    r.setByte(invoice::kTyp, 1);
    return r;
}

} // namespace office
