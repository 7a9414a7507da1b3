/*
 * Drives the helper buttons and menu actions around the contact card in a running window. They
 * fill the date, copy the seat address and pick a voivodeship from a panel. They also run the
 * envelope window with its sizes, picture, profiles, printing, help and closing, and start mail
 * and companion programs through a RecordingLauncher. Finally they print or save the record and
 * switch the contract icon. Each test builds a fresh data directory in a QTemporaryDir and a
 * Running over it. File names, print answers and question answers are queued in its
 * ScriptedDialogs and consumed in order as dialogs come up.
 */
#include "common/company.h"
#include "common/files.h"
#include "common/recording_canvas.h"
#include "contacts/ui/card_aids.h"
#include "contacts/ui/envelope_window.h"
#include "contacts/ui/voivodeship_panel.h"
#include "platform/launcher.h"
#include "support/contact_window.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

using namespace office;
using namespace office::contact;
using office::testing::makeDataDirectory;
using office::testing::Running;

namespace {

// Finds a push button on the card by object name. The result is null when no button has that name.
QPushButton *aid(Running &p, const char *name)
{
    return p.card()->findChild<QPushButton *>(QString::fromLatin1(name));
}

// QVERIFY2 returns only from this helper. A missing action is logged as a failure, and the calling
// test keeps running.
void trigger(Running &p, const char *name)
{
    auto *action = p.window.findChild<QAction *>(QString::fromLatin1(name));
    QVERIFY2(action, name);
    action->trigger();
}

// Fills the card and saves it as a new firm.
void saveFirm(Running &p, std::initializer_list<std::pair<Field, QString>> texts)
{
    // The add button starts a new record first. The Yes answer is queued before saving, because
    // saving asks a question.
    QTest::mouseClick(p.card()->addButton(), Qt::LeftButton);
    for (const auto &[field, text] : texts)
        p.edit(field)->setText(text);
    p.dialogs.answers.push_back(true);
    QTest::mouseClick(p.card()->saveButton(), Qt::LeftButton);
}

} // namespace

class TestCardAids : public QObject {
    Q_OBJECT
private slots:
    void todayAndSeatCopy();
    void voivodeshipList_data();
    void voivodeshipList();
    void envelopeFromEachSection_data();
    void envelopeFromEachSection();
    void envelopeWindowAtWork();
    void mailButtons();
    void companionsFromTheMenu_data();
    void companionsFromTheMenu();
    void recordPrintoutTakesUnsavedEdits();
    void contractIconFollowsTheSave();
};

void TestCardAids::todayAndSeatCopy()
{
    QTemporaryDir tmp;
    Running p(makeDataDirectory(tmp), Program::Clients);
    // Button1 writes the session's date, not the clock's, into the date field.
    QTest::mouseClick(aid(p, "Button1"), Qt::LeftButton);
    QCOMPARE(p.edit(data)->text(), QString::fromStdString(p.session.today()));

    p.edit(miejscowosc)->setText(QStringLiteral("Łódź"));
    p.edit(adres)->setText(QStringLiteral("ul. Piotrkowska 1"));
    p.edit(wojewodztwo)->setText(QStringLiteral("łódzkie"));
    p.edit(telefon)->setText(QStringLiteral("42 000"));
    // SpeedButton4 copies the town, address and voivodeship of the seat into the correspondence
    // fields.
    QTest::mouseClick(aid(p, "SpeedButton4"), Qt::LeftButton);
    QCOMPARE(p.edit(miejscowosck)->text(), QStringLiteral("Łódź"));
    QCOMPARE(p.edit(adresk)->text(), QStringLiteral("ul. Piotrkowska 1"));
    QCOMPARE(p.edit(wojewodztwok)->text(), QStringLiteral("łódzkie"));
    // An empty seat empties the correspondence address.
    for (const Field *f : {&miejscowosc, &adres, &wojewodztwo})
        p.edit(*f)->clear();
    QTest::mouseClick(aid(p, "SpeedButton4"), Qt::LeftButton);
    for (const Field *f : {&miejscowosck, &adresk, &wojewodztwok})
        QVERIFY(p.edit(*f)->text().isEmpty());
    // Nothing is written until the card is saved.
    QCOMPARE(p.records()[0].text(miejscowosc.offset, miejscowosc.capacity), std::string());
}

