#pragma once

#include "browser/list_printouts.h"

#include <string>

namespace office {

// The list printouts of a warehouse: "Wydruk szczegółowy listy" (landscape) and
// "Wydruk uproszczony listy" (portrait), both closed by the sums of the listed
// quantities and values.
const DetailedListLayout &stockDetailedLayout();
const DetailedListLayout &stockSimplifiedLayout();

// Asked before every list printout of the stock program ("Przypomnienie").
constexpr const char *kStockListReminder =
    "Spis towarów jest drukowany na podstawie aktualnej\rlisty towarów i w zawiązku  z tym może dotyczyć\r"
    "wszystkich towarów w magazynie lub tylko części\rspełniających kryteria zadane w opcji Szukaj.\r\r"
    "Drukować spis ?";

} // namespace office
