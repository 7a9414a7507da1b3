#include "invoicing/ui/einvoice_actions.h"

#include "common/dialogs.h"
#include "common/files.h"
#include "invoicing/document_types.h"
#include "invoicing/einvoice_export.h"
#include "invoicing/ui/faktura_window.h"
#include "invoicing/ui/invoice_form.h"

#include <QAction>
#include <QMenu>

namespace office {

using namespace invoice;

namespace {

constexpr const char *kCardTitle = "Eksport e-faktury (KSeF)";
constexpr const char *kListTitle = "Eksport e-faktur listy";
// Refusals beyond these are counted, not listed, so the summary fits the screen.
constexpr std::size_t kListedRefusals = 15;

} // namespace

EInvoiceActions::EInvoiceActions(FakturaWindow &window, QMenu *menu) : QObject(&window), window_(window)
{
    menu->addSeparator();
    QAction *card = menu->addAction(QString::fromUtf8(kCardTitle));
    card->setObjectName(QStringLiteral("Eksport_efaktury"));
    connect(card, &QAction::triggered, this, &EInvoiceActions::exportCard);
    QAction *list = menu->addAction(QString::fromUtf8(kListTitle));
    list->setObjectName(QStringLiteral("Eksport_efaktur_listy"));
    connect(list, &QAction::triggered, this, &EInvoiceActions::exportList);
}

void EInvoiceActions::exportCard()
{
    MainSession &session = window_.session();
    Dialogs &dialogs = session.dialogs();
    if (session.adding()) {
        dialogs.inform("Nowy dokument nie ma jeszcze numeru: zapisz go, a potem wyeksportuj e-fakturę.");
        return;
    }
    const InvoiceCard card = window_.card()->read();
    if (!isEInvoiceType(card.type)) {
        dialogs.inform(notEInvoiceNotice(card.type));
        return;
    }
    EInvoiceSource source{card, {}, {}, currentUtcTimestamp()};
    std::string duplicates;
    const bool read = session.guarded([&] {
        source.seller = readCompanyData(session.dataDirectory().path);
        const EInvoiceRegister documents = EInvoiceRegister::read(session.dataPath("DANE/spis_fa.dat"));
        if (isCorrection(card.type))
            source.corrected = documents.corrected(card);
        duplicates = documents.duplicateNotice(documents.sameNumber(card));
    });
    if (!read)
        return;
    const EInvoice made = makeEInvoice(source);
    if (!made.made()) {
        dialogs.inform(made.refusal);
        return;
    }
    // One document at a time is the user's own choice of which of its
    // duplicates goes; the list export refuses them all.
    if (!duplicates.empty() && !dialogs.ask(duplicates + "\r\rZapisać mimo to e-fakturę " + eInvoiceNumber(card) + "?",
                                            kCardTitle))
        return;
    const auto path = dialogs.saveFile({kCardTitle, "E-faktury FA(3)|*.xml", "xml",
                                        joinPath(session.dataPath("DOKUMENTY"), eInvoiceFileName(card))});
    if (!path)
        return;
    if (session.guarded([&] { writeFileAtomically(*path, made.xml); }))
        dialogs.inform("Zapisano e-fakturę " + eInvoiceNumber(card) + ":\r" + *path);
}

void EInvoiceActions::exportList()
{
    MainSession &session = window_.session();
    Dialogs &dialogs = session.dialogs();
    const std::vector<std::string> identifiers = session.list().identifiers;
    std::vector<std::size_t> documents;
    std::optional<EInvoiceRegister> documentRegister;
    CompanyData seller;
    const bool read = session.guarded([&] {
        documentRegister = EInvoiceRegister::read(session.dataPath("DANE/spis_fa.dat"));
        documents = documentRegister->withIdentifiers(identifiers);
        seller = readCompanyData(session.dataDirectory().path);
    });
    if (!read)
        return;
    if (documents.empty()) {
        dialogs.inform("Na liście nie ma faktur VAT ani faktur korygujących.");
        return;
    }
    const auto folder = dialogs.chooseFolder(kListTitle, session.dataPath("DOKUMENTY"));
    if (!folder)
        return;
    FolderDestination destination(*folder);
    ExportSummary summary;
    {
        const auto progress = dialogs.showProgress(kListTitle, "Zapisywanie e-faktur do " + *folder);
        summary = exportEInvoices(documents, *documentRegister, seller, currentUtcTimestamp(), destination,
                                  [&](int done, int total) { return progress->advance(done, total); });
    }
    std::string text = summary.countsLine() + "\rFolder: " + *folder;
    if (!summary.refusals.empty()) {
        text += "\r\rOdrzucone:";
        for (std::size_t i = 0; i < summary.refusals.size() && i < kListedRefusals; ++i)
            text += "\r" + summary.refusals[i];
        if (summary.refusals.size() > kListedRefusals)
            text += "\r… i " + std::to_string(summary.refusals.size() - kListedRefusals) + " innych.";
    }
    dialogs.inform(text, kListTitle);
}

} // namespace office
