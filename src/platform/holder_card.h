#pragma once

#include "browser/record_lifecycle.h"
#include "platform/qt_text.h"

#include <QLineEdit>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace office {

// A card of widgets over a card holder of the core (ContactCardHolder,
// StockCardHolder, InvoiceCardHolder). The holder keeps the card's rules and
// works on its `card`; every step of the record lifecycle copies the widgets
// into the holder's card, lets the holder do the step and, where the step may
// change the card, shows the card again. A form adds only what its window
// shows besides (a picture, a heading).
template <class Holder>
class HolderCard : public RecordCard {
public:
    using Card = decltype(Holder::card);

    Holder &holder() { return holder_; }

    // The card as the widgets show it now, and a card onto the widgets.
    virtual Card read() const = 0;
    virtual void write(const Card &card) = 0;
    // The widgets into the holder's card, before the core works on it.
    void takeWidgets() { holder_.card = read(); }

    void toBuffer(Record &buffer, bool newRecord) override
    {
        edited([&] { holder_.toBuffer(buffer, newRecord); });
    }
    void showRecord(const Record &buffer) override
    {
        edited([&] { holder_.showRecord(buffer); });
    }
    void clearFields() override
    {
        edited([&] { holder_.clearFields(); });
    }
    std::string beforeStoring() override
    {
        return taken([&] { return holder_.beforeStoring(); });
    }
    std::string storeRefusal() override
    {
        return taken([&] { return holder_.storeRefusal(); });
    }
    std::string identifier() const override { return us(identifierEdit()->text()); }
    void setIdentifier(const std::string &value) override
    {
        identifierEdit()->setText(qs(value));
        holder_.setIdentifier(value);
    }
    std::vector<Text> texts() const override { return shown().texts(); }
    std::string saveWarning() const override { return shown().saveWarning(); }
    int writeOverStored(const std::string &mainFile, std::size_t recordSize, int expected, const std::string &id,
                        Record &buffer, std::string &notice) override
    {
        return holder_.writeOverStored(mainFile, recordSize, expected, id, buffer, notice);
    }

protected:
    template <class... Arguments>
    explicit HolderCard(Arguments &&...arguments) : holder_(std::forward<Arguments>(arguments)...)
    {
    }

    // The edit of the card's identifier.
    virtual QLineEdit *identifierEdit() const = 0;

    // The widgets into the holder's card, then `work`; the widgets stay as they are.
    template <class Work>
    decltype(auto) taken(Work &&work)
    {
        takeWidgets();
        return work();
    }
    // The widgets into the holder's card, `work`, and the card it leaves onto the widgets.
    template <class Work>
    auto edited(Work &&work)
    {
        takeWidgets();
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            write(holder_.card);
        } else {
            auto outcome = work();
            write(holder_.card);
            return outcome;
        }
    }
    // A copy of the holder with the card the widgets show, for the questions
    // that change nothing.
    Holder shown() const
    {
        Holder copy = holder_;
        copy.card = read();
        return copy;
    }

    Holder holder_;
};

} // namespace office
