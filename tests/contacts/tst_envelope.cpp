/*
 * Tests envelope addressing through EnvelopeWork. EnvelopeWork stores its defaults in four files
 * under Admini, reads and writes .pro profiles, attaches a logo picture, and prints sender lines,
 * a form of address and address lines onto a PrintLog. Desk wires one EnvelopeWork to a fixture
 * directory, scripted dialogs and fakeProbe, so pictures are plain text files and every question,
 * file choice and print run is answered from queues. Each test calls prepare before changing
 * settings, then drives saving, reading or printing and compares the log, the files and the
 * notices shown. A profile's exact size and field lengths decide whether it is read, or refused
 * with the settings left as they were.
 */
#include "common/codepage.h"
#include "common/files.h"
#include "contacts/envelope_printout.h"
#include "contacts/envelope_settings.h"
#include "contacts/envelope_work.h"
#include "platform/scripted_dialogs.h"
#include "support/contact_fixture.h"

#include <QtTest>

using namespace office;
using office::testing::DataDirectoryFixture;

namespace {

// A file whose first bytes say "picture WxH" passes for a picture of that size.
std::optional<EnvelopeWork::PictureSize> fakeProbe(const std::string &path)
{
    // A missing file and one without the expected header both count as no picture, which the "no
    // picture" refusal row relies on.
    if (!fileExists(path))
        return std::nullopt;
    int w = 0, h = 0;
    if (std::sscanf(readWholeFile(path).c_str(), "picture %dx%d", &w, &h) != 2)
        return std::nullopt;
    return EnvelopeWork::PictureSize{w, h};
}

struct Desk {
    DataDirectoryFixture data;
    ScriptedDialogs dialogs;
    CurrentFonts fonts;
    // work is declared after data, dialogs and fonts and is built from them. It must stay below
    // them so that they are constructed first.
    EnvelopeWork work{dialogs, data.path(), fonts, fakeProbe};
    // Profile file requests start in the Koperty folder, so the folder is created before any test
    // asks for one.
    Desk() { QDir(QString::fromStdString(data.path())).mkpath(QStringLiteral("Koperty")); }
    std::string picture(const std::string &name, const std::string &size = "40x20")
    {
        const std::string path = data.path(name);
        // The picture file holds only the probe's header text with the given size.
        writeFileAtomically(path, "picture " + size);
        return path;
    }
    std::shared_ptr<PrintLog> print()
    {
        // One Yes is queued for the print dialog before printing, and the printout returned is the
        // one that run recorded.
        dialogs.prints.push_back(true);
        work.print();
        return dialogs.printouts.back();
    }
};

// The texts of a printout as (x, y, text).
using Placed = std::vector<std::tuple<int, int, std::string>>;
Placed placed(const PrintLog &log)
{
    Placed result;
    for (const auto &t : log.texts)
        result.emplace_back(t.x, t.y, t.text);
    return result;
}

} // namespace

// Placed is used as a data column type, which QTest can store only once it is declared as a
// metatype.
Q_DECLARE_METATYPE(Placed)

class TestEnvelope : public QObject {
    Q_OBJECT
private slots:
    void firstOpeningCreatesTheDefaults();
    void printedPositions_data();
    void printedPositions();
    void logo_data();
    void logo();
    void profileRoundTrip();
    void damagedProfileIsRefused_data();
    void damagedProfileIsRefused();
    void pictureThatCannotBeStoredIsRefused_data();
    void pictureThatCannotBeStoredIsRefused();
    void defaultsAndFormOfAddress();
};

