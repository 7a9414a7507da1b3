#include "invoicing/printout_items.h"

#include "browser/list_printouts.h"
#include "common/codepage.h"

namespace office::invoice::printout {
namespace {

// The header row: two caption lines 4 apart in a cell 10 high, so a print
// font taller than that is made smaller there.
void drawTableHeader(Sheet &sheet, const ItemTable &table, int y)
{
    sheet.fitSize(0, 4);
    for (const TableColumn &c : table.columns) {
        const int right = c.textRight();
        sheet.frame(c.cellX, y, c.cellWidth, 10);
        if (c.head2) {
            sheet.text(c.headX, y + 1, c.head1, right);
            sheet.text(c.headX, y + 5, c.head2, right);
        } else {
            sheet.text(c.headX, y + 2, c.head1, right);
        }
    }
}

void drawRowTexts(Sheet &sheet, const ItemTable &table, const ItemRow &row, int y)
{
    for (const TableColumn &c : table.columns) {
        std::string text = cp1250ToUtf8(row[std::size_t(c.gridColumn)]);
        if (c.gridColumn == kName)
            text = firstCharacters(text, table.nameCut);
        if (c.number)
            sheet.number(c.textX, y + 1, text, c.textRight());
        else
            sheet.text(c.textX, y + 1, text, c.textRight());
    }
}

} // namespace

const ItemTable &vatTable()
{
    // The quantity's cell ends where the unit's begins, so that the cells
    // tile the row without a second line through the unit column.
    static const ItemTable table{{{10, 55, 12, "Nazwa towaru lub usługi", nullptr, kName, 12},
                                  {65, 27, 66, "PKWiU", nullptr, kPkwiu, 66},
                                  {92, 13, 93, "Ilość", nullptr, kQuantity, 93, true},
                                  {105, 10, 106, "Jed.", "miary", kUnit, 106},
                                  {115, 15, 117, "Cena", "netto", kPrice, 117, true},
                                  {130, 20, 132, "Razem", "netto ", kNet, 132, true},
                                  {150, 10, 151, "Vat", "[%]", kRate, 151},
                                  {160, 15, 162, "Kwota", "  vat", kVatAmount, 162, true},
                                  {175, 20, 177, "Razem", "brutto", kGross, 177, true}},
                                 51};
    return table;
}

// Bills show the price column under "Cena brutto" and the rows' gross values last.
const ItemTable &grossTable()
{
    static const ItemTable table{{{10, 100, 12, "Nazwa towaru lub usługi", nullptr, kName, 12},
                                  {110, 27, 112, "PKWiU", nullptr, kPkwiu, 111},
                                  {137, 15, 138, "Ilość", nullptr, kQuantity, 138, true},
                                  {152, 10, 153, "Jed.", "miary", kUnit, 153},
                                  {162, 15, 163, "Cena", "brutto", kPrice, 163, true},
                                  {177, 20, 178, "Razem", "brutto", kGross, 178, true}},
                                 85};
    return table;
}

// A WZ note keeps the unit net prices in the price column: its heading says
// "Cena netto", so that quantity × price is not taken for the gross value.
const ItemTable &wzNoteTable()
{
    static const ItemTable table = [] {
        ItemTable t = grossTable();
        for (TableColumn &c : t.columns)
            if (c.gridColumn == kPrice)
                c.head2 = "netto";
        return t;
    }();
    return table;
}

int drawItems(Sheet &sheet, const ItemTable &table, int b)
{
    const ItemGrid &grid = sheet.card().items;
    const PrintChoices &choices = sheet.choices();
    if (choices.withoutGrid && !choices.withoutEmptyRows) {
        // One frame per column around all ten row places.
        sheet.keep(b, b + 60);
        drawTableHeader(sheet, table, b);
        for (const TableColumn &c : table.columns)
            sheet.frame(c.cellX, b + 10, c.cellWidth, 50);
        sheet.itemFont();
        for (int r = 0; r < kItemRows; ++r)
            drawRowTexts(sheet, table, grid[std::size_t(r)], b + 10 + 5 * r);
        return b + 60;
    }
    sheet.keep(b, b + 15);
    drawTableHeader(sheet, table, b);
    sheet.itemFont();
    int y = b + 10;
    for (const ItemRow &row : grid) {
        if (choices.withoutEmptyRows && row[kName].empty())
            continue;
        if (!sheet.fits(y + 5)) {
            sheet.breakBefore(y - 10);
            drawTableHeader(sheet, table, y - 10);
            sheet.itemFont();
        }
        for (const TableColumn &c : table.columns)
            sheet.frame(c.cellX, y, c.cellWidth, 5);
        drawRowTexts(sheet, table, row, y);
        y += 5;
    }
    return y;
}

} // namespace office::invoice::printout