void TestCardAids::voivodeshipList_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("filled");
    QTest::newRow("seat") << "Button2" << "wojewodztwo";
    QTest::newRow("correspondence") << "Button3" << "wojewodztwok";
    QTest::newRow("contact person") << "Button4" << "wojewodztwoo";
}

void TestCardAids::voivodeshipList()
{
    QFETCH(QString, button);
    QFETCH(QString, filled);
    QTemporaryDir tmp;
    Running p(makeDataDirectory(tmp), Program::Producers);
    // The panel belongs to the window's aids, so the same panel serves all three buttons.
    VoivodeshipPanel *panel = p.window.aids()->voivodeshipPanel();
    // Opened from another edit first: the last one asking is the one filled.
    QTest::mouseClick(aid(p, button == "Button2" ? "Button3" : "Button2"), Qt::LeftButton);
    QTest::mouseClick(aid(p, button.toLatin1().constData()), Qt::LeftButton);
    QVERIFY(panel->isVisible());
    QStringList shown;
    for (int i = 0; i < panel->list()->count(); ++i)
        shown << panel->list()->item(i)->text();
    // Sixteen names in Polish order, with ł after l and ś after s.
    QCOMPARE(shown, (QStringList{"dolnośląskie", "kujawsko-pomorskie", "lubelskie", "lubuskie", "łódzkie",
                                 "małopolskie", "mazowieckie", "opolskie", "podkarpackie", "podlaskie", "pomorskie",
                                 "śląskie", "świętokrzyskie", "warmińsko-mazurskie", "wielkopolskie",
                                 "zachodniopomorskie"}));
    // The card stays usable, the list side does not.
    QVERIFY(p.edit(nazwa1)->isEnabled());
    // While the panel is open the card can still be edited, but the list cannot be used.
    QVERIFY(!p.window.list()->isEnabled());

    // "Zaniechaj wyboru" changes nothing.
    QTest::mouseClick(panel->cancelButton(), Qt::LeftButton);
    QVERIFY(!panel->isVisible());
    QVERIFY(p.window.list()->isEnabled());

    QTest::mouseClick(aid(p, button.toLatin1().constData()), Qt::LeftButton);
    QListWidget *list = panel->list();
    QListWidgetItem *item = list->findItems(QStringLiteral("świętokrzyskie"), Qt::MatchExactly).front();
    list->setCurrentItem(item);
    const QPoint at = list->visualItemRect(item).center();
    // A single click only selects, and the panel stays open. A double click takes the name and
    // closes the panel.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QVERIFY(panel->isVisible());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QVERIFY(!panel->isVisible());
    // Only the edit tied to the last button receives the name; the other two stay empty.
    for (const Field *f : {&wojewodztwo, &wojewodztwok, &wojewodztwoo})
        QCOMPARE(p.edit(*f)->text(), f->name == filled ? QStringLiteral("świętokrzyskie") : QString());
}

void TestCardAids::envelopeFromEachSection_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("seat") << "SpeedButton3" << QStringList{"Nazwa 1", "Nazwa 2", "Adres", "Miasto"};
    QTest::newRow("correspondence") << "SpeedButton5" << QStringList{"Nazwa 1", "Nazwa 2", "Adres k", "Miasto k"};
    // The contact person section has three lines, so the fourth envelope line stays empty.
    QTest::newRow("contact person") << "SpeedButton7" << QStringList{"Osoba", "Adres o", "Miasto o", ""};
}