void TestEnvelope::firstOpeningCreatesTheDefaults()
{
    Desk d;
    d.work.settings.sender = {"Firma", "ul. Długa 1", "Gdańsk", "x"};
    // On an empty directory, prepare writes each default file at its fixed size and loads the
    // defaults below, yet keeps the sender lines set before it.
    d.work.prepare();
    QCOMPARE(fileSize(d.data.path("Admini/dane_kop_1.dat")), kEnvelopeSettingsSize);
    QCOMPARE(fileSize(d.data.path("Admini/dane_kop_log_1.dat")), kEnvelopeLogoSize);
    QCOMPARE(fileSize(d.data.path("Admini/dane_kop_ori_1.dat")), kEnvelopeOrientationSize);
    QCOMPARE(fileSize(d.data.path("Admini/dane_kop_for.dat")), kEnvelopeAddressFormSize);
    const EnvelopeSettings &s = d.work.settings;
    QCOMPARE(s.left, (std::array<std::string, 4>{"50", "100", "150", "200"}));
    QCOMPARE(s.top, s.left);
    QCOMPARE(s.spacing, std::string("5"));
    QCOMPARE(s.senderLeft, std::string("5"));
    QCOMPARE(s.senderTop, std::string("5"));
    QCOMPARE(s.size, 1);
    QVERIFY(!s.logo && !s.landscape && !d.work.logoEnabled());
    // The sender lines stay as the card handed them over.
    QCOMPARE(s.sender[3], std::string("x"));
    // The size label shows the left and top of the chosen size: size 1 gives 50 and 50.
    QCOMPARE(d.work.sizeLabel(), std::string("Rozmiar 50X50"));
    QCOMPARE(d.work.caption(), std::string("Adresowanie kopert - profil domyślny"));
    QCOMPARE(d.dialogs.errorCount(), 0);
}

void TestEnvelope::printedPositions_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("senderTop");
    QTest::addColumn<QString>("spacing");
    QTest::addColumn<Placed>("expected");
    QTest::addColumn<int>("notices"); // the address moved onto the page, or off it for good
    // block follows the printing rule. Sender line k is at x 5 and y senderY + k × spacing + 1,
    // the form sits at (x, y), and address line k is at x + 5 and y + senderY + k × spacing.
    const auto block = [](int senderY, int spacing, int x, int y) {
        Placed p;
        for (int k = 0; k < 4; ++k)
            p.emplace_back(5, senderY + k * spacing + 1, "N" + std::to_string(k + 1));
        p.emplace_back(x, y, "Pan");
        for (int k = 1; k <= 4; ++k)
            p.emplace_back(x + 5, y + senderY + k * spacing, "O" + std::to_string(k + 1));
        return p;
    };
    // Sender at y 6, 11, 16, 21; "Pan" at (50, 50); address lines at x 55, y 60..75.
    QTest::newRow("defaults, size 1") << 1 << "5" << "5" << block(5, 5, 50, 50) << 0;
    // The sender's top moves the address lines too, not the form of address.
    QTest::newRow("sender 5 lower") << 1 << "10" << "5" << block(10, 5, 50, 50) << 0;
    // Size 3 uses the third left and top defaults, 150 and 150.
    QTest::newRow("size 3, spacing 7") << 3 << "5" << "7" << block(5, 7, 150, 150) << 0;
    // Size 4 at 200 on A4 portrait (207 units wide) would print past the edge:
    // the block moves left until its lines have their 50 units.
    QTest::newRow("defaults, size 4") << 4 << "5" << "5" << block(5, 5, 151, 200) << 1;
    // Text where a number belongs reads as its leading digits; none as 0.
    QTest::newRow("12mm and text") << 4 << "12mm" << "x" << block(12, 0, 151, 200) << 1;
    // Fifty digits stay a position on the page's scale, not an overflow; no
    // place keeps such a block on the page, and the user is told.
    QTest::newRow("fifty digits") << 2 << QString(50, QLatin1Char('9')) << "0"
                                  << block(kLargestPosition, 0, 100, 100) << 1;
}

void TestEnvelope::printedPositions()
{
    QFETCH(int, size);
    QFETCH(QString, senderTop);
    QFETCH(QString, spacing);
    QFETCH(Placed, expected);
    QFETCH(int, notices);
    Desk d;
    d.work.settings.sender = {"N1", "N2", "N3", "N4"};
    d.work.prepare();
    d.work.settings.size = size;
    d.work.settings.senderTop = senderTop.toStdString();
    d.work.settings.spacing = spacing.toStdString();
    d.work.address = {"Pan", {"O2", "O3", "O4", "O5"}};
    const auto log = d.print();
    QCOMPARE(placed(*log), expected);
    QCOMPARE(int(d.dialogs.texts("inform").size()), notices);
    // Every row prints in portrait and ends the print job, and with the logo off no picture is
    // drawn.
    QCOMPARE(log->orientations, std::vector<std::string>{"portrait"});
    QVERIFY(log->ended);
    QVERIFY(log->pictures.empty());
}

