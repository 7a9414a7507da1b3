#pragma once

#include <string>
#include <string_view>

struct _xmlDoc;

namespace office::invoice {

// The official schema of the structured invoice FA(3), with the base schemas it
// imports, as built into the program (data/ksef). Nothing is fetched from the
// network: the schema's import address is answered from the built-in copies.

// Empty when `xml` is a valid FA(3) document; otherwise its first problem, with
// the element it concerns ("P_2: ..."). The schema is read once per process.
std::string schemaProblem(std::string_view xml);

// The same for a receipt of the system (UPO, schema v4-3, built in as well),
// already parsed. Empty when valid.
std::string receiptSchemaProblem(_xmlDoc *receipt);

} // namespace office::invoice
