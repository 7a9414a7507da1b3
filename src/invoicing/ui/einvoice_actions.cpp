/*
 * Adds the e-invoice (KSeF) items to a menu and carries each one out through the main window's
 * session. The document register, the company data and the KSeF register are read inside
 * session.guarded, the user is asked or told through the session's dialogs, and writing happens
 * only after confirmation. Card export and the list exports go through KsefRegister, so a file
 * that is already kept is reused. UPO import, typed KSeF numbers and the QR environment setting
 * each change the KSeF register or its setting. maySave runs before a save of the opened document
 * and setAsideAfterSave after it; they share the identifier kept in openedIdentifier_.
 */
#include "invoicing/ui/einvoice_actions.h"

#include "common/data_files.h"
#include "common/dialogs.h"
#include "common/files.h"
#include "invoicing/document_types.h"
#include "invoicing/einvoice_export.h"
#include "invoicing/ksef_register.h"
#include "invoicing/upo.h"
#include "invoicing/ui/invoice_form.h"
#include "platform/main_frame.h"

#include <QAction>
#include <QMenu>

namespace office {

using namespace invoice;

namespace {

constexpr const char *kCardTitle = "Eksport e-faktury (KSeF)";
constexpr const char *kListTitle = "Eksport e-faktur listy";
constexpr const char *kOpenTitle = "Dokumenty bez numeru KSeF";
constexpr const char *kUpoTitle = "Wczytaj UPO";
constexpr const char *kNumberTitle = "Numer KSeF dokumentu";
constexpr const char *kEnvironmentTitle = "Środowisko KSeF";
// Refusals beyond these are counted, not listed, so the summary fits the screen.
constexpr std::size_t kListedRefusals = 15;

// Appends the heading and at most kListedRefusals lines after a blank line, and counts the rest.
// 20 lines give 15 listed lines and "… i 5 innych."; no lines add nothing, not even the heading.
void addListed(std::string &text, const char *heading, const std::vector<std::string> &lines)
{
    if (lines.empty())
        return;
    text += std::string("\r\r") + heading;
    for (std::size_t i = 0; i < lines.size() && i < kListedRefusals; ++i)
        text += "\r" + lines[i];
    if (lines.size() > kListedRefusals)
        text += "\r… i " + std::to_string(lines.size() - kListedRefusals) + " innych.";
}

} // namespace

EInvoiceActions::EInvoiceActions(MainFrame &window, InvoiceForm &card, QMenu *menu)
    : QObject(&window), window_(window), card_(card)
{
    // Each item gets its caption and object name as UTF-8 and calls its slot when triggered; the
    // separator sets these items apart from the menu's earlier ones.
    const auto item = [&](const char *caption, const char *name, void (EInvoiceActions::*slot)()) {
        QAction *a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromUtf8(name));
        connect(a, &QAction::triggered, this, slot);
    };
    menu->addSeparator();
    item(kCardTitle, "Eksport_efaktury", &EInvoiceActions::exportCard);
    item(kListTitle, "Eksport_efaktur_listy", &EInvoiceActions::exportList);
    item(kOpenTitle, "Bez_numeru_KSeF", &EInvoiceActions::listWithoutNumber);
    item(kUpoTitle, "Wczytaj_UPO", &EInvoiceActions::importReceipt);
    item(kNumberTitle, "Numer_KSeF", &EInvoiceActions::typeKsefNumber);
}

void EInvoiceActions::addSettings(QMenu *menu)
{
    QAction *a = menu->addAction(QString::fromUtf8("Środowisko KSeF (kody QR)"));
    a->setObjectName(QStringLiteral("Srodowisko_KSeF"));
    connect(a, &QAction::triggered, this, &EInvoiceActions::chooseEnvironment);
}

