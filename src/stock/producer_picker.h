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

// A double click on line `line`: the producer's names, code, town, street and
// voivodeship into the six producer fields of the card. False when the file
// has no such record any more. Throws IoError.
bool pickProducer(const std::string &dataDirectory, int line, StockCard &card);

} // namespace office::stock
