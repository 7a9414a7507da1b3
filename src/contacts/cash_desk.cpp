/*
 * Drives the cash receipt and payment window. open loads the kind's numbering into the shown
 * number and extension, and the grid of titles and amounts is edited through public fields. print,
 * saveDocument and readDocument move that grid to the printer or a .kpw file. The numbering file
 * is the shared state: saveParameters overwrites it, and print takes the next number from it under
 * its lock. Each file error is caught here, reported through the dialogs and turned into a false
 * return.
 */
#include "contacts/cash_desk.h"

#include "browser/record_lifecycle.h"
#include "common/amount_words.h"
#include "common/files.h"
#include "common/io_error.h"
#include "common/print_canvas.h"
#include "common/printout.h"
#include "common/text_file.h"
#include "contacts/cash_printout.h"

namespace office::contact {

namespace {

constexpr const char *kDocumentFilter = "Dokumenty Kp i Kw|*.kpw";
constexpr const char *kDocumentExtension = "kpw";

// Only '/' counts as a separator. A dot right after it, as in "a/.kpw", or no dot after the last
// slash means no extension, while "a/doc.txt" keeps its own.
bool hasExtension(const std::string &path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
}

} // namespace

CashDesk::CashDesk(Dialogs &dialogs, CurrentFonts &fonts, std::string dataDirectory, std::string fontDirectory)
    : dialogs_(dialogs), fonts_(fonts), dataDirectory_(std::move(dataDirectory)),
      fontDirectory_(std::move(fontDirectory))
{
}

bool CashDesk::open(const CashOpening &opening, const std::string &today)
{
    kind_ = opening.kind;
    boss_ = opening.boss;
    issuer = opening.issuer;
    party = opening.party;
    date = today;
    try {
        ensureNumbering(numberingFile());
        const CashNumbering stored = readNumbering(numberingFile());
        number = std::to_string(stored.number);
        extension = stored.extension;
    } catch (const IoError &error) {
        // Clearing the fields means the window shows no number left from an earlier opening.
        number.clear();
        extension.clear();
        dialogs_.reportIoError(error);
        return false;
    }
    return true;
}

std::string CashDesk::totalText() const
{
    return formatNumber(cashTotal(grid), kCashAmountWidth);
}

std::optional<std::string> CashDesk::changeText() const
{
    return cashChange(cash, cashTotal(grid));
}

bool CashDesk::saveParameters()
{
    // Only the boss may change the numbering; an ordinary user is refused before anything is
    // parsed.
    if (!boss_) {
        dialogs_.denyToOrdinaryUser();
        return false;
    }
    const NumberingChoice choice = numberingFromTyped(number, extension);
    if (!choice.numbering) {
        dialogs_.inform(choice.refusal);
        return false;
    }
    try {
        ensureNumbering(numberingFile());
        storeNumbering(numberingFile(), *choice.numbering);
    } catch (const IoError &error) {
        dialogs_.reportIoError(error);
        return false;
    }
    // The fields are refilled from the parsed numbering, so a typed " 0042" shows as 42 and an
    // over-long extension shows as cut.
    number = std::to_string(choice.numbering->number);
    extension = choice.numbering->extension;
    return true;
}

bool CashDesk::print()
{
    // What is printed is what the window shows: the cells aligned first, and
    // the total and its words computed from those very cells.
    alignAmounts(grid);
    const Amount total = cashTotal(grid);
    if (const std::string refusal = printRefusal(grid, total); !refusal.empty()) {
        dialogs_.inform(refusal);
        return false;
    }
    // The file name the print dialog proposes names the document's number.
    std::string jobName = texts().caption;
    // The number is only read here, not taken, so cancelling the print dialog uses up no number.
    try {
        const CashNumbering next = readNumbering(numberingFile());
        jobName += " nr " + std::to_string(next.number) + next.extension;
    } catch (const IoError &) {
        // Taking the number below reports it.
    }
    auto canvas = dialogs_.beginPrint(jobName);
    // With no canvas, nothing is printed and no number is taken.
    if (!canvas)
        return false;
    try {
        // The number is taken under the numbering file's lock: two workstations
        // printing at once never print the same number.
        const auto taken = takeCashNumber(numberingFile());
        // The stored number is outside the range that may be incremented. The fields are refilled
        // from the file so the user sees the number to correct.
        if (!taken) {
            const CashNumbering stored = readNumbering(numberingFile());
            number = std::to_string(stored.number);
            extension = stored.extension;
            dialogs_.inform(kCashNumberAtEndNotice);
            return false;
        }
        number = std::to_string(taken->number);
        extension = taken->extension;

        CashPrintData data;
        data.kind = kind_;
        data.number = number;
        data.extension = extension;
        data.date = date;
        data.issuer = issuer;
        data.party = party;
        data.grid = grid;
        // The total comes from the aligned cells, computed before the number was taken, so the
        // printed total and its words match the printed amounts.
        data.total = formatNumber(total, kCashAmountWidth);
        data.words = cashDocumentWordsLine(total);
        data.colour = colour;
        startPrintout(*canvas, fonts_, printFontPath(fontDirectory_), &dialogs_);
        printCashDocument(*canvas, fonts_, data);
        canvas->endJob();
    } catch (const IoError &error) {
        dialogs_.reportIoError(error);
        return false;
    }
    return true;
}

FileDialogRequest CashDesk::documentDialog(const std::string &title) const
{
    return {title, kDocumentFilter, kDocumentExtension, joinPath(dataDirectory_, "DOKUMENTY")};
}

bool CashDesk::saveDocument()
{
    const auto chosen = dialogs_.saveFile(documentDialog("Zapisz dokument"));
    if (!chosen || chosen->empty())
        return false;
    std::vector<RecordCard::Text> cells;
    for (int row = 0; row < kCashRows; ++row) {
        // Each cell is labelled by column and 1-based row, e.g. "Kwota 3". Answering no to the
        // question abandons the save.
        const std::string number = " " + std::to_string(row + 1);
        cells.push_back({"Tytułem" + number, grid.titles[std::size_t(row)]});
        cells.push_back({"Kwota" + number, grid.amounts[std::size_t(row)]});
    }
    if (const auto question = unstorableTextQuestion(cells); question && !dialogs_.ask(*question))
        return false;
    std::string path = *chosen;
    if (!hasExtension(path)) {
        // The dialog asked about the name as typed; the name with the extension
        // may belong to another file.
        path += std::string(".") + kDocumentExtension;
        if (fileExists(path) && !dialogs_.ask("Plik " + path + " już istnieje.\rCzy zastąpić go?"))
            return false;
    }
    try {
        writeFileAtomically(path, encodeCashDocument(grid));
    } catch (const IoError &error) {
        dialogs_.reportIoError(error);
        return false;
    }
    return true;
}

bool CashDesk::readDocument()
{
    const auto chosen = dialogs_.openFile(documentDialog("Czytaj dokument"));
    // A cancelled dialog or a name that does not exist returns false without a notice.
    if (!chosen || !fileExists(*chosen))
        return false;
    try {
        // A file of another size is refused before it is read whole.
        const std::size_t size = fileSize(*chosen);
        const DecodedCashDocument decoded =
            size == kCashDocumentSize ? decodeCashDocument(readWholeFile(*chosen), *chosen)
                                      : DecodedCashDocument{std::nullopt, wrongSizeNotice(*chosen, size)};
        if (!decoded.grid) {
            dialogs_.inform(decoded.refusal);
            return false;
        }
        grid = *decoded.grid;
        alignAmounts(grid);
    } catch (const IoError &error) {
        dialogs_.reportIoError(error);
        return false;
    }
    return true;
}

std::optional<std::vector<std::string>> CashDesk::library()
{
    const std::string path = joinPath(dataDirectory_, texts().libraryFile);
    // A missing library is not an error: nothing is offered and nothing is reported.
    if (!fileExists(path))
        return std::nullopt;
    try {
        return loadLines(path);
    } catch (const IoError &error) {
        dialogs_.reportIoError(error);
        return std::nullopt;
    }
}

TextWindowRequest CashDesk::libraryEditor() const
{
    // The library path stays relative because the text window resolves it against the data
    // directory; Edit mode makes closing the window save it.
    return {texts().libraryFile, TextWindowRequest::Edit, "Edytor stałej treści"};
}

} // namespace office::contact