void EInvoiceActions::exportCard()
{
    MainSession &session = window_.session();
    Dialogs &dialogs = session.dialogs();
    // A document still being added is refused before the card is read.
    if (session.adding()) {
        dialogs.inform("Nowy dokument nie ma jeszcze numeru: zapisz go, a potem wyeksportuj e-fakturę.");
        return;
    }
    // The stored document is what is sent, not unsaved edits on the card.
    const InvoiceCard card = card_.read();
    if (!isEInvoiceType(card.type)) {
        dialogs.inform(notEInvoiceNotice(card.type));
        return;
    }
    EInvoiceSource source{card, {}, {}, currentUtcTimestamp(), {}};
    std::string duplicates;
    // When guarded returns false the action stops here, with nothing written.
    const bool read = session.guarded([&] {
        source.seller = readCompanyData(session.dataDirectory().path);
        const EInvoiceRegister documents = EInvoiceRegister::read(session.dataPath(kDocumentFile));
        // The corrected original is looked up only for a correction type; otherwise
        // source.corrected stays empty.
        if (isCorrection(card.type))
            source.corrected = documents.corrected(card);
        duplicates = documents.duplicateNotice(documents.sameNumber(card));
    });
    if (!read)
        return;
    // One document at a time is the user's own choice of which of its
    // duplicates goes; the list export refuses them all.
    if (!duplicates.empty() && !dialogs.ask(duplicates + "\r\rZapisać mimo to e-fakturę " + eInvoiceNumber(card) + "?",
                                            kCardTitle))
        return;
    // The first export keeps the file; every later one gives its bytes again.
    KsefRegister ksef(session.dataDirectory().path);
    KeptOutcome kept;
    const bool done = session.guarded([&] {
        // The lambda builds the XML; for a correction it first looks up the KSeF number of the
        // corrected document by that document's identifier.
        kept = ksef.keep(card, [&] {
            if (source.corrected.found())
                source.correctedKsefNumber = ksef.ksefNumberOf(source.corrected.document->text(id.offset, id.capacity));
            return makeEInvoice(source);
        });
    });
    if (!done)
        return;
    if (!kept.refusal.empty()) {
        dialogs.inform(kept.refusal);
        return;
    }
    // The name offered is the card's e-invoice file name inside the DOKUMENTY folder.
    const auto path = dialogs.saveFile({kCardTitle, "E-faktury FA(3)|*.xml", "xml",
                                        joinPath(session.dataPath("DOKUMENTY"), eInvoiceFileName(card))});
    // Cancelling the save dialog still leaves the kept copy, and the user is told its path.
    if (!path) {
        dialogs.inform("E-faktura " + eInvoiceNumber(card) + " jest zachowana w:\r" + kept.path);
        return;
    }
    // The message says whether this export created the kept file or reused one kept earlier.
    if (session.guarded([&] { writeFileAtomically(*path, kept.xml); }))
        dialogs.inform("Zapisano e-fakturę " + eInvoiceNumber(card) + ":\r" + *path + "\r\r" +
                       (kept.fresh ? "Wysyłany plik zachowano w:\r" : "Zachowany wcześniej plik:\r") + kept.path);
}

namespace {

// Exports the documents of the register into a folder the user chooses, through the kept files.
void exportInto(MainSession &session, const std::vector<std::size_t> &documents,
                const EInvoiceRegister &documentRegister, const CompanyData &seller, KsefRegister &ksef,
                const char *title)
{
    Dialogs &dialogs = session.dialogs();
    const auto folder = dialogs.chooseFolder(title, session.dataPath("DOKUMENTY"));
    if (!folder)
        return;
    FolderDestination destination(*folder);
    ExportSummary summary;
    {
        // The progress dialog lives only inside this block, so it is gone before the summary is
        // shown; its advance result is what the callback returns for each document.
        const auto progress = dialogs.showProgress(title, "Zapisywanie e-faktur do " + *folder);
        summary = exportEInvoices(documents, documentRegister, seller, currentUtcTimestamp(), destination,
                                  [&](int done, int total) { return progress->advance(done, total); }, &ksef);
    }
    std::string text = summary.countsLine() + "\rFolder: " + *folder;
    addListed(text, "Odrzucone:", summary.refusals);
    dialogs.inform(text, title);
}

} // namespace

