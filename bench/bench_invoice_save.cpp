// Saves documents in a register of 50 000 documents (about 289 MB) the way the
// card does: a changed document written at its place, and a new document
// numbered and appended, each followed by the list rebuild. Compared with
// copying the register in the same run. Prints "invoice_save_50k ratio <x.xx>"
// and "invoice_new_50k ratio <x.xx>".
#include "measure.h"

#include "browser/record_lifecycle.h"
#include "common/record_file.h"
#include "common/startup.h"
#include "invoicing/document_settings.h"
#include "invoicing/invoice_card_holder.h"
#include "invoicing/invoicing_settings.h"
#include "platform/scripted_dialogs.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace office;
using namespace office::invoice;

namespace {

// The register size, and the rounds whose fastest time is kept for each measurement.
constexpr int kDocuments = 50000;
constexpr int kRounds = 5;

// Builds document n with id and number both n, the type cycling from 1 to 8 and three identical
// item rows; the rest of the record stays as Record leaves it.
Record document(int n)
{
    Record r(kRecordSize);
    const std::string number = std::to_string(n);
    r.setText(id.offset, id.capacity, number);
    r.setText(numer.offset, numer.capacity, number);
    r.setText(rozszerzenie.offset, rozszerzenie.capacity, "FV/2024");
    // 1 + n % 8 gives n = 1 type 2, n = 7 type 8 and n = 8 type 1.
    r.setByte(kTyp, std::uint8_t(1 + n % 8));
    r.setText(data.offset, data.capacity, "2024-03-05");
    r.setText(nazwa1.offset, nazwa1.capacity, "Przedsiębiorstwo Handlowe Żuraw nr " + number);
    r.setText(nazwa2.offset, nazwa2.capacity, "ul. Piotrkowska " + number);
    r.setText(nazwa3.offset, nazwa3.capacity, "90-001 Łódź");
    r.setText(nip.offset, nip.capacity, "725-00-" + number);
    r.setByte(kWaluta, 1);
    // Only the first three item rows are filled.
    for (std::size_t row = 0; row < 3; ++row) {
        r.setText(itemOffset(kName, row), kItemCapacity, "Farba emulsyjna 10 l");
        r.setText(itemOffset(kQuantity, row), kItemCapacity, "  2.00");
        r.setText(itemOffset(kPrice, row), kItemCapacity, "     89.90");
    }
    return r;
}

} // namespace

int main()
{
    int status = 0;
    try {
        const bench::TemporaryFolder folder("bench_invoice_save");
        folder.makeDataFolders();
        const fs::path dir = folder.path();
        {
            std::vector<Record> records;
            records.reserve(kDocuments);
            for (int i = 1; i <= kDocuments; ++i)
                records.push_back(document(i));
            writeAllRecords((dir / "DANE/spis_fa.dat").string(), records);
        }
        const std::string mainFile = (dir / "DANE/spis_fa.dat").string();
        const std::string plainCopy = (dir / "copy.dat").string();

        ScriptedDialogs dialogs;
        InvoicingSettings settings;
        MainSession session(invoicingProgramSetup(&settings), dialogs, dir.string(), {"invoicing"});
        // The lambdas capture session and settings by reference; both are declared before the card
        // and outlive it.
        InvoiceCardHolder card(NewDocumentSources{[&] { return session.dataDirectory().path; },
                                                  [] { return todayText(); },
                                                  [&] { return settings.defaultPaymentForm; }});
        InvoiceNumbering numbering([&] { return session.dataDirectory().path; }, card.card);
        RecordLifecycle life(session, card, &numbering);
        // prepare must succeed before initialise is called; if either fails, the benchmark stops
        // before any round.
        if (!session.prepare(todayText()) || !session.initialise())
            throw std::runtime_error("the register did not open");
        // Before any round, sets the number of each document type from 1 to 7 to "1000".
        changeDocumentSettings(dir.string(), [](DocumentSettings &s) {
            for (int type = 1; type <= 7; ++type)
                s.setNumber(type, "1000");
        });

        // All three start high, so the first round's times replace them through std::min.
        double copy = 1e9, save = 1e9, added = 1e9;
        for (int round = 0; round < kRounds; ++round) {
            // The baseline copy is taken in each round, next to the two saves it is compared with.
            copy = std::min(copy, bench::seconds([&] { bench::copyFile(mainFile, plainCopy); }));
            // A document in the middle of the register, opened, changed and saved.
            life.open(kDocuments / 2);
            // The round number makes each save write a text that differs from the previous
            // round's.
            card.card.text(nazwa2) = "ul. Zmieniona " + std::to_string(round);
            // Queues one affirmative answer for the scripted dialogs before the save.
            dialogs.answers.push_back(true);
            save = std::min(save, bench::seconds([&] {
                                if (!life.save())
                                    throw std::runtime_error("the change was not saved");
                            }));
            // Switches the lifecycle to adding, so this save creates a new document with only the
            // buyer name set.
            life.toggleAdding();
            card.card.text(nazwa1) = "Nowy nabywca";
            dialogs.answers.push_back(true);
            added = std::min(added, bench::seconds([&] {
                                 if (!life.save())
                                     throw std::runtime_error("the new document was not saved");
                             }));
        }
        // A file error shown through the dialogs fails the run, even when every save returned
        // true.
        if (dialogs.errorCount() != 0)
            throw std::runtime_error("a file error was reported");
        // Both ratios divide by the same best copy time.
        std::printf("invoice_save_50k ratio %.2f\n", save / copy);
        std::printf("invoice_new_50k ratio %.2f\n", added / copy);
        // Reached only when every round and check succeeded; an exception skips it and sets status
        // 1.
        session.finish();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "bench_invoice_save: %s\n", error.what());
        status = 1;
    }
    return status;
}