void TestEnvelope::logo_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("detached");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<bool>("printed");
    QTest::newRow("ticked") << true << false << false << true;
    QTest::newRow("not ticked") << false << false << false << false;
    QTest::newRow("detached while ticked") << true << true << false << false;
    QTest::newRow("picture deleted since") << true << false << true << false;
}

void TestEnvelope::logo()
{
    QFETCH(bool, ticked);
    QFETCH(bool, detached);
    QFETCH(bool, deleted);
    QFETCH(bool, printed);
    Desk d;
    d.work.prepare();
    // The fake picture is 40 by 21, so with the logo at 3, 10 its far edges fall at 43 and 31.
    const std::string picture = d.picture("logo.jpg", "40x21");
    d.dialogs.files.push_back(picture);
    d.work.attachPicture();
    QVERIFY(d.work.logoEnabled());
    d.work.settings.logo = ticked;
    d.work.settings.logoLeft = "3";
    d.work.settings.logoTop = "10";
    d.work.settings.landscape = true;
    // saveDefaults stores the tick, the logo position and landscape. The deleted row's prepare
    // reloads them, and the tick survives there.
    d.work.saveDefaults();
    if (detached)
        d.work.detachPicture();
    if (deleted) {
        removeFile(picture);
        d.work.prepare();
        // Still ticked, but it cannot be used.
        QVERIFY(d.work.settings.logo);
        QVERIFY(!d.work.logoEnabled());
    }
    const auto log = d.print();
    QCOMPARE(log->orientations, std::vector<std::string>{"landscape"});
    if (!printed) {
        QVERIFY(log->pictures.empty());
        return;
    }
    QCOMPARE(log->pictures.size(), std::size_t(1));
    const auto &p = log->pictures.front();
    // Steps of 2.5 printer pixels: 3 × 2.5 = 7.5 rounds to the even 8, the far
    // edges (43 × 2.5 = 107.5, 31 × 2.5 = 77.5) are cut.
    QVERIFY(p.inPixels);
    // The top edge is 10 × 2.5 = 25 exactly. The right and bottom edges come from position plus
    // picture size: 3 + 40 = 43 and 10 + 21 = 31.
    QCOMPARE((std::array<int, 4>{p.x, p.y, p.x + p.width, p.y + p.height}), (std::array<int, 4>{8, 25, 107, 77}));
    QCOMPARE(p.path, picture);
}

void TestEnvelope::profileRoundTrip()
{
    Desk d;
    d.work.prepare();
    const std::string picture = d.picture("Koperty/znak firmy.jpg");
    d.dialogs.files.push_back(picture);
    d.work.attachPicture();
    EnvelopeSettings &s = d.work.settings;
    // The fourth sender line and the sender's left position fill 80 and 50 characters, the most
    // those fields hold according to the damaged-profile rows.
    s.sender = {"Żółć Sp. z o.o.", "ul. Ćmy 2", "00-950 Łódź", std::string(80, 'n')};
    s.left = {"11", "22", "33", "44444"};
    s.top = {"1", "2", "3", "4"};
    s.spacing = "6";
    s.senderLeft = std::string(50, '7');
    s.senderTop = "9";
    s.logoLeft = "12";
    s.logoTop = "34";
    s.size = 3;
    s.logo = true;
    s.landscape = true;
    d.work.address = {"Pani", {"a", "b", "c", "d"}};
    const EnvelopeSettings saved = s;

    const std::string profile = d.data.path("Koperty/zima.pro");
    d.dialogs.files.push_back(profile);
    d.work.saveProfile();
    // The save dialog asks for .pro files and starts in Koperty.
    QCOMPARE(d.dialogs.fileRequests.back().defaultExtension, std::string("pro"));
    QCOMPARE(d.dialogs.fileRequests.back().filter, std::string("Pliki profilów|*.pro"));
    QCOMPARE(d.dialogs.fileRequests.back().startFolder, d.data.path("Koperty"));
    const std::string bytes = readWholeFile(profile);
    // The 726 bytes are the same size the damaged-profile notices demand of any profile.
    QCOMPARE(bytes.size(), std::size_t(726));
    // The three default records one after the other.
    QCOMPARE(bytes.substr(0, 16), std::string("\x0f\xaf\xf3\xb3\xe6 Sp. z o.o.", 16));
    QCOMPARE(static_cast<unsigned char>(bytes[723]), 3);

    // A second Desk with its own directory and settings shows that everything read comes from the
    // file.
    Desk other;
    other.work.prepare();
    other.work.address = {"Pan", {"w", "x", "y", "z"}};
    other.dialogs.files.push_back(profile);
    other.work.readProfile();
    // Every setting, the picture path included, survives the round trip, and the picture still
    // passes the probe.
    QCOMPARE(other.work.settings, saved);
    QVERIFY(other.work.logoEnabled());
    // The form of address and the lines are not part of a profile.
    QCOMPARE(other.work.address.form, std::string("Pan"));
    QCOMPARE(other.work.address.lines[0], std::string("w"));
    // After reading, the caption names the profile file instead of the default profile.
    QCOMPARE(other.work.caption(), "Adresowanie kopert " + profile);
    QCOMPARE(other.dialogs.texts("inform").size(), std::size_t(0));
}

