#pragma once

#include "browser/list_printouts.h"

namespace office {

// "Wydruk szczegółowy listy" of the contact bases: "Lista firm", landscape, 12 rows a page.
const DetailedListLayout &contactDetailedLayout();
// "Wydruk definiowalny" of the contact bases, with its twelve field choices.
const DefinableListLayout &contactDefinableLayout();

} // namespace office
