/*
 * Connects the invoice card to the record lifecycle without widgets. Buffer transfers delegate to
 * the invoice_card functions, a new document is seeded from the document settings and the sources,
 * and storing first takes stock and refuses unstorable rows. InvoiceNumbering runs a save under
 * the settings file lock: number() renumbers the card from the locked settings and stages the
 * advanced settings, which whileLocked writes only after save() returns normally.
 */
#include "invoicing/invoice_card_holder.h"

#include "common/file_lock.h"
#include "invoicing/document_settings.h"
#include "invoicing/document_types.h"
#include "invoicing/invoice_items.h"
#include "invoicing/stock_moves.h"

namespace office::invoice {

void InvoiceCardHolder::toBuffer(Record &buffer, bool newRecord)
{
    PodstawDoPliku(card, buffer, newRecord);
}

void InvoiceCardHolder::showRecord(const Record &buffer)
{
    PodstawDoFormatki(buffer, card);
    icon = paymentIcon(card.paid);
}

void InvoiceCardHolder::clearFields()
{
    CzyscPola(card);
}

bool InvoiceCardHolder::beginNewRecord()
{
    // Every read happens before CzyscPola, so a failing read leaves the card as it was.
    const std::string directory = sources_.dataDirectory();
    const int type = readDocumentType(directory);
    const DocumentSettings settings = readDocumentSettings(directory);
    const std::string today = sources_.today();
    CzyscPola(card);
    card.text(data) = today;
    card.text(sposobzaplaty) = sources_.defaultPaymentForm();
    // Each of the ten rows starts as kind "0", unknown.
    card.kinds = std::string(kRows, '0');
    card.type = type;
    // A price offer starts out paid, with today as its payment date.
    if (type == kPriceOffer) {
        card.paid = true;
        card.text(datazaplacenia) = today;
    }
    const DocumentNumber number = renewedNumber(settings, type);
    card.text(numer) = number.number;
    card.text(rozszerzenie) = number.extension;
    card.text(miejscowosc) = settings.place();
    card.text(terminzaplaty) = settings.term();
    card.text(wystawca) = settings.signature();
    card.text(stopka1) = settings.footer1();
    card.text(stopka2) = settings.footer2();
    return true;
}

std::string InvoiceCardHolder::beforeStoring()
{
    return takeStockForSave(sources_.dataDirectory(), card, sources_.today()).notice();
}

std::string InvoiceCardHolder::identifier() const
{
    return card.text(id);
}

void InvoiceCardHolder::setIdentifier(const std::string &value)
{
    card.text(id) = value;
}

std::vector<RecordCard::Text> InvoiceCardHolder::texts() const
{
    std::vector<Text> texts;
    for (std::size_t i = 0; i < kCardTextCount; ++i)
        texts.push_back({kCardFields[i].caption, card.texts[i]});
    return texts;
}

std::string InvoiceCardHolder::saveWarning() const
{
    // A text counts as blank when it is empty or holds only spaces and tabs.
    const bool withBuyer = card.type == 1 || card.type == 2 || card.type == 3;
    const auto blank = [](const std::string &text) { return text.find_first_not_of(" \t") == std::string::npos; };
    if (withBuyer && blank(card.text(nazwa1)) && blank(card.text(nazwa2)) && blank(card.text(nazwa3)))
        return kNoBuyerQuestion;
    return {};
}

std::string InvoiceCardHolder::storeRefusal()
{
    const std::string refusal = rowsRefusal(card.items);
    // An empty refusal is returned as is, so an empty result means the rows may be stored.
    return refusal.empty() ? refusal : refusal + "\rDokument nie został zapisany.";
}

void InvoiceNumbering::whileLocked(const std::function<void()> &save)
{
    FileLock lock(documentSettingsPath(dataDirectory_()));
    // lock_ points at this stack object and is valid only while save() runs; number() dereferences
    // it, so it must be called from inside save().
    lock_ = &lock;
    advanced_.reset();
    try {
        save();
    } catch (...) {
        // Clearing both before rethrowing keeps lock_ from dangling and makes sure no staged
        // settings are written for a failed save.
        lock_ = nullptr;
        advanced_.reset();
        throw;
    }
    // The document is in the register: only now does its number count as used.
    if (advanced_)
        lock.write(*advanced_);
    lock_ = nullptr;
    advanced_.reset();
}

std::string InvoiceNumbering::number(Record &buffer)
{
    // The settings come from the locked file, not from an earlier read, so a counter advanced by
    // another workstation is seen.
    DocumentSettings settings(lock_->read(DocumentSettings::kSize));
    const int type = card_.type;
    const DocumentNumber renewed = renewedNumber(settings, type);
    card_.text(numer) = renewed.number;
    card_.text(rozszerzenie) = renewed.extension;
    // Only numbered types advance a counter; when nextNumber fails the notice is returned with
    // nothing staged, so whileLocked writes nothing.
    if (isNumbered(type)) {
        const auto next = nextNumber(card_.text(numer));
        if (!next)
            return kCounterAtLimitNotice;
        settings.setNumber(type, *next);
        settings.setExtension(type, card_.text(rozszerzenie));
    }
    // Written as a new record so the buffer is zeroed and carries the renewed number.
    PodstawDoPliku(card_, buffer, true);
    settings.setTerm(card_.text(terminzaplaty));
    settings.setFooter1(card_.text(stopka1));
    settings.setFooter2(card_.text(stopka2));
    // Only staged here; whileLocked writes it once the document is in the register.
    advanced_ = settings.record();
    return {};
}

} // namespace office::invoice
