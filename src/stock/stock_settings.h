#pragma once

#include "browser/main_session.h"

#include <string>

namespace office {

// Creates the files shared by all warehouses when missing: the warehouse names,
// the four document counters (number "1") and the inventory printout settings.
void ensureStockFiles(const std::string &dataDirectory);

// What the stock program plugs into the shared start-up and record browser.
ProgramSetup stockProgramSetup();

} // namespace office
