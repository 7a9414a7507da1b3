#pragma once

#include "browser/record_lifecycle.h"
#include "contacts/contact_card.h"

#include <optional>
#include <string>

namespace office::contact {

// The contact card as the record lifecycle works on it, without widgets: the
// window copies its widgets into `card` before each step and back after it.
class ContactCardHolder : public RecordCard {
public:
    ContactCard card;
    // The contract picture shown (a file name in OBRAZKI); unset before the first record.
    std::optional<std::string> icon;

    void toBuffer(Record &buffer, bool newRecord) override;
    void showRecord(const Record &buffer) override;
    void clearFields() override;
    std::string identifier() const override;
    void setIdentifier(const std::string &value) override;
    std::vector<Text> texts() const override;
};

} // namespace office::contact