void EInvoiceActions::exportList()
{
    MainSession &session = window_.session();
    Dialogs &dialogs = session.dialogs();
    // The identifiers on the session's list at the moment of the click choose the documents; an
    // empty choice is reported as a list with no VAT invoices or correcting invoices.
    const std::vector<std::string> identifiers = session.list().identifiers;
    std::vector<std::size_t> documents;
    std::optional<EInvoiceRegister> documentRegister;
    CompanyData seller;
    const bool read = session.guarded([&] {
        documentRegister = EInvoiceRegister::read(session.dataPath(kDocumentFile));
        documents = documentRegister->withIdentifiers(identifiers);
        seller = readCompanyData(session.dataDirectory().path);
    });
    if (!read)
        return;
    if (documents.empty()) {
        dialogs.inform("Na liście nie ma faktur VAT ani faktur korygujących.");
        return;
    }
    // The KsefRegister is passed to exportInto so that each document goes out through its kept
    // file.
    KsefRegister ksef(session.dataDirectory().path);
    exportInto(session, documents, *documentRegister, seller, ksef, kListTitle);
}

void EInvoiceActions::listWithoutNumber()
{
    MainSession &session = window_.session();
    Dialogs &dialogs = session.dialogs();
    std::optional<EInvoiceRegister> documentRegister;
    std::vector<std::size_t> open;
    CompanyData seller;
    // Built before the guarded read because withoutKsefNumber needs it, and reused for the export.
    KsefRegister ksef(session.dataDirectory().path);
    const bool read = session.guarded([&] {
        documentRegister = EInvoiceRegister::read(session.dataPath(kDocumentFile));
        open = withoutKsefNumber(*documentRegister, ksef);
        seller = readCompanyData(session.dataDirectory().path);
    });
    if (!read)
        return;
    if (open.empty()) {
        dialogs.inform("Każda faktura VAT i faktura korygująca ma numer KSeF.", kOpenTitle);
        return;
    }
    std::vector<std::string> lines;
    for (std::size_t i : open) {
        const InvoiceCard document = documentRegister->document(i);
        // Each line is the document label followed by its text from the data field.
        lines.push_back(documentLabel(document) + " z " + document.text(data));
    }
    std::string text = "Dokumentów bez numeru KSeF: " + std::to_string(open.size()) + ".";
    // An empty heading still starts with a blank line, and the list is capped at kListedRefusals
    // like the refusals are.
    addListed(text, "", lines);
    text += "\r\rZapisać ich e-faktury do folderu, do wysłania?";
    if (dialogs.ask(text, kOpenTitle))
        exportInto(session, open, *documentRegister, seller, ksef, kOpenTitle);
}

void EInvoiceActions::importReceipt()
{
    MainSession &session = window_.session();
    Dialogs &dialogs = session.dialogs();
    const auto path = dialogs.openFile({kUpoTitle, "Potwierdzenia UPO|*.xml", "xml", session.dataPath("DOKUMENTY")});
    if (!path)
        return;
    KsefRegister ksef(session.dataDirectory().path);
    UpoImportSummary summary;
    // Only the one chosen file is imported; the summary lists refused files, UPOs matching no
    // document and conflicting ones.
    if (!session.guarded([&] { summary = importUpoFiles(ksef, {*path}); }))
        return;
    std::string text = summary.countsLine() + "\rPlik: " + *path;
    addListed(text, "Odrzucony plik:", summary.refusedFiles);
    addListed(text, "Bez dopasowania (nic nie zapisano):", summary.unmatched);
    addListed(text, "Sprzeczne (nic nie zapisano):", summary.conflicts);
    dialogs.inform(text, kUpoTitle);
}