void TestCardAids::envelopeFromEachSection()
{
    QFETCH(QString, button);
    QFETCH(QStringList, lines);
    QTemporaryDir tmp;
    const QString dir = makeDataDirectory(tmp);
    Running p(dir, Program::Clients);
    // The company data is written after the window exists and is still shown, so the sender is
    // read when the envelope opens.
    writeCompanyData(dir.toStdString(), {{"Biuro Sp. z o.o.", "ul. Cicha 2", "00-001 Warszawa", "NIP 1", "", ""}});
    const std::pair<Field, const char *> texts[] = {
        {nazwa1, "Nazwa 1"}, {nazwa2, "Nazwa 2"}, {adres, "Adres"}, {miejscowosc, "Miasto"},
        {adresk, "Adres k"}, {miejscowosck, "Miasto k"}, {personaliao, "Osoba"}, {adreso, "Adres o"},
        {miejscowosco, "Miasto o"}};
    // Unsaved edits go to the envelope as they stand.
    for (const auto &[field, text] : texts)
        p.edit(field)->setText(QString::fromUtf8(text));
    QTest::mouseClick(aid(p, button.toLatin1().constData()), Qt::LeftButton);
    EnvelopeWindow *envelope = p.window.aids()->envelopeWindow();
    QVERIFY(envelope && envelope->isVisible());
    // The recipient's four lines go into edits o2 to o5.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(envelope->edit(QStringLiteral("o%1").arg(i + 2).toLatin1().constData())->text(), lines[i]);
    QCOMPARE(envelope->edit("n1")->text(), QStringLiteral("Biuro Sp. z o.o."));
    QCOMPARE(envelope->edit("n3")->text(), QStringLiteral("00-001 Warszawa"));
    QVERIFY(envelope->edit("n4")->text().isEmpty());
    // With no profile chosen the window is titled with the default profile, size 50X50, with size
    // button 1 checked.
    QCOMPARE(envelope->windowTitle(), QStringLiteral("Adresowanie kopert - profil domyślny"));
    QCOMPARE(envelope->sizeLabel()->text(), QStringLiteral("Rozmiar 50X50"));
    QVERIFY(envelope->sizeButton(1)->isChecked());
}

