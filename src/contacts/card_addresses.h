#pragma once

#include "common/company.h"
#include "contacts/contact_card.h"
#include "contacts/envelope_printout.h"

#include <array>
#include <string>
#include <vector>

namespace office {
class Collation;
}

namespace office::contact {

// The sixteen voivodeships of the list that fills a voivodeship edit.
extern const std::array<const char *, 16> kVoivodeships;
// The same in the order of the collation, as the list shows them.
std::vector<std::string> sortedVoivodeships(const Collation &collation);

// Which voivodeship edit asked for the list: 1 seat, 2 correspondence, 3 contact person.
const Field &voivodeshipField(int asker);

// "Wklej": the seat's town, address and voivodeship become the correspondence ones.
void copySeatToCorrespondence(ContactCard &card);

// The sections whose "Koperta" button addresses an envelope.
enum class EnvelopeSection { Seat, Correspondence, ContactPerson };

// The four address lines (o2..o5) an envelope gets from a section of the card:
// the two name lines, the street address and the town; for the contact person
// the person, the street address, the town and an empty line.
std::array<std::string, 4> envelopeLines(const ContactCard &card, EnvelopeSection section);

// The sender lines of an envelope: the company's first three texts and an empty fourth.
std::array<std::string, 4> envelopeSender(const CompanyData &company);

} // namespace office::contact
