#pragma once

#include "common/dialogs.h"
#include "common/text_window_logic.h"
#include "contacts/cash_document.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace office {

namespace contact {

// What the card hands the cash document window when "Kp" or "Kw" is pressed.
struct CashOpening {
    CashKind kind = CashKind::Receipt;
    bool boss = false;
    std::array<std::string, 4> issuer; // company data lines 1–4
    std::array<std::string, 4> party;  // nazwa1, miejscowosc, adres, wojewodztwo of the card
};

// The cash document window Tkp_f without its widgets: the document as the
// window shows it and what its buttons do with files and the printer. File
// errors are reported through the dialogs; the window goes on.
class CashDesk {
public:
    // dataDirectory: where DOKUMENTY is; fontDirectory: the folder holding FONT
    // (empty: the process's current directory).
    CashDesk(Dialogs &dialogs, CurrentFonts &fonts, std::string dataDirectory, std::string fontDirectory = {});

    // The opening from the card: kind, role, both sides, the number and
    // extension of the kind's numbering file (created when missing) and today's
    // date. The grid and the cash keep what the last use left. False when the
    // numbering file could not be read (reported).
    bool open(const CashOpening &opening, const std::string &today);

    CashKind kind() const { return kind_; }
    const CashKindTexts &texts() const { return cashTexts(kind_); }
    bool boss() const { return boss_; }

    // The texts of the window, moved in and out by the widgets.
    std::array<std::string, 4> issuer;
    std::array<std::string, 4> party;
    std::string number;    // numerkp
    std::string extension; // rozszerzeniekp
    std::string date;      // data
    CashGrid grid;         // tabela
    std::string cash;      // gotowka
    bool colour = false;   // "Kolor" chosen

    // "Razem" and "Reszta" as the timer shows them.
    std::string totalText() const;
    std::optional<std::string> changeText() const;

    // "Zapisz parametry": boss only; the typed number (1 … 2 147 483 647) and
    // the extension stored in the numbering file.
    bool saveParameters();

    // "Drukuj dokument": the amounts aligned and checked, the print dialog, the
    // next number taken from the numbering file and the document printed twice
    // on one page. False when nothing was printed.
    bool print();

    // "Zapisz dokument" / "Czytaj dokument": the grid to and from a .kpw file.
    bool saveDocument();
    bool readDocument();
    // "Wyczyść dokument".
    void clearDocument() { grid = {}; }

    // "Wstaw treść": the lines of the kind's text library; nothing when the
    // library file does not exist (or could not be read, reported).
    std::optional<std::vector<std::string>> library();
    // "Edytor treści": the text window on the library, saved when it closes.
    TextWindowRequest libraryEditor() const;

    const std::string &dataDirectory() const { return dataDirectory_; }

private:
    FileDialogRequest documentDialog(const std::string &title) const;
    std::string numberingFile() const { return numberingPath(dataDirectory_, kind_); }

    Dialogs &dialogs_;
    CurrentFonts &fonts_;
    std::string dataDirectory_;
    std::string fontDirectory_;
    CashKind kind_ = CashKind::Receipt;
    bool boss_ = false;
};

// The notices of the window.
constexpr const char *kCashNumberAtEndNotice =
    "Numer dokumentu w pliku numeracji jest spoza zakresu od 1 do 2147483646, więc nie można nadać następnego.\r"
    "Wpisz właściwy numer i naciśnij Zapisz parametry.";

} // namespace contact
} // namespace office
