/*
 * Turns a contact card's texts into six headed sections and sends them either to a print canvas or
 * into a text file. recordSections is the single source of headings and lines, so the printout and
 * the file list the same values in the same order. Both outputs read the card exactly as given.
 * Labels such as "Tel" or "NIP" are added even when the field is empty, which gives lines like
 * "Tel " with nothing after them.
 */
#include "contacts/record_printout.h"

#include "common/codepage.h"
#include "common/printout.h"

namespace office::contact {

std::vector<RecordSection> recordSections(const ContactCard &card)
{
    const auto t = [&card](const Field &field) { return card.text(field); };
    return {
        {"1.Adres siedziby",
         {t(miejscowosc), t(adres), t(wojewodztwo), "Tel " + t(telefon), "E-mail " + t(mail)}},
        {"2.Adres do korespondecji", {t(miejscowosck), t(adresk), t(wojewodztwok)}},
        {"3.Osoba odpowiedzialna za kontakt",
         {t(personaliao), t(miejscowosco), t(adreso), t(wojewodztwoo), "Tel " + t(telefono), "E-mail " + t(mailo)}},
        {"4.Bank i konto", {t(bank), t(konto)}},
        {"5.Dokumenty", {"NIP " + t(nip), "PESEL " + t(pesel), "REGON " + t(regon)}},
        {"6.Położenie w bazie", {"Data rejestracji " + t(data), "Kod " + t(numer), "ID " + t(id)}},
    };
}

void printRecord(PrintCanvas &canvas, CurrentFonts &fonts, const std::string &fontPath, const ContactCard &card,
                 Dialogs *notices)
{
    canvas.setPortrait();
    startPrintout(canvas, fonts, fontPath, notices);
    canvas.setPrintFont(fonts.printFace, fonts.printSize);
    canvas.setBold(true);
    canvas.printText(5, 10, card.text(nazwa1));
    canvas.printText(5, 20, card.text(nazwa2));
    // The y position is raised by 5 before each value, so the first value sits 5 below its
    // heading, and raised by 10 after a section. For example, section 1 has its heading at 45 and
    // its five values at 50 to 70, so section 2's heading lands at 80.
    int y = 45;
    for (const auto &section : recordSections(card)) {
        canvas.setBold(true);
        canvas.printText(5, y, section.heading);
        canvas.setBold(false);
        for (const auto &value : section.values)
            canvas.printText(5, y += 5, value);
        y += 10;
    }
    canvas.endJob();
}

std::string recordTextFile(const ContactCard &card)
{
    std::string text;
    // Each line is converted to Windows-1250 on its own and ended by CR LF, so an empty line()
    // call writes a bare CR LF.
    const auto line = [&text](const std::string &utf8) { text += utf8ToCp1250(utf8) + "\r\n"; };
    line(card.text(nazwa1));
    line(card.text(nazwa2));
    line("");
    const auto sections = recordSections(card);
    for (std::size_t i = 0; i < sections.size(); ++i) {
        // The blank line goes before every section except the first, so the file ends on the last
        // value of section 6 rather than on an empty line.
        if (i > 0)
            line("");
        line(sections[i].heading);
        for (const auto &value : sections[i].values)
            line(value);
    }
    return text;
}

} // namespace office::contact
