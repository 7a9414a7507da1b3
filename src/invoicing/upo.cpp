/*
 * Turns KSeF receipt XML into Upo values and stores the receipts' KSeF numbers in the register.
 * readUpo parses one receipt with libxml2, checks its root element and namespace, lets the
 * built-in schema check decide, and then collects the Dokument entries. importUpoFiles reads many
 * files, lists each bad one with its reason, and passes all the gathered entries to
 * importUpoEntries. importUpoEntries matches each entry by hash to a register entry inside a
 * single rewrite call. Every outcome is counted or reported in one UpoImportSummary that passes
 * through these calls, and countsLine turns it into a one-line report.
 */
#include "invoicing/upo.h"

#include "common/files.h"
#include "common/io_error.h"
#include "invoicing/einvoice_schema.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <unordered_map>

namespace office::invoice {
namespace {

constexpr const char *kUpoNamespace = "http://upo.schematy.mf.gov.pl/KSeF/v4-3";
constexpr const char *kProductionReceiver = "Ministerstwo Finansów";

// Null-safe: a missing child or sibling compares false, so the results of xmlFirstElementChild can
// be passed unchecked. Only element nodes match, by local name; the namespace is not compared.
bool named(xmlNodePtr node, const char *name)
{
    return node != nullptr && node->type == XML_ELEMENT_NODE &&
           xmlStrcmp(node->name, reinterpret_cast<const xmlChar *>(name)) == 0;
}

// Returns the text of the node and its descendants with leading and trailing spaces, tabs and line
// ends cut, so "\n  ABC \n" gives "ABC". Blank or missing text gives an empty string.
std::string content(xmlNodePtr node)
{
    xmlChar *text = xmlNodeGetContent(node);
    std::string value = text != nullptr ? reinterpret_cast<const char *>(text) : "";
    // The std::string above already holds a copy of the libxml2 buffer, so the buffer can be freed
    // here.
    xmlFree(text);
    const std::size_t first = value.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    // The length runs from the first kept character to the last one: for " ab " first is 1 and
    // last is 2, which gives a length of 2.
    return value.substr(first, value.find_last_not_of(" \t\r\n") - first + 1);
}

// Names an entry in report lines by its invoice number, issue date and KSeF number, because the
// invoice number alone can repeat.
std::string entryLabel(const UpoEntry &e)
{
    return "„" + e.invoiceNumber + "” z " + e.issueDate + " (numer KSeF " + e.ksefNumber + ")";
}

} // namespace

Upo readUpo(std::string_view xml)
{
    Upo upo;
    // XML_PARSE_NONET keeps the parser off the network. Errors and warnings are not printed, so a
    // parse failure shows only as a null document.
    xmlDocPtr document = xmlReadMemory(xml.data(), int(xml.size()), "upo.xml", nullptr,
                                       XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR |
                                           XML_PARSE_NOWARNING | XML_PARSE_HUGE);
    if (document == nullptr) {
        upo.problem = "plik nie jest poprawnym dokumentem XML";
        return upo;
    }
    xmlNodePtr root = xmlDocGetRootElement(document);
    // The root must be Potwierdzenie in the receipt namespace. A root with the right name but no
    // namespace, or a different one, is refused too.
    if (!named(root, "Potwierdzenie") || root->ns == nullptr ||
        xmlStrcmp(root->ns->href, reinterpret_cast<const xmlChar *>(kUpoNamespace)) != 0) {
        // xmlReadMemory leaves the tree to the caller, so the tree is freed on every return path
        // after a successful parse.
        xmlFreeDoc(document);
        upo.problem = std::string("to nie jest UPO KSeF (oczekiwano elementu Potwierdzenie w przestrzeni nazw ") +
                      kUpoNamespace + ")";
        return upo;
    }
    // The test and demo environments name themselves after the Ministry
    // ("Ministerstwo Finansów - środowisko testowe (TE)"); the schema fixes the
    // production name, which such a receipt is checked with.
    xmlNodePtr receiver = xmlFirstElementChild(root);
    if (named(receiver, "NazwaPodmiotuPrzyjmujacego")) {
        upo.receiver = content(receiver);
        // Only a name that starts with the production name and then goes on is rewritten, and only
        // in the parsed tree. The schema check on the next step then sees the production name,
        // while upo.receiver keeps the name as read. Any other name is left for the schema check
        // to judge.
        if (upo.receiver != kProductionReceiver && upo.receiver.rfind(kProductionReceiver, 0) == 0)
            xmlNodeSetContent(receiver, reinterpret_cast<const xmlChar *>(kProductionReceiver));
    }
    // Entries are collected only when the schema check reports no problem, so an invalid receipt
    // has problem set and an empty entries list.
    upo.problem = receiptSchemaProblem(document);
    if (upo.problem.empty()) {
        for (xmlNodePtr node = xmlFirstElementChild(root); node != nullptr; node = xmlNextElementSibling(node)) {
            if (!named(node, "Dokument"))
                continue;
            // Children other than the six named fields are ignored. An absent field leaves its
            // member empty, and a repeated field keeps its last value.
            UpoEntry e;
            for (xmlNodePtr field = xmlFirstElementChild(node); field != nullptr;
                 field = xmlNextElementSibling(field)) {
                const std::string value = content(field);
                if (named(field, "NipSprzedawcy"))
                    e.sellerNip = value;
                else if (named(field, "NumerKSeFDokumentu"))
                    e.ksefNumber = value;
                else if (named(field, "NumerFaktury"))
                    e.invoiceNumber = value;
                else if (named(field, "DataWystawieniaFaktury"))
                    e.issueDate = value;
                else if (named(field, "DataNadaniaNumeruKSeF"))
                    e.assignedAt = value;
                else if (named(field, "SkrotDokumentu"))
                    e.hash = value;
            }
            upo.entries.push_back(std::move(e));
        }
    }
    xmlFreeDoc(document);
    return upo;
}

// The refused-files count is added only when some file was refused.
std::string UpoImportSummary::countsLine() const
{
    std::string line = "Zapisane numery KSeF: " + std::to_string(stored) + ", już znane: " + std::to_string(known) +
                       ", bez dopasowania: " + std::to_string(unmatched.size()) +
                       ", sprzeczne: " + std::to_string(conflicts.size()) + ".";
    if (!refusedFiles.empty())
        line += " Odrzucone pliki: " + std::to_string(refusedFiles.size()) + ".";
    return line;
}

UpoImportSummary importUpoEntries(KsefRegister &ksef, const std::vector<UpoEntry> &entries,
                                  UpoImportSummary summary)
{
    // With nothing to import, rewrite is never called and the register is not touched.
    if (entries.empty())
        return summary;
    ksef.rewrite([&](std::vector<KsefEntry> &all) {
        std::unordered_map<std::string, std::size_t> byHash;
        byHash.reserve(all.size());
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].hasFile()) {
                // A file set aside counts only when no kept file has its hash.
                const auto [at, added] = byHash.emplace(all[i].hash, i);
                // When a hash repeats, a set-aside first holder is replaced by the later entry,
                // while a kept first holder stays. Example: positions 0 (set aside) and 2 (kept)
                // with the same hash map to 2; positions 0 (kept) and 2 (set aside) map to 0.
                if (!added && all[at->second].setAside)
                    at->second = i;
            }
        bool changed = false;
        // The checks run in a fixed order and the first one that fails decides the outcome: no
        // matching hash, an invalid KSeF number, a different seller NIP, the same number already
        // stored (counted as known), a different number stored, or a set-aside file. Only an entry
        // that passes all of them is stored.
        for (const UpoEntry &e : entries) {
            const auto at = byHash.find(e.hash);
            if (at == byHash.end()) {
                summary.unmatched.push_back(entryLabel(e) + ": żaden zachowany plik e-faktury nie ma skrótu " +
                                            e.hash + ".");
                continue;
            }
            KsefEntry &kept = all[at->second];
            // The kept file's path is built only when a conflict is reported.
            const auto file = [&] { return ksef.keptPath(kept); };
            // The number is checked against the seller NIP from the register, and check.number,
            // not the receipt's text, is what gets compared and stored.
            const KsefNumberCheck check = checkKsefNumber(e.ksefNumber, kept.sellerNip);
            if (!check.valid()) {
                summary.conflicts.push_back(entryLabel(e) + ", plik " + file() + ": " + check.refusal);
                continue;
            }
            if (e.sellerNip != kept.sellerNip) {
                summary.conflicts.push_back(entryLabel(e) + ", plik " + file() + ": NIP sprzedawcy w UPO (" +
                                            e.sellerNip + ") różni się od NIP-u w pliku (" + kept.sellerNip + ").");
                continue;
            }
            // Numbers are written straight into all, so a second entry for the same file within
            // one import finds the number just stored and counts as known.
            if (kept.ksefNumber == check.number) {
                ++summary.known;
                continue;
            }
            if (!kept.ksefNumber.empty()) {
                summary.conflicts.push_back(entryLabel(e) + ", plik " + file() + ": dokument ma już inny numer KSeF " +
                                            kept.ksefNumber + "; nic nie zmieniono.");
                continue;
            }
            if (kept.setAside) {
                summary.conflicts.push_back(entryLabel(e) + ", plik " + file() +
                                            ".zmieniony: ten plik odłożono po zmianie dokumentu; wysłana faktura "
                                            "różni się od dokumentu w rejestrze – wystaw korektę.");
                continue;
            }
            kept.ksefNumber = check.number;
            // Takes the first ten characters of assignedAt when it has at least ten, and otherwise
            // the date from the number check.
            kept.ksefDate = e.assignedAt.size() >= 10 ? e.assignedAt.substr(0, 10) : check.date;
            ++summary.stored;
            changed = true;
        }
        // Tells rewrite whether any register entry was changed; only a stored number sets this,
        // never a report.
        return changed;
    });
    return summary;
}

