#pragma once

#include "browser/csv_export.h"

namespace office {

// The columns of the document list in a spreadsheet: the heading, the totals and payment.
const std::vector<CsvColumn> &invoiceCsvColumns();

} // namespace office
