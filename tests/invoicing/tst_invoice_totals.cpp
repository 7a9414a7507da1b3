/*
 * Tests how an invoice's item rows become a VAT table, totals and an amount in words. Rows are
 * written as "rate|net|gross" strings and turned into an ItemGrid. buildVatTable groups the rows
 * by rate value into at most four entries and lists the row indices it could not place.
 * computeTotals then uses that table for document types 1, 2, 3, 7 and 8, and either returns
 * totals or refuses with a notice, while types 4, 5 and 6 only sum the gross column.
 * amountWordsField spells a gross amount in Polish złoty or euro and reports amounts too large to
 * spell.
 */
#include "invoicing/invoice_totals.h"

#include "invoicing/invoice_items.h"
#include "support/visible_blanks.h"

#include <QtTest>

using namespace office;
using office::testing::blanks;
using namespace office::invoice;

namespace {

// Item rows given as "rate|net" or "rate|net|gross": what the VAT table and the
// totals read from the grid.
ItemGrid gridOf(const QStringList &rows) {
    // A missing part becomes an empty string, because QStringList::value returns a default for an
    // index out of range. So "22.00|" leaves the net empty and "rate|net" leaves the gross empty.
    ItemGrid grid;
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList parts = rows[r].split('|');
        grid[r][kName] = "Pozycja";
        grid[r][kRate] = parts.value(0).toStdString();
        grid[r][kNet] = parts.value(1).toStdString();
        grid[r][kGross] = parts.value(2).toStdString();
    }
    return grid;
}

// A VAT table row as "rate|net|vat|gross", the amounts without their blanks.
QString shown(const VatRateRow &row) {
    // The rate is kept exactly as built, padding included (" 7.00"). Only the amounts are trimmed.
    return QStringList{QString::fromStdString(row.rate), QString::fromStdString(row.net).trimmed(),
                       QString::fromStdString(row.vat).trimmed(),
                       QString::fromStdString(row.gross).trimmed()}
        .join('|');
}

QString shown(const Totals &totals) {
    return QStringList{QString::fromStdString(totals.netto).trimmed(),
                       QString::fromStdString(totals.vat).trimmed(),
                       QString::fromStdString(totals.brutto).trimmed()}
        .join('|');
}

} // namespace

class TestInvoiceTotals : public QObject {
    Q_OBJECT
private slots:
    void vatTableAndTotals_data();
    void vatTableAndTotals();
    void amountsKeepTheirWidths();
    void billTotals();
    void typedRowsInEuro();
    void amountInWords_data();
    void amountInWords();
};

