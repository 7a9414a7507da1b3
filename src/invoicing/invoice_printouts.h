#pragma once

#include "browser/list_printouts.h"

namespace office {

// "Wydruk szczegółowy rejestru dokumentów": "Rejestr dokumentów", landscape, 12 rows a page.
const DetailedListLayout &invoiceDetailedLayout();
// "Wydruk definiowalny rejestru dokumentów", with its twelve field choices.
const DefinableListLayout &invoiceDefinableLayout();

} // namespace office
