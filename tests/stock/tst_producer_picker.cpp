// The producer picker: the lines of the producers' base, and the producer
// copied only when its record still gives the line that was picked.
#include "stock/producer_picker.h"
#include "support/contact_fixture.h"

#include <QtTest>

using namespace office;
using namespace office::stock;
using namespace office::testing;

class TestProducerPicker : public QObject {
    Q_OBJECT
private slots:
    void lines();
    void thePickedLineIsTheRecordCopied();
};

namespace {

Record producer(const std::string &id, const std::string &code, const std::string &name)
{
    return contactRecord(id, {{contact::numer, code}, {contact::nazwa1, name}, {contact::miejscowosc, "Łódź"}});
}

} // namespace

void TestProducerPicker::lines()
{
    DataDirectoryFixture data;
    ensureProducersFile(data.path());
    QCOMPARE(producerLines(data.path()), std::vector<std::string>{" "});
    writeAllRecords(producersFile(data.path()),
                    {producer("1", "", "Bez kodu"), producer("2", std::string(20, 'K'), std::string(60, 'N'))});
    const auto lines = producerLines(data.path());
    QCOMPARE(lines[0], std::string(" Bez kodu"));
    // The code and its blank take at most 21 characters, the whole line 81.
    QCOMPARE(lines[1], std::string(20, 'K') + " " + std::string(60, 'N'));
}

// Another workstation sorted the producers after the list was read: the
// record at the line's position is another firm, and nothing is copied.
void TestProducerPicker::thePickedLineIsTheRecordCopied()
{
    DataDirectoryFixture data;
    writeAllRecords(producersFile(data.path()), {producer("1", "P1", "Alfa"), producer("2", "P2", "Beta")});
    const auto lines = producerLines(data.path());
    StockCard card;
    card.text(producent1) = "dotychczasowy";
    QCOMPARE(pickProducer(data.path(), 1, lines[1], card), ProducerPick::Picked);
    QCOMPARE(card.text(producent1), std::string("Beta"));
    QCOMPARE(card.text(kodproducenta), std::string("P2"));
    QCOMPARE(card.text(adres1), std::string("Łódź"));

    writeAllRecords(producersFile(data.path()), {producer("2", "P2", "Beta"), producer("1", "P1", "Alfa")});
    card.text(producent1) = "dotychczasowy";
    QCOMPARE(pickProducer(data.path(), 0, lines[0], card), ProducerPick::Changed);
    QCOMPARE(pickProducer(data.path(), 2, "P3 Gamma", card), ProducerPick::Changed);
    QCOMPARE(card.text(producent1), std::string("dotychczasowy"));
}

QTEST_GUILESS_MAIN(TestProducerPicker)
#include "tst_producer_picker.moc"