void TestInvoiceTotals::vatTableAndTotals_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("table");
    QTest::addColumn<QList<int>>("unplaced");
    // In these rows the totals are empty exactly when the message is set.
    QTest::addColumn<QString>("totals"); // empty when refused
    QTest::addColumn<QString>("message");

    // "22" and "22.00" join: 100 + 10 = 110 at 22 % gives 24.20. Entries keep the order of each
    // rate's first row. Totals: 110 + 100 + 20 + 3 = 233 net and 24.20 + 7.00 = 31.20 VAT.
    QTest::newRow("mixed rates") << QStringList{"22.00|100.00", " 7.00|100.00", "22|10.00",
                                                "zw|20.00", " 0.00|3.00"}
                                 << QStringList{"22.00|110.00|24.20|134.20",
                                                " 7.00|100.00|7.00|107.00", "zw|20.00|0.00|20.00",
                                                " 0.00|3.00|0.00|3.00"}
                                 << QList<int>{} << "233.00|31.20|264.20" << QString();
    // VAT on the sum of the rows' nets: 3 × 0.06 would give 0.18.
    QTest::newRow("VAT on the sum, not summed")
        << QStringList{"22.00|0.25", "22.00|0.25", "22.00|0.25"}
        << QStringList{"22.00|0.75|0.17|0.92", "|||", "|||", "|||"} << QList<int>{}
        << "0.75|0.17|0.92" << QString();
    // 0.04 × 12.40 % = 0.00496, which would round to 0.00. Adding 0.0001 gives 0.00506, which
    // rounds to the expected 0.01.
    QTest::newRow("VAT lifted by a hundredth of a grosz")
        << QStringList{"12.40|0.04"} << QStringList{"12.40|0.04|0.01|0.05", "|||", "|||", "|||"}
        << QList<int>{} << "0.04|0.01|0.05" << QString();
    // "22" and "22.0" join into one 2.00 net, while "2", "12.00" and "122.00" stay apart. "2" is
    // shown padded as " 2.00". VAT totals 1.22 + 0.02 + 0.44 + 0.12 = 1.80.
    QTest::newRow("rates joined by value, not by substring")
        << QStringList{"122.00|1.00", "2|1.00", "22|1.00", "12.00|1.00", "22.0|1.00"}
        << QStringList{"122.00|1.00|1.22|2.22", " 2.00|1.00|0.02|1.02", "22.00|2.00|0.44|2.44",
                       "12.00|1.00|0.12|1.12"}
        << QList<int>{} << "5.00|1.80|6.80" << QString();
    // The 22 % rows net to 100 − 130 = −30.00, giving −6.60 VAT. Negative sums pass through
    // unchanged.
    QTest::newRow("negative rows of a correction")
        << QStringList{"22.00|100.00", "22.00|-130.00", " 7.00|-10.00"}
        << QStringList{"22.00|-30.00|-6.60|-36.60", " 7.00|-10.00|-0.70|-10.70", "|||", "|||"}
        << QList<int>{} << "-40.00|-7.30|-47.30" << QString();
    // A row with no rate appears nowhere, not even in the totals. An empty net counts as 0.00, and
    // a mark such as "X" carries no VAT.
    QTest::newRow("rows without a rate or net")
        << QStringList{"|50.00", "22.00|", "X|5.00"}
        << QStringList{"22.00|0.00|0.00|0.00", "X|5.00|0.00|5.00", "|||", "|||"} << QList<int>{}
        << "5.00|0.00|5.00" << QString();
    // Both marks are cut to their first 15 characters, which then match, so their nets join into
    // 15.00.
    QTest::newRow("long marks kept to 15 characters")
        << QStringList{"zwolniony z podatku|10.00", "zwolniony z podatku VAT|5.00"}
        << QStringList{"zwolniony z pod|15.00|0.00|15.00", "|||", "|||", "|||"} << QList<int>{}
        << "15.00|0.00|15.00" << QString();
    // The fifth distinct rate, in row 4, is left out of the table and reported as unplaced. The
    // sixth row still joins the first 22.00 entry, and the totals are refused.
    QTest::newRow("a fifth rate left out, totals refused")
        << QStringList{"22.00|1.00", " 7.00|1.00", "23.00|1.00",
                       " 0.00|1.00", " 5.00|1.00", "22.00|1.00"}
        << QStringList{"22.00|2.00|0.44|2.44", " 7.00|1.00|0.07|1.07", "23.00|1.00|0.23|1.23",
                       " 0.00|1.00|0.00|1.00"}
        << QList<int>{4} << QString()
        << "W dokumencie występuje więcej niż cztery stawki podatku Vat.";
    // The table is still built, but a gross of 122 000 000 000 exceeds the limit for words, so no
    // totals are given.
    QTest::newRow("total too large for words")
        << QStringList{"22.00|50000000000.00", "22.00|50000000000.00"}
        << QStringList{"22.00|100000000000.00|22000000000.00|122000000000.00", "|||", "|||", "|||"}
        << QList<int>{} << QString()
        << "Suma dokumentu jest za duża, by zapisać ją słownie: kwoty dokumentu muszą być "
           "mniejsze od 100 000 000 000.";
}

void TestInvoiceTotals::vatTableAndTotals() {
    QFETCH(QStringList, rows);
    QFETCH(QStringList, table);
    QFETCH(QList<int>, unplaced);
    QFETCH(QString, totals);
    QFETCH(QString, message);

    const ItemGrid grid = gridOf(rows);
    const VatTable built = buildVatTable(grid);
    QStringList shownTable;
    for (const VatRateRow &row : built.rows)
        shownTable << shown(row);
    QCOMPARE(shownTable, table);
    QCOMPARE(QList<int>(built.unplacedRows.begin(), built.unplacedRows.end()), unplaced);

    // Every VAT document type must give the same totals or the same refusal.
    for (int type : {1, 2, 3, 7, 8}) {
        const TotalsOutcome outcome = computeTotals(grid, type);
        QCOMPARE(outcome.totals ? shown(*outcome.totals) : QString(), totals);
        QCOMPARE(outcome.notice ? QString::fromStdString(outcome.notice->text) : QString(),
                 message);
    }
}

// A rate such as "22" becomes "22.00", and amounts are right-aligned to 12 characters. The totals
// include the "zw" row: 11.00 net and 13.20 gross.
void TestInvoiceTotals::amountsKeepTheirWidths() {
    const ItemGrid grid = gridOf({"22|10.00", "zw|1.00"});
    const VatTable table = buildVatTable(grid);
    QCOMPARE(QString::fromStdString(table.rows[0].rate), QStringLiteral("22.00"));
    QCOMPARE(QString::fromStdString(table.rows[0].net), QStringLiteral("       10.00"));
    QCOMPARE(QString::fromStdString(table.rows[0].vat), QStringLiteral("        2.20"));
    QCOMPARE(QString::fromStdString(table.rows[0].gross), QStringLiteral("       12.20"));
    const Totals totals = *computeTotals(grid, 1).totals;
    QCOMPARE(totals, (Totals{"       11.00", "        2.20", "       13.20"}));
}

