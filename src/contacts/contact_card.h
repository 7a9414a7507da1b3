#pragma once

#include "common/record.h"
#include "contacts/contact_record.h"

#include <array>
#include <optional>
#include <string>

namespace office::contact {

constexpr std::size_t kCardTextCount = std::size(kCardFields);

// What the card of a contact base shows: the 25 edits (UTF-8, in the order of
// kCardFields), the contract box and the forty category and group boxes. Group
// 20 has a box that is never shown; it still carries its flag.
struct ContactCard {
    std::array<std::string, kCardTextCount> texts;
    bool umowa = false;
    std::array<bool, 20> categories{};
    std::array<bool, 20> groups{};

    std::string &text(const Field &field);
    const std::string &text(const Field &field) const;

    bool operator==(const ContactCard &) const = default;
};

// The index of a field among the card's edits.
std::size_t cardIndex(const Field &field);

// PodstawDoFormatki: the record buffer onto the card. A contract byte other than
// 0 or 1 leaves the box as it was; a category or group flag that is not 1 leaves
// its box as it was (Wyswietl follows and settles them).
void PodstawDoFormatki(const Record &buffer, ContactCard &card);

// Wyswietl: every category and group box from its flag (checked only for 1).
void Wyswietl(const Record &buffer, ContactCard &card);

// PodstawDoPliku: the card into the record buffer. A new record starts from zero
// bytes; an edited one keeps every byte the card does not show (the reserved
// bytes, the discount `rabat`). Texts longer than their field are cut.
void PodstawDoPliku(const ContactCard &card, Record &buffer, bool newRecord);

// CzyscPola: every edit empty, every box unchecked.
void CzyscPola(ContactCard &card);

// The contract picture in OBRAZKI for the record: "pr1.ico" while the contract
// runs (0), "pr0.ico" when terminated (1), none for any other byte (the picture
// stays as it was).
std::optional<std::string> contractIcon(const Record &buffer);

// The modification date a save puts into the record.
void stampModificationDate(Record &buffer, const std::string &today);

} // namespace office::contact
