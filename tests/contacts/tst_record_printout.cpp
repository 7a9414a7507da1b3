/*
 * Checks that a contact card comes out the same on a printing canvas and in a text file. One
 * sample card is printed onto a recording canvas, and the log is compared with the expected
 * position, text and boldness of each line. The same card is turned into text, and its bytes are
 * compared as a whole. Both outputs list the same six numbered sections in the same order.
 */
#include "contacts/contact_card.h"
#include "contacts/record_printout.h"
#include "support/printed.h"

#include <QtTest>

using namespace office;
using namespace office::contact;

namespace {

// The fields are filled one by one through text(). No value is given for the seat's phone or for
// PESEL, so the outputs show how a label prints when its value is empty.
ContactCard sampleCard()
{
    ContactCard card;
    const std::pair<Field, std::string> values[] = {
        {id, "17"}, {numer, "K-9"}, {data, "2024-03-05"}, {nazwa1, "Żuławska Spółdzielnia"}, {nazwa2, "Oddział Gdańsk"},
        {miejscowosc, "Gdańsk"}, {adres, "ul. Długa 5"}, {wojewodztwo, "pomorskie"}, {mail, "biuro@zs.pl"},
        {miejscowosck, "Sopot"}, {adresk, "ul. Morska 1"}, {wojewodztwok, "pomorskie"}, {personaliao, "Jan Łoś"},
        {miejscowosco, "Gdynia"}, {adreso, "ul. Portowa 3"}, {wojewodztwoo, "pomorskie"}, {telefono, "601 200 300"},
        {mailo, "jan.los@zs.pl"}, {bank, "Bank Pomorski"}, {konto, "12 3456"}, {nip, "584-000-11-22"},
        {regon, "190000000"}};
    for (const auto &[field, value] : values)
        card.text(field) = value;
    return card;
}

} // namespace

class TestRecordPrintout : public QObject {
    Q_OBJECT
private slots:
    void printedPositions();
    void textFileBytes();
};

void TestRecordPrintout::printedPositions()
{
    // The log is shared with the canvas, so it can still be read after printRecord has drawn
    // through the canvas.
    auto log = std::make_shared<PrintLog>();
    RecordingCanvas canvas(log);
    canvas.setLandscape(); // left so by an earlier printout
    CurrentFonts fonts;
    // The font path points nowhere, yet a full printout is still expected below.
    printRecord(canvas, fonts, "/nonexistent/font.dat", sampleCard());
    // Exactly one orientation entry is expected, which is portrait, even though the canvas was
    // left in landscape.
    QCOMPARE(log->orientations, std::vector<std::string>{"portrait"});
    QVERIFY(log->ended);
    // Each logged text is reduced to its position, its content, and whether its font style is
    // exactly Bold.
    std::vector<std::tuple<int, int, std::string, bool>> printed;
    for (const auto &t : log->texts)
        printed.emplace_back(t.x, t.y, t.text, t.font.styles == FontSetting::Bold);
    // Every line sits at x 5. Lines within a section are 5 apart and sections are 10 apart. For
    // example, the seat block ends with the e-mail at 70 and the next heading is at 80. "Tel " and
    // "PESEL " keep their trailing space when the value is empty.
    const std::vector<std::tuple<int, int, std::string, bool>> expected = {
        {5, 10, "Żuławska Spółdzielnia", true}, {5, 20, "Oddział Gdańsk", true},
        {5, 45, "1.Adres siedziby", true}, {5, 50, "Gdańsk", false}, {5, 55, "ul. Długa 5", false},
        {5, 60, "pomorskie", false}, {5, 65, "Tel ", false}, {5, 70, "E-mail biuro@zs.pl", false},
        {5, 80, "2.Adres do korespondecji", true}, {5, 85, "Sopot", false}, {5, 90, "ul. Morska 1", false},
        {5, 95, "pomorskie", false},
        {5, 105, "3.Osoba odpowiedzialna za kontakt", true}, {5, 110, "Jan Łoś", false}, {5, 115, "Gdynia", false},
        {5, 120, "ul. Portowa 3", false}, {5, 125, "pomorskie", false}, {5, 130, "Tel 601 200 300", false},
        {5, 135, "E-mail jan.los@zs.pl", false},
        {5, 145, "4.Bank i konto", true}, {5, 150, "Bank Pomorski", false}, {5, 155, "12 3456", false},
        {5, 165, "5.Dokumenty", true}, {5, 170, "NIP 584-000-11-22", false}, {5, 175, "PESEL ", false},
        {5, 180, "REGON 190000000", false},
        {5, 190, "6.Położenie w bazie", true}, {5, 195, "Data rejestracji 2024-03-05", false},
        {5, 200, "Kod K-9", false}, {5, 205, "ID 17", false}};
    QCOMPARE(printed, expected);
}

void TestRecordPrintout::textFileBytes()
{
    // These are the same lines as the printout, in the same order. Each line ends with CR LF, and
    // one empty line follows the name lines and each section but the last. The text is given as
    // escaped bytes, so the file's encoding is checked along with its wording.
    const std::string expected =
        "\xAF\x75\xB3\x61wska Sp\xF3\xB3\x64zielnia\r\n"
        "Oddzia\xB3 Gda\xF1sk\r\n"
        "\r\n"
        "1.Adres siedziby\r\nGda\xF1sk\r\nul. D\xB3uga 5\r\npomorskie\r\nTel \r\nE-mail biuro@zs.pl\r\n"
        "\r\n"
        "2.Adres do korespondecji\r\nSopot\r\nul. Morska 1\r\npomorskie\r\n"
        "\r\n"
        "3.Osoba odpowiedzialna za kontakt\r\nJan \xA3\x6F\x9C\r\nGdynia\r\nul. Portowa 3\r\npomorskie\r\n"
        "Tel 601 200 300\r\nE-mail jan.los@zs.pl\r\n"
        "\r\n"
        "4.Bank i konto\r\nBank Pomorski\r\n12 3456\r\n"
        "\r\n"
        "5.Dokumenty\r\nNIP 584-000-11-22\r\nPESEL \r\nREGON 190000000\r\n"
        "\r\n"
        "6.Po\xB3o\xBF\x65nie w bazie\r\nData rejestracji 2024-03-05\r\nKod K-9\r\nID 17\r\n";
    QCOMPARE(recordTextFile(sampleCard()), expected);
}

QTEST_APPLESS_MAIN(TestRecordPrintout)
#include "tst_record_printout.moc"