void TestEnvelope::damagedProfileIsRefused_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("notice");
    QTest::newRow("one byte short") << 725 << -1 << 0 << "Plik nie jest profilem koperty: ma 725 bajtów, a profil ma 726.";
    QTest::newRow("one byte more") << 727 << -1 << 0 << "Plik nie jest profilem koperty: ma 727 bajtów, a profil ma 726.";
    QTest::newRow("empty") << 0 << -1 << 0 << "Plik nie jest profilem koperty: ma 0 bajtów, a profil ma 726.";
    QTest::newRow("sender line longer than its field")
        << 726 << 81 << 81
        << "Plik profilu jest uszkodzony: pole w bajcie 81 podaje długość 81, a mieści najwyżej 80 znaków.";
    QTest::newRow("sender position longer than its field")
        << 726 << 429 << 51
        << "Plik profilu jest uszkodzony: pole w bajcie 429 podaje długość 51, a mieści najwyżej 50 znaków.";
    QTest::newRow("picture path longer than its field")
        << 726 << 480 << 231
        << "Plik profilu jest uszkodzony: pole w bajcie 480 podaje długość 231, a mieści najwyżej 230 znaków.";
    QTest::newRow("logo position longer than its field")
        << 726 << 717 << 6
        << "Plik profilu jest uszkodzony: pole w bajcie 717 podaje długość 6, a mieści najwyżej 5 znaków.";
}

void TestEnvelope::damagedProfileIsRefused()
{
    QFETCH(int, size);
    QFETCH(int, offset);
    QFETCH(int, value);
    QFETCH(QString, notice);
    Desk d;
    d.work.settings.sender = {"N1", "", "", ""};
    d.work.prepare();
    const EnvelopeSettings before = d.work.settings;
    // The bytes start from a valid profile of default settings. Resizing pads with 0x01 or cuts,
    // and one byte can then be overwritten with a length one past its field's capacity.
    std::string bytes = profileBytes(EnvelopeSettings{});
    bytes.resize(std::size_t(size), '\x01');
    if (offset >= 0)
        bytes[std::size_t(offset)] = char(value);
    const std::string path = d.data.path("Koperty/zly.pro");
    writeFileAtomically(path, bytes);
    d.dialogs.files.push_back(path);
    d.work.readProfile();
    // The notice joins the reason and the profile's path with a carriage return, and neither the
    // settings nor the caption change.
    QCOMPARE(d.dialogs.texts("inform"),
             std::vector<std::string>{notice.toStdString() + "\rProfil " + path + " nie został wczytany."});
    QCOMPARE(d.work.settings, before);
    QCOMPARE(d.work.caption(), std::string(kDefaultProfileCaption));
}

void TestEnvelope::pictureThatCannotBeStoredIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("noticeStart");
    QTest::newRow("no picture") << "tekst.jpg" << "zwykły tekst" << "Pliku nie da się wczytać jako obrazka";
    QTest::newRow("not in the code page") << "логотип.jpg" << "picture 5x5" << "Ścieżki obrazka nie da się zapisać";
    // The 240 characters plus ".jpg" exceed the 230 characters the damaged-profile rows give for
    // the picture path field.
    QTest::newRow("too long") << QString(240, QLatin1Char('d')) + ".jpg" << "picture 5x5"
                              << "Ścieżka obrazka jest za długa";
}

