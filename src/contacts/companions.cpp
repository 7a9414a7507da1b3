/*
 * Decides whether a companion program may be started for the firm on a contact card, and builds
 * that program's command from the record buffer. It also builds the e-mail command and words the
 * notice shown when a program cannot be started. companionCommand checks nothing itself; every
 * check lives in companionRefusal.
 */
#include "contacts/companions.h"

#include "contacts/contact_record.h"

#include <algorithm>

namespace office::contact {
namespace {

std::string textOf(const Record &buffer, const Field &field)
{
    return buffer.text(field.offset, field.capacity);
}

bool allDigits(const std::string &text)
{
    // An empty text is not all digits, so a buffer with a blank identifier counts as holding no
    // stored record.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

// The first `count` characters of a UTF-8 text.
std::string firstCharacters(const std::string &utf8, std::size_t count)
{
    // A byte whose top two bits are not 10 starts a character. At the start of character count+1
    // the text before it is returned: count 2 on "żab" (ż is two bytes) gives "ża", the first 3
    // bytes. Shorter texts come back whole.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && characters++ == count)
            return utf8.substr(0, i);
    }
    return utf8;
}

} // namespace

std::optional<std::string> companionRefusal(Companion companion, const Record &buffer, const CardState &card)
{
    if (companion == Companion::TaskReader)
        return std::nullopt;
    // The new-record test comes before the identifiers, so a new entry gets this notice even with
    // a filled identifier edit.
    if (card.adding)
        return kCompanionNewRecordNotice;
    const std::string id = textOf(buffer, contact::id);
    // The buffer's identifier must equal both the card's edit and the identifier opened with its
    // lock; an empty openedIdentifier therefore always refuses.
    if (!allDigits(id) || id != card.cardIdentifier || id != card.openedIdentifier)
        return kCompanionNoRecordNotice;
    return std::nullopt;
}

Command companionCommand(Companion companion, const Record &buffer, const std::string &suffix)
{
    // For example, identifier "17" with suffix ".kli" gives the file "17.kli".
    const std::string file = textOf(buffer, id) + suffix;
    const std::string name = textOf(buffer, nazwa1);
    switch (companion) {
    case Companion::Comments:
        return {"notebook.exe", {file, "Komentarze dla: " + name + " "}};
    case Companion::Documents:
        return {"docbook.exe", {file, "Rejestr dokumentów dla: " + name + " "}};
    case Companion::Tasks:
        return {"taskbook.exe",
                {file, name + " ", textOf(buffer, nazwa2), textOf(buffer, miejscowosc) + " " + textOf(buffer, adres)}};
    case Companion::TaskReader:
        break;
    }
    // Only TaskReader reaches here, since every other case returns: suffix ".dos" gives the single
    // argument "*.dos".
    return {"taskreader.exe", {"*" + suffix}};
}

std::optional<Command> mailCommand(const std::string &address)
{
    if (address.empty())
        return std::nullopt;
    const std::string program = "mailer.exe";
    // 200 − 10 − 1 leaves 189 UTF-8 characters of the address, room for the program name and one
    // separating blank.
    return Command{program, {firstCharacters(address, 200 - program.size() - 1)}};
}

std::string missingProgramNotice(const std::string &program)
{
    if (program == "mailer.exe")
        return "Nie udało się uruchomić programu pocztowego.\rUstaw w systemie domyślny program do poczty "
               "e-mail (obsługę adresów „mailto:”).";
    return "Nie znaleziono programu " + program + ".\rUmieść go w folderze programu lub w folderze na "
           "ścieżce wyszukiwania (PATH) i ponów operację.";
}

} // namespace office::contact
