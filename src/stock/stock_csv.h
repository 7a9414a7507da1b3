#pragma once

#include "browser/csv_export.h"

namespace office {

// The columns of a warehouse's stock list in a spreadsheet: every field of the card.
const std::vector<CsvColumn> &stockCsvColumns();

} // namespace office
