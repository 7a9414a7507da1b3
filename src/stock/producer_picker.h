#pragma once

#include "stock/stock_card.h"

#include <string>
#include <vector>

namespace office::stock {

// The producers' base of the producers program, DANE/spis_pr.dat, as the
// picker of the stock card reads it.
std::string producersFile(const std::string &dataDirectory);

// Creates the producers' file when missing (one record, identifier "1"), as the
// producers program would; an existing file is never replaced. Throws IoError.
void ensureProducersFile(const std::string &dataDirectory);

// One line per producer, in file order: the code and a blank (together at most
// 21 characters), then the first name line, the whole cut to 81 characters.
// Throws IoError.
std::vector<std::string> producerLines(const std::string &dataDirectory);

// The line of one producer.
std::string producerLine(const Record &producer);

// A double click on line `line`, whose text is `lineText`: the producer's
// names, code, town, street and voivodeship into the six producer fields of
// the card. The record at the line's position must still give that line:
// another workstation may have deleted or sorted producers since the list was
// read, and the firm at that position would then be another one. Nothing is
// copied then. Throws IoError.
enum class ProducerPick { Picked, Changed };
ProducerPick pickProducer(const std::string &dataDirectory, int line, const std::string &lineText, StockCard &card);

constexpr const char *kProducersChangedNotice =
    "Baza producentów została w międzyczasie zmieniona na innym stanowisku.\rLista producentów została "
    "odczytana ponownie; wskaż producenta jeszcze raz.";

} // namespace office::stock
