#pragma once

#include "browser/record_lifecycle.h"
#include "common/record_file.h"
#include "invoicing/invoice_card_holder.h"
#include "invoicing/invoicing_settings.h"
#include "platform/scripted_dialogs.h"

#include <QDir>
#include <QString>

#include <string>
#include <vector>

namespace office::testing {

constexpr const char *kInvoiceToday = "2024-03-05";

// A data directory with the folders the invoicing program uses.
inline QString makeInvoicingDirectory(const QString &root)
{
    for (const char *folder : {"Admini", "DANE", "KOSZ", "OPISY", "FONT", "OBRAZKI", "POMOC"})
        QDir(root).mkpath(QString::fromLatin1(folder));
    return root;
}

// One workstation of the invoicing program without windows: its session, the
// document card, the numbering and the lifecycle, on a data directory other
// workstations may share.
struct InvoiceWorkstation {
    ScriptedDialogs dialogs;
    InvoicingSettings settings;
    MainSession session;
    invoice::InvoiceCardHolder card;
    invoice::InvoiceNumbering numbering;
    RecordLifecycle life;

    explicit InvoiceWorkstation(const QString &dir, bool boss = false)
        : session(invoicingProgramSetup(&settings), dialogs, dir.toStdString(),
                  {"invoicing", "", boss ? "123456789s" : ""}),
          card(invoice::NewDocumentSources{[this] { return session.dataDirectory().path; },
                                           [] { return std::string(kInvoiceToday); },
                                           [this] { return settings.defaultPaymentForm; }}),
          numbering([this] { return session.dataDirectory().path; }, card.card),
          life(session, card, &numbering)
    {
    }

    bool start()
    {
        if (!session.prepare(kInvoiceToday) || !session.initialise())
            return false;
        card.showRecord(session.buffer());
        return true;
    }

    std::string &text(const invoice::Field &f) { return card.card.text(f); }

    // "Nowy dokument", a buyer typed, "Zapisz dokument", Yes.
    bool issue(const std::string &buyer)
    {
        life.toggleAdding();
        if (!session.adding())
            return false;
        text(invoice::nazwa1) = buyer;
        dialogs.answers.push_back(true);
        return life.save();
    }

    std::string dataFile(const std::string &relative) const { return session.dataPath(relative); }
    std::vector<Record> records() const
    {
        return readAllRecords(dataFile("DANE/spis_fa.dat"), invoice::kRecordSize);
    }
};

} // namespace office::testing
