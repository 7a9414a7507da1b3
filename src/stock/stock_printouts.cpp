/*
 * Builds the two list printout layouts of a warehouse from the stock record's fields. A shared
 * base sets the title, the header, a row height of 13 and the closing sums. The landscape layout
 * adds every price, margin, stock and supplier column; the portrait one has only name, code,
 * price, VAT and stock. Each layout is made once, on first use, and kept for the rest of the run.
 */
#include "stock/stock_printouts.h"

#include "stock/stock_numbers.h"
#include "stock/stock_record.h"

namespace office {
namespace {

using namespace stock;

RecordText text(const Field &f)
{
    return fieldText(f.offset, f.capacity);
}

constexpr const char *kNumberFace = "Courier New";

// A number column: "Courier New" one point smaller than the print font, set
// against the cell's right side.
DetailedListLayout::RowText number(int x, int dy, const Field &f)
{
    return {x, dy, text(f), 0, kNumberFace, -1, true};
}

// The two sum lines under the last row, from the numbers the records hold.
std::vector<std::pair<int, std::string>> sums(const std::vector<Record> &records)
{
    // The sums add the stored quantity and value texts of the listed records, so they agree with
    // the printed cells; a text that does not begin with a number adds 0.
    Amount quantity = 0;
    Amount value = 0;
    for (const Record &r : records) {
        quantity += cardNumber(r.rawView(stanilosciowy.offset, stanilosciowy.capacity));
        value += cardNumber(r.rawView(stanwartosciowy.offset, stanwartosciowy.capacity));
    }
    // Both sums are written in width 12, the width the record stores quantity and value in.
    return {{15, "Stan ilościowy towaru z aktualnej listy wynosi " + formatNumber(quantity, kStockWidth)},
            {19, "Stan wartościowy towaru z aktualnej listy wynosi " + formatNumber(value, kStockWidth) + " zł"}};
}

DetailedListLayout common()
{
    DetailedListLayout l;
    l.title = "Lista towarów";
    l.titleSizeDelta = 5;
    l.headerY = 15;
    // Three lines 4 apart with a margin above and below: 13 high.
    l.rowHeight = 13;
    l.numberDy = 4;
    l.closing = sums;
    return l;
}

DetailedListLayout makeDetailed()
{
    DetailedListLayout l = common();
    l.rowsPerPage = 12;
    l.landscape = true;
    // Each cell starts where the previous one ends: 10 + 10 = 20, 20 + 50 = 70, up to 240 + 35 =
    // 275. Headings and texts stand 1 to the right of their cell's left edge.
    l.cells = {{10, 10}, {20, 50}, {70, 30}, {100, 20}, {120, 20}, {140, 20}, {160, 20}, {180, 25}, {205, 35}, {240, 35}};
    // Headings sharing a cell stand 4 apart from 16 (16, 20, 24); a heading alone in its cell
    // stands at 20.
    l.headings = {{11, 20, "LP"},          {21, 20, "Nazwa"},           {71, 16, "Kod"},
                  {71, 20, "Data"},        {71, 24, "PKWiU"},           {101, 16, "Netto [zł]"},
                  {101, 20, "Vat [%]"},    {121, 20, "Marża [%]"},      {141, 20, "Netto [zł]"},
                  {161, 20, "Brutto [zł]"}, {181, 16, "Stan ilościowy"}, {181, 20, "Stan wart."},
                  {181, 24, "Stan krytyczny"}, {206, 20, "Producent"},   {241, 20, "Adres"}};
    // Each row's texts stand at 1, 5 and 9 below its top, the three lines of the 13-high row.
    l.texts = {{21, 1, text(nazwa1), 35, {}, 0},
               {21, 5, text(nazwa2), 35, {}, 0},
               {71, 1, text(numer), 0, {}, 0},
               {71, 5, text(data), 0, {}, 0},
               {71, 9, text(pkwiu), 0, {}, 0},
               number(101, 1, cena),
               number(101, 5, vat),
               number(121, 1, marza1),
               number(121, 5, marza2),
               number(121, 9, marza3),
               number(141, 1, netto1),
               number(141, 5, netto2),
               number(141, 9, netto3),
               number(161, 1, brutto1),
               number(161, 5, brutto2),
               number(161, 9, brutto3),
               number(181, 1, stanilosciowy),
               number(181, 5, stanwartosciowy),
               number(181, 9, stankrytyczny),
               {206, 1, text(producent1), 25, {}, 0},
               {206, 5, text(producent2), 25, {}, 0},
               {241, 1, text(adres1), 24, {}, 0},
               {241, 5, text(adres2), 24, {}, 0},
               {241, 9, text(adres3), 24, {}, 0}};
    return l;
}

DetailedListLayout makeSimplified()
{
    DetailedListLayout l = common();
    // Rows of 13 on a portrait page: 18 keep the two sum lines under the last
    // row of a full first page above its foot.
    l.rowsPerPage = 18;
    l.landscape = false;
    // Portrait cells end at 145 + 35 = 180 instead of 275. producent1 moves to the name cell's
    // third line, and the last cell holds only the heading Uwagi, with no text under it.
    l.cells = {{10, 10}, {20, 50}, {70, 30}, {100, 20}, {120, 25}, {145, 35}};
    l.headings = {{11, 20, "LP"},         {21, 20, "Nazwa"},           {71, 16, "Kod"},
                  {71, 20, "Data"},       {71, 24, "PKWiU"},           {101, 16, "Netto [zł]"},
                  {101, 20, "Vat [%]"},   {121, 16, "Stan ilościowy"}, {121, 20, "Stan wart."},
                  {121, 24, "Stan krytyczny"}, {146, 20, "Uwagi"}};
    l.texts = {{21, 1, text(nazwa1), 30, {}, 0},
               {21, 5, text(nazwa2), 30, {}, 0},
               {21, 9, text(producent1), 40, {}, 0},
               {71, 1, text(numer), 0, {}, 0},
               {71, 5, text(data), 0, {}, 0},
               {71, 9, text(pkwiu), 0, {}, 0},
               number(101, 1, cena),
               number(101, 5, vat),
               number(121, 1, stanilosciowy),
               number(121, 5, stanwartosciowy),
               number(121, 9, stankrytyczny)};
    return l;
}

} // namespace

const DetailedListLayout &stockDetailedLayout()
{
    // A function-local static: it is built on the first call, and the same object is returned for
    // the rest of the run.
    static const DetailedListLayout layout = makeDetailed();
    return layout;
}

const DetailedListLayout &stockSimplifiedLayout()
{
    static const DetailedListLayout layout = makeSimplified();
    return layout;
}

} // namespace office
