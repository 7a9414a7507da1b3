#pragma once

#include "invoicing/document_settings.h"
#include "invoicing/invoicing_settings.h"

namespace office::invoice {

// The document settings items of the menu "&Edycja", without widgets. Each
// reads the settings, asks with the input dialog and, on OK, changes only its
// own field: the file is read again under its lock and written back in place,
// so a counter another workstation advanced meanwhile is kept. Cancel writes
// nothing. The boss-only items tell an ordinary user so and do nothing else.
class SettingsActions {
public:
    SettingsActions(MainSession &session, InvoicingSettings &settings) : session_(session), settings_(settings) {}

    // "Ustalenie numeratora" (boss): the next number of the current type setting.
    void setNumber();
    // "Ustalenie rozszerzenia numeratora" (boss): its extension.
    void setExtension();
    // "Domyślna forma płatności" (boss): platnosc.dat, and the running program's default.
    void setDefaultPaymentForm();
    // "Edytor form płatności" (boss): true when the editor may be opened.
    bool mayEditPaymentForms();
    // "Miejscowość" (boss): the place of issue of new documents.
    void setPlace();
    // "Podpis wystawcy dokumentów" (anyone): the issuer's signature of new documents.
    void setSignature();
    // "Powrót" of the type panel: the type written to dokument.dat and read back;
    // 0 when that failed (reported).
    int chooseType(int type);

private:
    bool allowed();
    std::string directory() const;
    void changeNumbering(const char *title, const char *prompt, bool extension);
    void changeText(const char *title, const char *prompt, std::string (DocumentSettings::*get)() const,
                    void (DocumentSettings::*set)(const std::string &));

    MainSession &session_;
    InvoicingSettings &settings_;
};

} // namespace office::invoice
