/*
 * Reads, checks, writes and applies the two kinds of user file of the invoice card: document
 * templates, which are one whole document record, and footer patterns, which hold two footer
 * lines. Each reader first checks the file size, then runs a content check, and returns either the
 * decoded value or a Polish message saying why the file was refused. The dialog wrappers at the
 * end tie this together: choose a file, read or write it, report IoError through the dialogs, show
 * refusals, and change the card only after a file has passed every check.
 */
#include "invoicing/document_templates.h"

#include "common/codepage.h"
#include "common/files.h"
#include "common/io_error.h"
#include "invoicing/document_types.h"
#include "common/dialogs.h"
#include "stock/warehouse_files.h"

#include <filesystem>
#include <functional>

namespace office::invoice {

namespace {

// Appended to every template refusal; the leading \r separates it from the message in front of it.
constexpr const char *kTemplateNotLoaded = "\rSzablon nie został wczytany.";
constexpr const char *kFootersNotLoaded = "\rStopki nie zostały wczytane.";

// Wraps a name in Polish low and high quotation marks for the messages.
std::string quoted(const std::string &name)
{
    return "„" + name + "”";
}

std::string fileNameOf(const std::string &path)
{
    // Only '/' is taken as a separator, so a path with backslashes is returned whole.
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The length byte of a text field, when it claims more than the field holds.
std::string overlongField(const std::vector<std::uint8_t> &bytes, std::size_t offset, std::size_t capacity,
                          const std::string &name)
{
    // The first byte of each text field holds its length; the characters follow it.
    const std::size_t length = bytes[offset];
    if (length <= capacity)
        return {};
    return "długość pola " + name + " (" + std::to_string(length) + ") przekracza jego pojemność (" +
           std::to_string(capacity) + " znaków)";
}

std::string damagedText(const std::vector<std::uint8_t> &bytes)
{
    // Checks run in a fixed order: card fields, then the row kinds, then the item texts column by
    // column, then the stock links. Only the first overlong field is reported.
    for (const Field &f : kCardFields)
        if (auto problem = overlongField(bytes, f.offset, f.capacity, f.name); !problem.empty())
            return problem;
    if (auto problem = overlongField(bytes, rodzaje.offset, rodzaje.capacity, rodzaje.name); !problem.empty())
        return problem;
    for (std::size_t column = 0; column < kStoredColumns; ++column)
        for (std::size_t row = 0; row < kRows; ++row) {
            // Rows and columns are counted from 1 in the message, so column 0, row 4 reads "wiersz
            // 5, kolumna 1".
            const std::string name =
                "pozycje (wiersz " + std::to_string(row + 1) + ", kolumna " + std::to_string(column + 1) + ")";
            if (auto problem = overlongField(bytes, itemOffset(column, row), kItemCapacity, name); !problem.empty())
                return problem;
        }
    for (std::size_t array = 0; array < kLinkArrays; ++array)
        for (std::size_t row = 0; row < kRows; ++row) {
            const std::string name = "pobrania (wiersz " + std::to_string(row + 1) + ")";
            if (auto problem = overlongField(bytes, linkOffset(array, row), kLinkCapacity, name); !problem.empty())
                return problem;
        }
    return {};
}

bool isWarehouseFile(const std::string &name)
{
    // A link counts as a warehouse file only when the stock code can map its name to a warehouse.
    return stock::warehouseOfFileName(name).has_value();
}

// `kind` names the kind of file twice: "szablonem dokumentu" and "szablon".
std::string sizeProblem(const std::string &fileName, std::size_t size, const char *const kind[2],
                        std::size_t expected)
{
    // For example, a 100-byte file checked as a template reads "Plik „x.sza” nie jest szablonem
    // dokumentu: szablon ma dokładnie N bajty, a ten plik 100."
    return "Plik " + quoted(fileName) + " nie jest " + kind[0] + ": " + kind[1] + " ma dokładnie " +
           std::to_string(expected) + " bajty, a ten plik " + std::to_string(size) + ".";
}

constexpr const char *kTemplateKind[2] = {"szablonem dokumentu", "szablon"};
constexpr const char *kFooterKind[2] = {"wzorem stopek", "wzór stopek"};

// A user file read whole when it has the size of its kind; nullopt (and the
// size found) when it has another. Throws IoError.
std::optional<std::vector<std::uint8_t>> readSized(const std::string &path, std::size_t expected,
                                                   std::uintmax_t &found)
{
    std::error_code error;
    // The size is checked before reading, so a file of the wrong size is refused without loading
    // it. If the size cannot be queried, the code falls through to the read, which either throws
    // IoError or measures the content.
    found = std::filesystem::file_size(path, error);
    if (!error && found != expected)
        return std::nullopt;
    const std::string content = readWholeFile(path);
    // `found` is replaced by the size actually read, so the message names what was read even when
    // it differs from what the file system reported.
    found = content.size();
    if (content.size() != expected)
        return std::nullopt;
    return std::vector<std::uint8_t>(content.begin(), content.end());
}

FileDialogRequest request(const std::string &title, const std::string &filter, const std::string &extension,
                          const std::string &folder)
{
    return {title, filter, extension, folder};
}

FileDialogRequest templateRequest(const std::string &title, const std::string &dataDirectory)
{
    // Template dialogs filter for *.sza, add "sza" to bare names, and open in the Szablony folder
    // under the data directory.
    return request(title, "Pliki szablonów|*.sza", "sza", joinPath(dataDirectory, kTemplateFolder));
}

FileDialogRequest footerRequest(const std::string &title, const std::string &dataDirectory)
{
    return request(title, "Wzory stopek|*.sto", "sto", joinPath(dataDirectory, kFooterFolder));
}

} // namespace

std::string withExtension(const std::string &path, const std::string &extension)
{
    const std::string name = fileNameOf(path);
    // Only the last path component is searched for a dot, so "dir.d/x" still gets the extension. A
    // name such as ".sza" counts as already having one.
    if (name.find('.') != std::string::npos)
        return path;
    return path + "." + extension;
}

std::string templateProblem(const std::string &fileName, const std::vector<std::uint8_t> &bytes)
{
    // The size is checked again here because callers may pass bytes that did not come through
    // readSized.
    if (bytes.size() != kRecordSize)
        return sizeProblem(fileName, bytes.size(), kTemplateKind, kRecordSize) + kTemplateNotLoaded;
    // The type byte is read before the text checks, so a record of an unknown type is refused by
    // type even when its texts are also damaged.
    const int type = bytes[kTyp];
    if (!isDocumentType(type))
        return "Szablon " + quoted(fileName) + " ma nieznany typ dokumentu " + std::to_string(type) +
               " (znane są typy od 1 do 8)." + kTemplateNotLoaded;
    if (const std::string damaged = damagedText(bytes); !damaged.empty())
        return "Szablon " + quoted(fileName) + " jest uszkodzony: " + damaged + "." + kTemplateNotLoaded;
    const Record record(bytes);
    for (std::size_t row = 0; row < kRows; ++row) {
        // Only the kMagazyn link array is matched against warehouse names. An empty link is
        // allowed and means the row takes no goods.
        const std::string link = record.text(linkOffset(kMagazyn, row), kLinkCapacity);
        if (!link.empty() && !isWarehouseFile(link))
            return "Szablon " + quoted(fileName) + " wskazuje w wierszu " + std::to_string(row + 1) + " magazyn " +
                   quoted(link) + ", a magazyny to pliki od spis_1.dat do spis_5.dat." + kTemplateNotLoaded;
    }
    return {};
}

std::string footerProblem(const std::string &fileName, const std::vector<std::uint8_t> &bytes)
{
    if (bytes.size() != kFooterPatternSize)
        return sizeProblem(fileName, bytes.size(), kFooterKind, kFooterPatternSize) + kFootersNotLoaded;
    for (std::size_t line = 0; line < 2; ++line) {
        const std::size_t length = bytes[line * (kFooterLineCapacity + 1)];
        if (length > kFooterLineCapacity)
            return "Wzór stopek " + quoted(fileName) + " jest uszkodzony: długość stopki " + std::to_string(line + 1) +
                   " (" + std::to_string(length) + ") przekracza jej pojemność (100 znaków)." + kFootersNotLoaded;
    }
    return {};
}

Checked<Record> readTemplate(const std::string &path)
{
    std::uintmax_t size = 0;
    const auto bytes = readSized(path, kRecordSize, size);
    if (!bytes)
        return {std::nullopt, sizeProblem(fileNameOf(path), std::size_t(size), kTemplateKind, kRecordSize) +
                                  kTemplateNotLoaded};
    if (std::string problem = templateProblem(fileNameOf(path), *bytes); !problem.empty())
        return {std::nullopt, problem};
    // The Record is built only after every check has passed, so a refused file never reaches a
    // card.
    return {Record(*bytes), {}};
}

Checked<FooterPattern> readFooterPattern(const std::string &path)
{
    std::uintmax_t size = 0;
    const auto bytes = readSized(path, kFooterPatternSize, size);
    if (!bytes)
        return {std::nullopt,
                sizeProblem(fileNameOf(path), std::size_t(size), kFooterKind, kFooterPatternSize) +
                    kFootersNotLoaded};
    if (std::string problem = footerProblem(fileNameOf(path), *bytes); !problem.empty())
        return {std::nullopt, problem};
    const Record record(*bytes);
    // The decoded texts follow Record::text, and the second line is read from offset 101.
    return {FooterPattern{record.text(0, kFooterLineCapacity), record.text(kFooterLineCapacity + 1, kFooterLineCapacity)},
            {}};
}

void writeTemplate(const std::string &path, const Record &record)
{
    writeFileAtomically(path, std::string_view(reinterpret_cast<const char *>(record.data()), record.size()));
}

void writeFooterPattern(const std::string &path, const FooterPattern &pattern)
{
    Record record(kFooterPatternSize);
    record.setText(0, kFooterLineCapacity, pattern.line1);
    record.setText(kFooterLineCapacity + 1, kFooterLineCapacity, pattern.line2);
    writeFileAtomically(path, std::string_view(reinterpret_cast<const char *>(record.data()), record.size()));
}

std::string PodstawDoFormatki1(const Record &t, InvoiceCard &card)
{
    card.kinds = t.text(rodzaje.offset, rodzaje.capacity);
    card.text(nrkorekty) = t.text(nrkorekty.offset, nrkorekty.capacity);
    takeEuMark(t, card);
    // A record that skipped templateProblem can carry an unknown type byte; the card then keeps
    // its current type.
    if (isDocumentType(t.byte(kTyp)))
        card.type = t.byte(kTyp);
    for (const Field &f : {nazwa1, nazwa2, nazwa3, info1, info2, nip, konto, miejscowosc, sposobzaplaty, wystawca,
                           odbiorca, netto, vat, brutto, stopka1, stopka2, przelicznik})
        card.text(f) = t.text(f.offset, f.capacity);
    // Currency byte 2 means euro; every other value leaves the card in zloty.
    card.euro = t.byte(kWaluta) == 2;
    takeItemRows(t, card);
    // The payment term and the paid state are reset whatever the template holds. The template's
    // paid byte only chooses the icon returned below.
    card.text(terminzaplaty).clear();
    card.paid = false;
    takeStockLinks(t, card);
    return paymentIcon(t.byte(kUregulowana) == 1);
}

namespace {

// The file chosen in a save dialog, given its default extension, written by
// `write`. False when the dialog was cancelled or the write failed (reported).
bool saveChosen(Dialogs &dialogs, const FileDialogRequest &request,
                const std::function<void(const std::string &path)> &write)
{
    // A cancelled dialog returns false without calling `write`.
    const auto chosen = dialogs.saveFile(request);
    if (!chosen)
        return false;
    try {
        // The default extension is added here, so a bare name typed in the dialog is saved as
        // "name.sza" or "name.sto".
        write(withExtension(*chosen, request.defaultExtension));
    } catch (const IoError &error) {
        dialogs.reportIoError(error);
        return false;
    }
    return true;
}

// The file chosen in an open dialog, read and checked; nothing when the dialog
// was cancelled, the file could not be read (reported) or was refused (shown).
template <typename T>
std::optional<T> openChecked(Dialogs &dialogs, const FileDialogRequest &request,
                             Checked<T> (*read)(const std::string &path))
{
    const auto chosen = dialogs.openFile(request);
    if (!chosen)
        return std::nullopt;
    // `loaded` is declared outside the try so its value can be used after the catch.
    Checked<T> loaded;
    try {
        loaded = read(*chosen);
    } catch (const IoError &error) {
        dialogs.reportIoError(error);
        return std::nullopt;
    }
    if (!loaded.value)
        dialogs.inform(loaded.problem, "Informacja");
    return loaded.value;
}

} // namespace

bool saveTemplate(Dialogs &dialogs, const std::string &dataDirectory, InvoiceCard card, const Record &buffer)
{
    return saveChosen(dialogs, templateRequest("Zapis szablonu dokumentu", dataDirectory), [&](const std::string &path) {
        // The record as saving would write it: the bytes the card does not show
        // come from the document on the card.
        Record record = buffer.size() == kRecordSize ? buffer : Record(kRecordSize);
        PodstawDoPliku(card, record, buffer.size() != kRecordSize);
        writeTemplate(path, record);
    });
}

bool loadTemplate(Dialogs &dialogs, const std::string &dataDirectory, InvoiceCard &card, std::string &icon)
{
    const auto record = openChecked(dialogs, templateRequest("Odczyt szablonu dokumentu", dataDirectory), readTemplate);
    if (!record)
        return false;
    // The card is changed only after openChecked returns a checked record. The template's id text
    // is then emptied on the card.
    icon = PodstawDoFormatki1(*record, card);
    card.text(id).clear();
    return true;
}

bool saveFooterPattern(Dialogs &dialogs, const std::string &dataDirectory, const InvoiceCard &card)
{
    return saveChosen(dialogs, footerRequest("Zapis wzoru stopek", dataDirectory), [&](const std::string &path) {
        // Only the two footer texts of the card are saved; writeFooterPattern cuts each to 100
        // characters.
        writeFooterPattern(path, {card.text(stopka1), card.text(stopka2)});
    });
}

bool loadFooterPattern(Dialogs &dialogs, const std::string &dataDirectory, InvoiceCard &card)
{
    const auto pattern =
        openChecked(dialogs, footerRequest("Odczyt przygotowanych stopek", dataDirectory), readFooterPattern);
    if (!pattern)
        return false;
    // Both footer lines are replaced together, and only after the pattern has passed
    // footerProblem.
    card.text(stopka1) = pattern->line1;
    card.text(stopka2) = pattern->line2;
    return true;
}

} // namespace office::invoice