void TestInvoiceTotals::billTotals() {
    // Only the gross sum of the rows; the VAT table plays no part, five
    // different rates in a bill are no matter.
    const ItemGrid grid = gridOf({"X|10.00|10.00", "X|5.50|5.50", "22|1|1.22", "7|1|1.07",
                                  "3|1|1.03", "0|1|1.00", "-1.00|-2.00|-2.00"});
    for (int type : {4, 5, 6}) {
        const TotalsOutcome outcome = computeTotals(grid, type);
        QVERIFY(!outcome.notice);
        // 10 + 5.50 + 1.22 + 1.07 + 1.03 + 1.00 − 2.00 = 17.82. Net and VAT stay empty.
        QCOMPARE(*outcome.totals, (Totals{"", "", "       17.82"}));
    }
}

void TestInvoiceTotals::typedRowsInEuro() {
    // Three rows typed and entered: 1 × 0.25 at 22 % each.
    ItemGrid grid;
    for (int r = 0; r < 3; ++r) {
        grid[r] = ItemRow{"Usluga", "", "1", "szt", "0.25", "", "22"};
        QVERIFY(!enterRow(grid, r, PriceMode::Net, 1).notice);
        // Each row's own VAT, 0.25 × 22 % = 0.055, is shown rounded to 0.06.
        QCOMPARE(QString::fromStdString(grid[r][kVatAmount]).trimmed(), QStringLiteral("0.06"));
    }
    const Totals totals = *computeTotals(grid, 1).totals;
    // VAT is taken on the 0.75 net sum: 0.165 rounds to 0.17. Summing the rows' 0.06 amounts would
    // give 0.18.
    QCOMPARE(shown(totals), QStringLiteral("0.75|0.17|0.92"));
    // A zero whole part contributes no words, so the text begins with a blank.
    QCOMPARE(QString::fromStdString(amountWordsField(totals.brutto, Currency::Euro).text),
             blanks("·dziewięćdziesiąt·dwa·centów"));
}

void TestInvoiceTotals::amountInWords_data() {
    QTest::addColumn<QString>("brutto");
    QTest::addColumn<bool>("euro");
    QTest::addColumn<QString>("words");
    QTest::addColumn<bool>("tooLarge");

    // The expected words are written with "·" and passed through blanks() before comparing.
    QTest::newRow("3.02") << "        3.02" << false << "trzy·złote·dwa·grosze" << false;
    // With zero grosze the grosze part is empty, so the text ends in a blank.
    QTest::newRow("22.00 looks at the whole number")
        << "       22.00" << false << "dwadzieścia·dwa·złotych·" << false;
    QTest::newRow("1234.56") << "     1234.56" << false
                             << "jeden·tysiąc·dwieście·trzydzieści·cztery·złotych·pięćdziesiąt·"
                                "sześć·groszy"
                             << false;
    QTest::newRow("0.50 after a blank")
        << "        0.50" << false << "·pięćdziesiąt··groszy" << false;
    QTest::newRow("negative") << "      -12.01" << false << "minus·dwanaście·złotych·jeden·grosz"
                              << false;
    QTest::newRow("euro") << "       21.03" << true << "dwadzieścia·jeden·euro·trzy·centy" << false;
    // An empty total yields a single blank.
    QTest::newRow("empty total") << "" << false << "·" << false;
    // 99 999 999 999.99 is the largest amount still spelled out.
    QTest::newRow("largest") << "99999999999.99" << false
                             << "dziewięćdziesiąt·dziewięć·miliardów·dziewięćset·"
                                "dziewięćdziesiąt·dziewięć·milionów·dziewięćset·"
                                "dziewięćdziesiąt·dziewięć·tysięcy·dziewięćset·"
                                "dziewięćdziesiąt·dziewięć·złotych·dziewięćdziesiąt·dziewięć·"
                                "groszy"
                             << false;
    // From 100 000 000 000 up, the text is empty and a problem is set. This holds for negative
    // amounts too.
    QTest::newRow("too large") << "100000000000.00" << false << "" << true;
    QTest::newRow("too large, negative") << "-100000000000.00" << true << "" << true;
}

void TestInvoiceTotals::amountInWords() {
    QFETCH(QString, brutto);
    QFETCH(bool, euro);
    QFETCH(QString, words);
    QFETCH(bool, tooLarge);

    const WordsField field =
        amountWordsField(brutto.toStdString(), euro ? Currency::Euro : Currency::Zloty);
    QCOMPARE(QString::fromStdString(field.text), blanks(words));
    QCOMPARE(bool(field.problem), tooLarge);
    if (field.problem)
        QCOMPARE(QString::fromStdString(*field.problem),
                 QStringLiteral("Kwota za duża, by zapisać ją słownie."));
}

QTEST_APPLESS_MAIN(TestInvoiceTotals)
#include "tst_invoice_totals.moc"