UpoImportSummary importUpoFiles(KsefRegister &ksef, const std::vector<std::string> &paths,
                                const std::function<bool(int done, int total)> &progress, bool *cancelled)
{
    UpoImportSummary summary;
    std::vector<UpoEntry> entries;
    const int total = int(paths.size());
    for (int i = 0; i < total; ++i) {
        // progress receives the number of files done so far, starting at 0. Answering false
        // returns the refusals gathered so far, and nothing from any receipt is stored, because
        // importUpoEntries is never reached.
        if (progress && !progress(i, total)) {
            if (cancelled)
                *cancelled = true;
            return summary;
        }
        const std::string &path = paths[std::size_t(i)];
        std::string xml;
        try {
            xml = readWholeFile(path);
        } catch (const IoError &error) {
            // An unreadable or invalid file is listed with its reason, and the remaining files are
            // still read.
            summary.refusedFiles.push_back(path + ": " + error.what());
            continue;
        }
        Upo upo = readUpo(xml);
        if (!upo.valid()) {
            summary.refusedFiles.push_back(path + ": " + upo.problem);
            continue;
        }
        for (UpoEntry &e : upo.entries)
            entries.push_back(std::move(e));
    }
    // This last call reports completion; its answer is ignored because every file has been read by
    // then.
    if (progress)
        progress(total, total);
    // Entries from all valid files go in through one importUpoEntries call, so the register is
    // rewritten once.
    return importUpoEntries(ksef, entries, std::move(summary));
}

} // namespace office::invoice
