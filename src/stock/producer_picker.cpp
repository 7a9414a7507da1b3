/*
 * Serves the stock card's producer picker from the producers' record file. producerLines turns
 * every record into a list line through producerLine. pickProducer copies a producer into the card
 * only when the record at the chosen position still gives exactly the line shown. That makes
 * producerLine the shared key between the list and the pick. The file must exist first, which
 * ensureProducersFile sees to.
 */
#include "stock/producer_picker.h"

#include "browser/list_printouts.h"
#include "common/data_files.h"
#include "common/files.h"
#include "common/record_file.h"
#include "contacts/contact_record.h"

namespace office::stock {

std::string producersFile(const std::string &dataDirectory)
{
    return joinPath(dataDirectory, kProducerFile);
}

void ensureProducersFile(const std::string &dataDirectory)
{
    // The one record written to a new file is blank except for the identifier "1".
    Record first(contact::kRecordSize);
    first.setText(contact::id.offset, contact::id.capacity, "1");
    createRecordFileIfMissing(producersFile(dataDirectory), first);
}

std::vector<std::string> producerLines(const std::string &dataDirectory)
{
    std::vector<std::string> lines;
    for (const Record &r : readAllRecords(producersFile(dataDirectory), contact::kRecordSize))
        lines.push_back(producerLine(r));
    return lines;
}

std::string producerLine(const Record &r)
{
    // The code plus a blank is cut to 21 characters, without padding. A 4-character code gives 5
    // characters before the name; a code of 21 or more characters loses the blank. The name is
    // then appended and the whole line cut to 81.
    const std::string code = firstCharacters(r.text(contact::numer.offset, contact::numer.capacity) + " ", 21);
    return firstCharacters(code + r.text(contact::nazwa1.offset, contact::nazwa1.capacity), 81);
}

ProducerPick pickProducer(const std::string &dataDirectory, int line, const std::string &lineText, StockCard &card)
{
    auto file = RecordFile::openForReading(producersFile(dataDirectory), contact::kRecordSize);
    // A position past the end counts as a change too, as happens when producers were deleted since
    // the list was read.
    if (line < 0 || line >= file.count())
        return ProducerPick::Changed;
    file.seek(line);
    const Record r = file.read();
    if (producerLine(r) != lineText)
        return ProducerPick::Changed;
    // Six card fields are filled from the contact record; all other card fields stay as they were.
    const auto text = [&r](const contact::Field &f) { return r.text(f.offset, f.capacity); };
    card.text(producent1) = text(contact::nazwa1);
    card.text(producent2) = text(contact::nazwa2);
    card.text(kodproducenta) = text(contact::numer);
    card.text(adres1) = text(contact::miejscowosc);
    card.text(adres2) = text(contact::adres);
    card.text(adres3) = text(contact::wojewodztwo);
    return ProducerPick::Picked;
}

} // namespace office::stock