void EInvoiceActions::typeKsefNumber()
{
    MainSession &session = window_.session();
    Dialogs &dialogs = session.dialogs();
    // Only the boss may type a number, and only for a saved document that is open on the card.
    if (!session.boss()) {
        dialogs.denyToOrdinaryUser();
        return;
    }
    if (session.adding() || session.openedIdentifier().empty()) {
        dialogs.inform("Na karcie nie ma zapisanego dokumentu: wybierz go z listy.", kNumberTitle);
        return;
    }
    const InvoiceCard card = card_.read();
    if (!isEInvoiceType(card.type)) {
        dialogs.inform(notEInvoiceNotice(card.type), kNumberTitle);
        return;
    }
    KsefRegister ksef(session.dataDirectory().path);
    std::string sellerNip;
    std::optional<KsefEntry> entry;
    if (!session.guarded([&] {
            // The fourth company text is taken as the seller's NIP; when validNip rejects it, an
            // empty NIP goes to the checks.
            sellerNip = validNip(readCompanyData(session.dataDirectory().path).texts[3]).value_or("");
            entry = ksef.entryOf(card.text(id));
        }))
        return;
    // The dialog starts with the number already stored for the document, if there is one.
    std::string typed = entry ? entry->ksefNumber : std::string();
    // Loops until cancel or a store attempt: an invalid number is explained and asked for again
    // with the typed text kept, and after a store the result is shown and the loop ends.
    for (;;) {
        const auto answer = dialogs.input(kNumberTitle, "Numer KSeF dokumentu " + documentLabel(card) + ":", typed);
        if (!answer)
            return;
        typed = *answer;
        const KsefNumberCheck check = checkKsefNumber(typed, sellerNip);
        if (!check.valid()) {
            dialogs.inform(check.refusal, kNumberTitle);
            continue;
        }
        std::string refusal;
        // storeKsefNumber returns a refusal text, which replaces the success message when it is
        // not empty.
        if (!session.guarded([&] { refusal = ksef.storeKsefNumber(card, sellerNip, check.number, check.date); }))
            return;
        dialogs.inform(refusal.empty() ? "Zapisano numer KSeF " + check.number + " dokumentu " + documentLabel(card) + "."
                                       : refusal,
                       kNumberTitle);
        return;
    }
}

void EInvoiceActions::chooseEnvironment()
{
    MainSession &session = window_.session();
    Dialogs &dialogs = session.dialogs();
    if (!session.boss()) {
        dialogs.denyToOrdinaryUser();
        return;
    }
    // Production only initialises the variable; a failed read stops the action.
    KsefEnvironment current = KsefEnvironment::Production;
    if (!session.guarded([&] { current = readKsefEnvironment(session.dataDirectory().path); }))
        return;
    const auto answer = dialogs.input(kEnvironmentTitle,
                                      "Kody QR na wydrukach prowadzą do środowiska: produkcja, demo lub test "
                                      "(demo i test tylko do prób)",
                                      environmentName(current));
    if (!answer)
        return;
    // The typed name must be one environmentNamed knows; otherwise nothing is written.
    const auto chosen = environmentNamed(*answer);
    if (!chosen) {
        dialogs.inform("Wpisz „produkcja”, „demo” albo „test”. Ustawienie nie zostało zmienione.", kEnvironmentTitle);
        return;
    }
    if (session.guarded([&] { writeKsefEnvironment(session.dataDirectory().path, *chosen); }))
        dialogs.inform(std::string("Kody QR prowadzą teraz do: ") + verificationBase(*chosen), kEnvironmentTitle);
}

// Called before the opened document is saved, and false stops the save. setAside is cleared first
// and set only when the user agrees to set aside a kept e-invoice.
bool EInvoiceActions::maySave(bool &setAside)
{
    setAside = false;
    MainSession &session = window_.session();
    // A new document, or none opened, has nothing in the KSeF register, so it may be saved.
    if (session.adding() || session.openedIdentifier().empty())
        return true;
    SentState state;
    // A failed read of the KSeF register also blocks the save.
    if (!session.guarded([&] { state = sentState(KsefRegister(session.dataDirectory().path), session.openedIdentifier()); }))
        return false;
    // Any non-empty refusal that sentDocumentRefusal derives from the state is shown, and the save
    // is refused.
    if (const std::string refusal = sentDocumentRefusal(state); !refusal.empty()) {
        session.dialogs().inform(refusal, "Informacja");
        return false;
    }
    if (!state.kept)
        return true;
    if (!session.dialogs().ask(keptDocumentQuestion(state), "Pytanie"))
        return false;
    setAside = true;
    // The identifier is kept now because setAsideAfterSave, run after the save, works on it.
    openedIdentifier_ = session.openedIdentifier();
    return true;
}

void EInvoiceActions::setAsideAfterSave()
{
    MainSession &session = window_.session();
    std::string aside;
    // An empty result or a failed call shows nothing; otherwise the user learns the name the old
    // e-invoice was set aside under.
    if (session.guarded([&] { aside = KsefRegister(session.dataDirectory().path).setAside(openedIdentifier_); }) &&
        !aside.empty())
        session.dialogs().inform("Poprzednią e-fakturę dokumentu odłożono jako:\r" + aside, "Informacja");
}

} // namespace office