void TestEnvelope::pictureThatCannotBeStoredIsRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, content);
    QFETCH(QString, noticeStart);
    Desk d;
    d.work.prepare();
    const std::string kept = d.picture("stary.jpg");
    d.dialogs.files.push_back(kept);
    d.work.attachPicture();
    d.work.settings.logo = true;

    // A name longer than a file system allows in one piece goes into folders.
    std::string path = d.data.path();
    const std::string full = name.toStdString();
    // The name is split into 200-character pieces, and every piece but the last becomes a folder.
    // For the 244-character name, the first 200 characters form a folder and the remaining 44,
    // ending in ".jpg", form the file.
    for (std::size_t i = 0; i < full.size(); i += 200) {
        if (i + 200 < full.size())
            QVERIFY(QDir().mkpath(QString::fromStdString(path = joinPath(path, full.substr(i, 200)))));
        else
            path = joinPath(path, full.substr(i));
    }
    writeFileAtomically(path, content.toStdString());
    d.dialogs.files.push_back(path);
    d.work.attachPicture();
    const auto notices = d.dialogs.texts("inform");
    QCOMPARE(notices.size(), std::size_t(1));
    // Only the start of the notice is compared, so the rest of its text may vary.
    QVERIFY2(notices.front().starts_with(noticeStart.toStdString()), notices.front().c_str());
    // Nothing changed: the picture before is still the one.
    QCOMPARE(d.work.settings.logoPath, kept);
    QVERIFY(d.work.logoEnabled());
}

void TestEnvelope::defaultsAndFormOfAddress()
{
    Desk d;
    d.work.prepare();
    d.work.settings.sender = {"S1", "S2", "S3", "S4"};
    d.work.settings.left[1] = "77";
    d.work.settings.size = 2;
    // The stored defaults now hold sender lines S1 to S4, left[1] of 77 and size 2.
    d.work.saveDefaults();
    // A card's opening brings its own sender lines and keeps the stored positions.
    d.work.settings.sender = {"K1", "K2", "K3", ""};
    d.work.prepare();
    QCOMPARE(d.work.settings.sender[0], std::string("K1"));
    QCOMPARE(d.work.settings.left[1], std::string("77"));
    QCOMPARE(d.work.settings.size, 2);
    // Size 2 pairs left[1], 77, with top[1], 100.
    QCOMPARE(d.work.sizeLabel(), std::string("Rozmiar 77X100"));

    // "Czytaj ustalenia domyślne" takes the stored sender lines too, after Yes only.
    d.dialogs.answers = {false, true};
    d.work.readDefaults();
    QCOMPARE(d.work.settings.sender[0], std::string("K1"));
    d.work.readDefaults();
    QCOMPARE(d.work.settings.sender, (std::array<std::string, 4>{"S1", "S2", "S3", "S4"}));
    QCOMPARE(d.dialogs.texts("ask"), (std::vector<std::string>{"Wczytać ustawienia domyślne ?", "Wczytać ustawienia domyślne ?"}));

    // A size byte that is no size gives size 1.
    writeFileAtomically(d.data.path("Admini/dane_kop_ori_1.dat"), std::string("\x07\x01\x01", 3));
    // Only the invalid size falls back to 1; landscape is still read as set.
    d.work.prepare();
    QCOMPARE(d.work.settings.size, 1);
    QVERIFY(d.work.settings.landscape);

    // "Koniec": No keeps the window and the file; Yes stores the form cut to 20.
    d.work.address.form = "Szanowny Pan Profesor Doktor";
    d.dialogs.answers = {false, true};
    // finish returns whether the window may close, and after No nothing is written to the form
    // file.
    QVERIFY(!d.work.finish());
    QCOMPARE(readAddressForm(d.data.path()), std::string());
    QVERIFY(d.work.finish());
    // Only 20 characters of the form are stored, which cuts "Profesor" to "Profeso".
    QCOMPARE(readAddressForm(d.data.path()), std::string("Szanowny Pan Profeso"));
    d.work.address.form.clear();
    d.work.prepare();
    // prepare reloads the stored form into the address.
    QCOMPARE(d.work.address.form, std::string("Szanowny Pan Profeso"));
}

QTEST_MAIN(TestEnvelope)
#include "tst_envelope.moc"
