#pragma once

#include "invoicing/printout_sheet.h"

#include <cstddef>
#include <vector>

namespace office::invoice::printout {

// A column of the item table: its cell, its header (one line at y + 2, or two
// at y + 1 and y + 5) and the grid column printed in it at x; a number column
// sets its values against the cell's right side.
struct TableColumn {
    int cellX;
    int cellWidth;
    int headX;
    const char *head1;
    const char *head2;
    int gridColumn;
    int textX;
    bool number = false;

    // Where the texts of the cell end: a margin before its right frame line.
    int textRight() const { return cellX + cellWidth - kMargin; }
};

struct ItemTable {
    std::vector<TableColumn> columns;
    std::size_t nameCut; // characters of the name printed
};

// The tables of the three layouts: with VAT, of a bill (gross prices) and of
// a WZ note.
const ItemTable &vatTable();
const ItemTable &grossTable();
const ItemTable &wzNoteTable();

// The header at b and the item rows under it; gives the y under the last row.
int drawItems(Sheet &sheet, const ItemTable &table, int b);

} // namespace office::invoice::printout