void TestCardAids::envelopeWindowAtWork()
{
    QTemporaryDir tmp;
    const QString dir = makeDataDirectory(tmp);
    QDir(dir).mkdir(QStringLiteral("Koperty"));
    Running p(dir, Program::Producers);
    // File dialogs never move the folder the program resolves its files against.
    const QString workingFolder = QDir::currentPath();
    QTest::mouseClick(aid(p, "SpeedButton3"), Qt::LeftButton);
    EnvelopeWindow *w = p.window.aids()->envelopeWindow();
    // A size chosen shows its position.
    QTest::mouseClick(w->sizeButton(3), Qt::LeftButton);
    QCOMPARE(w->sizeLabel()->text(), QStringLiteral("Rozmiar 150X150"));
    // Editing l3 changes the first number of the size. "Pan" is printed later at x 120, y 150.
    w->edit("l3")->setText(QStringLiteral("120"));
    QCOMPARE(w->sizeLabel()->text(), QStringLiteral("Rozmiar 120X150"));

    // A real picture: attached, previewed, ticked; detached: the box goes grey.
    const QString picture = dir + QStringLiteral("/OBRAZKI/logo.jpg");
    QImage image(30, 12, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QVERIFY(image.save(picture, "JPG"));
    // The logo box stays disabled until a picture is attached.
    QVERIFY(!w->logoBox()->isEnabled());
    // The queued path is the file dialog's answer, so the picture is attached without user input.
    p.dialogs.files.push_back(picture.toStdString());
    QTest::mouseClick(w->button(QStringLiteral("Dołącz obrazek")), Qt::LeftButton);
    QVERIFY(w->logoBox()->isEnabled());
    QVERIFY(!w->preview()->pixmap().isNull());
    QCOMPARE(w->edit("nazwa")->text(), picture);
    w->logoBox()->setChecked(true);
    w->landscapeBox()->setChecked(true);
    w->edit("o1")->setText(QStringLiteral("Pan"));

    // The profile holds the window; reading it back restores it under its name.
    const std::string profile = p.file("Koperty/lato.pro");
    p.dialogs.files.push_back(profile);
    QTest::mouseClick(w->button(QStringLiteral("Zapisz profil")), Qt::LeftButton);
    // A saved profile always takes 726 bytes, whatever is in the window.
    QCOMPARE(fileSize(profile), std::size_t(726));
    // Detaching the picture and unchecking landscape change the window first. Reading the profile
    // back must then restore both.
    QTest::mouseClick(w->button(QStringLiteral("Odłącz obrazek")), Qt::LeftButton);
    QVERIFY(!w->logoBox()->isEnabled());
    QVERIFY(w->preview()->pixmap().isNull());
    w->landscapeBox()->setChecked(false);
    p.dialogs.files.push_back(profile);
    QTest::mouseClick(w->button(QStringLiteral("Czytaj profil")), Qt::LeftButton);
    QCOMPARE(w->windowTitle(), QStringLiteral("Adresowanie kopert ") + QString::fromStdString(profile));
    QVERIFY(w->sizeButton(3)->isChecked());
    QCOMPARE(w->edit("l3")->text(), QStringLiteral("120"));
    QVERIFY(w->logoBox()->isChecked() && w->logoBox()->isEnabled());
    QVERIFY(w->landscapeBox()->isChecked());

    p.dialogs.prints.push_back(true);
    QTest::mouseClick(w->button(QStringLiteral("Drukuj kopertę")), Qt::LeftButton);
    const auto &log = *p.dialogs.printouts.back();
    QCOMPARE(log.orientations, std::vector<std::string>{"landscape"});
    QCOMPARE(log.pictures.size(), std::size_t(1));
    // "Pan", the form of address in o1, is the fifth printed text, placed at the chosen size.
    QCOMPARE(log.texts[4].text, std::string("Pan"));
    QCOMPARE(std::pair(log.texts[4].x, log.texts[4].y), std::pair(120, 150));

    // "Pomoc" lays its text over the window until "Powrót".
    QTest::mouseClick(w->button(QStringLiteral("Pomoc")), Qt::LeftButton);
    QVERIFY(w->helpPanel()->isVisible());
    QTest::mouseClick(w->button(QStringLiteral("Powrót")), Qt::LeftButton);
    QVERIFY(!w->helpPanel()->isVisible());

    // "Koniec", Yes: the form of address stays for the next opening.
    p.dialogs.answers.push_back(true);
    QTest::mouseClick(w->button(QStringLiteral("Koniec")), Qt::LeftButton);
    QVERIFY(!w->isVisible());
    QCOMPARE(readAddressForm(dir.toStdString()), std::string("Pan"));

    // The title bar's close button asks the same: No keeps the window open,
    // Yes stores the form and closes it.
    QTest::mouseClick(aid(p, "SpeedButton3"), Qt::LeftButton);
    QVERIFY(w->isVisible());
    w->edit("o1")->setText(QStringLiteral("Pani"));
    // No leaves the window open and the stored form unchanged, so "Pani" is not written.
    p.dialogs.answers.push_back(false);
    w->close();
    QVERIFY(w->isVisible());
    QCOMPARE(readAddressForm(dir.toStdString()), std::string("Pan"));
    p.dialogs.answers.push_back(true);
    w->close();
    QVERIFY(!w->isVisible());
    QCOMPARE(readAddressForm(dir.toStdString()), std::string("Pani"));
    QCOMPARE(p.dialogs.texts("ask").back(), std::string("Koniec pracy ?"));
    // No error dialog appeared during the whole test.
    QCOMPARE(p.dialogs.errorCount(), 0);
    QCOMPARE(QDir::currentPath(), workingFolder);
}

void TestCardAids::mailButtons()
{
    QTemporaryDir tmp;
    Running p(makeDataDirectory(tmp), Program::Clients);
    RecordingLauncher launcher;
    p.window.setLauncher(launcher);
    // With the mail field empty, the button starts nothing and says nothing.
    QTest::mouseClick(aid(p, "SpeedButton2"), Qt::LeftButton);
    QVERIFY(launcher.started.empty());
    p.edit(mail)->setText(QStringLiteral("biuro @firma.pl"));
    p.edit(mailo)->setText(QStringLiteral("-jan@firma.pl"));
    QTest::mouseClick(aid(p, "SpeedButton2"), Qt::LeftButton);
    QTest::mouseClick(aid(p, "SpeedButton6"), Qt::LeftButton);
    QCOMPARE(launcher.started.size(), std::size_t(2));
    QCOMPARE(launcher.started[0].program, std::string("mailer.exe"));
    // Each address goes to the mailer as one argument, exactly as typed, even with a space or a
    // leading hyphen.
    QCOMPARE(launcher.started[0].arguments, std::vector<std::string>{"biuro @firma.pl"});
    QCOMPARE(launcher.started[1].arguments, std::vector<std::string>{"-jan@firma.pl"});
    QVERIFY(p.dialogs.texts("inform").empty());
    // When the launcher reports the program as missing, a notice names it.
    launcher.found = false;
    QTest::mouseClick(aid(p, "SpeedButton2"), Qt::LeftButton);
    QCOMPARE(p.dialogs.texts("inform"), std::vector<std::string>{missingProgramNotice("mailer.exe")});
}

void TestCardAids::companionsFromTheMenu_data()
{
    QTest::addColumn<bool>("producers");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("producers") << true << ".dos";
    QTest::newRow("clients") << false << ".kli";
}

void TestCardAids::companionsFromTheMenu()
{
    QFETCH(bool, producers);
    QFETCH(QString, suffix);
    // The suffix tells the companions which program the record comes from: .dos for producers,
    // .kli for clients.
    const std::string s = suffix.toStdString();
    QTemporaryDir tmp;
    Running p(makeDataDirectory(tmp), producers ? Program::Producers : Program::Clients);
    RecordingLauncher launcher;
    p.window.setLauncher(launcher);
    saveFirm(p, {{nazwa1, QStringLiteral("\"Pod Lipą\" s.c.")},
                 {nazwa2, QString()},
                 {miejscowosc, QStringLiteral("Kraków")},
                 {adres, QStringLiteral("ul. Wąska 1")}});
    // The new firm is saved with identifier 2, which every companion argument below starts with.
    QCOMPARE(p.edit(id)->text(), QStringLiteral("2"));
    // The card's edits are not what the companions get: the stored record is.
    p.edit(nazwa1)->setText(QStringLiteral("niezapisana"));
    trigger(p, "Komentarze");
    trigger(p, "Rejestr_dokumentow");
    trigger(p, "Rejestr_zadan");
    trigger(p, "Czytnik_zadan");
    QCOMPARE(launcher.started.size(), std::size_t(4));
    QCOMPARE(launcher.started[0].program, std::string("notebook.exe"));
    // The caption joins the stored names with a trailing space. The unsaved "niezapisana" does not
    // appear.
    QCOMPARE(launcher.started[0].arguments, (std::vector<std::string>{"2" + s, "Komentarze dla: \"Pod Lipą\" s.c. "}));
    QCOMPARE(launcher.started[1].program, std::string("docbook.exe"));
    QCOMPARE(launcher.started[1].arguments,
             (std::vector<std::string>{"2" + s, "Rejestr dokumentów dla: \"Pod Lipą\" s.c. "}));
    QCOMPARE(launcher.started[2].program, std::string("taskbook.exe"));
    // The task register gets the first name and the empty second name. It also gets the town and
    // address joined by a space.
    QCOMPARE(launcher.started[2].arguments,
             (std::vector<std::string>{"2" + s, "\"Pod Lipą\" s.c. ", "", "Kraków ul. Wąska 1"}));
    // The task reader gets no firm, only "*" followed by the suffix.
    QCOMPARE(launcher.started[3].arguments, std::vector<std::string>{"*" + s});

    // "Wstaw wpis" puts another firm into the buffer under this card's identifier.
    trigger(p, "Zapamietaj");
    p.clickLine(0);
    trigger(p, "Wstaw");
    // After "Wstaw" the card has no record to pass, and on a new unsaved record there is none
    // either. Both calls only inform, so the launch count stays at four.
    trigger(p, "Komentarze");
    // While a new record is entered.
    QTest::mouseClick(p.card()->addButton(), Qt::LeftButton);
    trigger(p, "Rejestr_zadan");
    QCOMPARE(launcher.started.size(), std::size_t(4));
    QCOMPARE(p.dialogs.texts("inform"), (std::vector<std::string>{kCompanionNoRecordNotice, kCompanionNewRecordNotice}));

    // A companion that is not installed is named.
    QTest::mouseClick(p.card()->addButton(), Qt::LeftButton); // "Zaniechaj"
    launcher.found = false;
    trigger(p, "Komentarze");
    QCOMPARE(p.dialogs.texts("inform").back(), missingProgramNotice("notebook.exe"));
}

void TestCardAids::recordPrintoutTakesUnsavedEdits()
{
    QTemporaryDir tmp;
    Running p(makeDataDirectory(tmp), Program::Clients);
    p.edit(nazwa1)->setText(QStringLiteral("Zmieniona nazwa"));
    // The path is queued as the save dialog's answer.
    const std::string path = p.file("rekord.txt");
    p.dialogs.files.push_back(path);
    trigger(p, "Do_pliku");
    QCOMPARE(p.dialogs.fileRequests.back().defaultExtension, std::string("txt"));
    QCOMPARE(p.dialogs.fileRequests.back().filter, std::string("Pliki tekstowe|*.txt"));
    // The text starts with the unsaved name and uses CRLF line ends. The sections follow after two
    // blank lines.
    QVERIFY(readWholeFile(path).starts_with("Zmieniona nazwa\r\n\r\n\r\n1.Adres siedziby\r\n"));

    p.dialogs.prints.push_back(true);
    trigger(p, "Na_drukarce");
    QCOMPARE(p.dialogs.printouts.back()->texts.front().text, std::string("Zmieniona nazwa"));
    // Cancelled dialogs do nothing.
    trigger(p, "Do_pliku");
    trigger(p, "Na_drukarce");
    QCOMPARE(p.dialogs.printouts.size(), std::size_t(1));
    QCOMPARE(p.dialogs.errorCount(), 0);
}

void TestCardAids::contractIconFollowsTheSave()
{
    QTemporaryDir tmp;
    Running p(makeDataDirectory(tmp), Program::Clients);
    // The icon follows the stored record, not the box. Checking the box changes nothing until the
    // save, answered Yes, switches pr1.ico to pr0.ico.
    QCOMPARE(p.card()->pictureFile(), std::string("pr1.ico"));
    p.card()->contractBox()->setChecked(true);
    QCOMPARE(p.card()->pictureFile(), std::string("pr1.ico"));
    p.dialogs.answers.push_back(true);
    QTest::mouseClick(p.card()->saveButton(), Qt::LeftButton);
    QCOMPARE(p.card()->pictureFile(), std::string("pr0.ico"));
    QVERIFY(p.card()->contractBox()->isChecked());
}

// QTEST_MAIN creates the application object that the window and its dialogs need.
QTEST_MAIN(TestCardAids)
#include "tst_card_aids.moc"
