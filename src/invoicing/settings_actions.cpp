/*
 * Runs the document-settings items of the menu through the session. Each item checks the boss
 * right where required, reads the current value from the data directory inside session_.guarded
 * and shows it in the input dialog. Only when an answer comes back does it write, through
 * changeDocumentSettings or the payment-form file. changeNumbering and changeText are the shared
 * paths: the number and extension items differ only by a flag, and the place and signature items
 * only by the getter/setter pair they pass. chooseType and setDefaultPaymentForm also copy what
 * was stored into the shared InvoicingSettings.
 */
#include "invoicing/settings_actions.h"

#include "invoicing/document_types.h"
#include "common/dialogs.h"

namespace office::invoice {

// Returns true for the boss; anyone else gets the refusal dialog and false, so callers only have
// to return.
bool SettingsActions::allowed()
{
    if (session_.boss())
        return true;
    session_.dialogs().denyToOrdinaryUser();
    return false;
}

std::string SettingsActions::directory() const
{
    return session_.dataDirectory().path;
}

void SettingsActions::changeNumbering(const char *title, const char *prompt, bool extension)
{
    if (!allowed())
        return;
    session_.guarded([&] {
        // The type is read from the file on every call, so the counter changed is that of the type
        // stored now, not of an earlier choice.
        const int type = readDocumentType(directory());
        const DocumentSettings shown = readDocumentSettings(directory());
        const auto answer =
            session_.dialogs().input(title, prompt, extension ? shown.extension(type) : shown.number(type));
        // A price offer has no counter: its answer changes nothing.
        if (!answer || !isNumbered(type))
            return;
        changeDocumentSettings(directory(), [&](DocumentSettings &s) {
            if (extension)
                s.setExtension(type, *answer);
            else
                s.setNumber(type, *answer);
        });
    });
}

void SettingsActions::setNumber()
{
    changeNumbering("Ustalenie numeratora", "Podaj numer", false);
}

void SettingsActions::setExtension()
{
    changeNumbering("Ustalenie rozszerzenia numeratora", "Podaj rozszerzenie", true);
}

// get picks the text shown in the dialog and set the one written back; setPlace passes
// place/setPlace, and setSignature passes signature/setSignature.
void SettingsActions::changeText(const char *title, const char *prompt, std::string (DocumentSettings::*get)() const,
                                 void (DocumentSettings::*set)(const std::string &))
{
    session_.guarded([&] {
        const DocumentSettings shown = readDocumentSettings(directory());
        const auto answer = session_.dialogs().input(title, prompt, (shown.*get)());
        if (answer)
            changeDocumentSettings(directory(), [&](DocumentSettings &s) { (s.*set)(*answer); });
    });
}

void SettingsActions::setPlace()
{
    if (allowed())
        changeText("Miejscowość", "Podaj nazwę", &DocumentSettings::place, &DocumentSettings::setPlace);
}

void SettingsActions::setSignature()
{
    changeText("Podpis wystawcy dokumentów", "Podaj nazwę", &DocumentSettings::signature,
               &DocumentSettings::setSignature);
}

void SettingsActions::setDefaultPaymentForm()
{
    if (!allowed())
        return;
    session_.guarded([&] {
        const auto answer = session_.dialogs().input("Ustalenie formy płatności", "Podaj formę płatności",
                                                     readDefaultPaymentForm(directory()));
        if (answer)
            settings_.defaultPaymentForm = writeDefaultPaymentForm(directory(), *answer);
    });
}

bool SettingsActions::mayEditPaymentForms()
{
    return allowed();
}

int SettingsActions::chooseType(int type)
{
    // Stays 0 when the write or the read-back throws inside guarded, which is how the caller
    // learns that the choice failed.
    int read = 0;
    session_.guarded([&] {
        writeDocumentType(directory(), type);
        read = readDocumentType(directory());
        settings_.documentType = read;
    });
    return read;
}

} // namespace office::invoice
