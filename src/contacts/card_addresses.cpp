/*
 * Supplies the contact card's address helpers: the voivodeship list in collation order, the edit a
 * list choice goes to, the seat-to-correspondence copy, and envelope lines from a card section or
 * the company.
 */
#include "contacts/card_addresses.h"

#include "common/collation.h"

#include <algorithm>
#include <stdexcept>

namespace office::contact {

const std::array<const char *, 16> kVoivodeships = {
    "pomorskie",   "dolnośląskie", "kujawsko-pomorskie", "lubelskie",      "lubuskie",
    "łódzkie",     "małopolskie",  "mazowieckie",        "opolskie",       "podkarpackie",
    "podlaskie",   "śląskie",      "świętokrzyskie",     "warmińsko-mazurskie", "wielkopolskie",
    "zachodniopomorskie"};

std::vector<std::string> sortedVoivodeships(const Collation &collation)
{
    // Sorting the pairs keeps each name with its key; equal keys fall back to comparing the names
    // themselves.
    std::vector<std::pair<std::string, std::string>> keyed;
    for (const char *name : kVoivodeships)
        keyed.emplace_back(collation.key(name), name);
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::string> names;
    for (auto &[key, name] : keyed)
        names.push_back(std::move(name));
    return names;
}

const Field &voivodeshipField(int asker)
{
    switch (asker) {
    case 1: return wojewodztwo;
    case 2: return wojewodztwok;
    case 3: return wojewodztwoo;
    }
    // Any asker other than 1, 2 or 3 is thrown rather than mapped to an edit.
    throw std::invalid_argument("no voivodeship edit " + std::to_string(asker));
}

void copySeatToCorrespondence(ContactCard &card)
{
    // The name lines are not copied, since envelopes take nazwa1 and nazwa2 for both the seat and
    // correspondence sections.
    card.text(miejscowosck) = card.text(miejscowosc);
    card.text(adresk) = card.text(adres);
    card.text(wojewodztwok) = card.text(wojewodztwo);
}

std::array<std::string, 4> envelopeLines(const ContactCard &card, EnvelopeSection section)
{
    switch (section) {
    case EnvelopeSection::Seat:
        return {card.text(nazwa1), card.text(nazwa2), card.text(adres), card.text(miejscowosc)};
    case EnvelopeSection::Correspondence:
        return {card.text(nazwa1), card.text(nazwa2), card.text(adresk), card.text(miejscowosck)};
    case EnvelopeSection::ContactPerson:
        break;
    }
    // This is reached for ContactPerson and for any value outside the three sections.
    return {card.text(personaliao), card.text(adreso), card.text(miejscowosco), ""};
}

std::array<std::string, 4> envelopeSender(const CompanyData &company)
{
    return {company.texts[0], company.texts[1], company.texts[2], ""};
}

} // namespace office::contact
