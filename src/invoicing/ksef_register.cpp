/*
 * Keeps, for each document, the exact bytes of its first exported e-invoice in a folder named by
 * its identifier, and a register of 256-byte records addressed by slot number. ksefRecord and
 * ksefEntry convert between entries and that layout, and readEntries reads whole records from a
 * given slot onward. For any identifier, the last record not set aside is the one that counts.
 * keep() takes the register's exclusive lock, brings an in-memory index up to date from the file's
 * new tail, and appends a record. storeKsefNumber and setAside change one record in place under
 * the same lock, while rewrite replaces the whole file.
 */
#include "invoicing/ksef_register.h"

#include "common/codepage.h"
#include "common/file_lock.h"
#include "common/files.h"
#include "common/io_error.h"
#include "common/record_file.h"
#include "common/rewrite_lock.h"
#include "invoicing/invoice_record.h"

#include <cerrno>
#include <cctype>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace office::invoice {
namespace {

// A text field's offset within the record and its capacity in characters. With the length byte in
// front, a field spans capacity + 1 bytes, so the identifier takes bytes 0..10 and the state byte
// follows at 11.
struct Text {
    std::size_t offset, capacity;
};
constexpr Text kIdentifier{0, 10};
constexpr std::size_t kState = 11;
constexpr std::size_t kType = 12;
// The number takes bytes 13..54 (41 + 1), so the issue date starts at 55. The last field, at 219 +
// 11, ends before byte 230.
constexpr Text kNumber{13, 41};
constexpr Text kIssueDate{55, 10};
constexpr Text kSellerNip{66, 10};
constexpr Text kFileName{77, 60};
constexpr Text kHash{138, 44};
constexpr Text kKsefNumber{183, 35};
constexpr Text kKsefDate{219, 10};

std::string get(const Record &r, Text t)
{
    return r.text(t.offset, t.capacity);
}

void put(Record &r, Text t, const std::string &utf8)
{
    r.setText(t.offset, t.capacity, utf8);
}

// An identifier names a folder: digits only, never a path.
bool fitsFolderName(const std::string &identifier)
{
    // Ten is the identifier field's capacity. Requiring digits only means no separator or ".." can
    // reach joinPath: "1234" passes, while "../x" and "" are refused.
    if (identifier.empty() || identifier.size() > 10)
        return false;
    for (char c : identifier)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Strips only space characters from both ends; tabs and other whitespace stay. For example, "  42
// " becomes "42".
std::string trimmed(std::string text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && text[start] == ' ')
        ++start;
    return text.substr(start);
}

// Finds the first exact "<tag>" at or after `from` (a tag with attributes or a prefix does not
// match) and returns the raw text up to the next '<', with no entity decoding. Returns empty when
// the tag or a following '<' is absent.
std::string leafText(std::string_view xml, std::string_view tag, std::size_t from = 0)
{
    const std::string open = "<" + std::string(tag) + ">";
    const std::size_t at = xml.find(open, from);
    if (at == std::string_view::npos)
        return {};
    const std::size_t start = at + open.size();
    const std::size_t end = xml.find('<', start);
    return end == std::string_view::npos ? std::string() : std::string(xml.substr(start, end - start));
}

// Record `position` sits at position * 256 bytes, so record 3 is written at offset 768. The caller
// already holds the lock on `fd`.
void writeRecordAt(int fd, const std::string &path, const Record &record, int position)
{
    writeAt(fd, path, record.data(), record.size(), std::size_t(position) * kKsefRecordSize,
            "zapis rekordu " + std::to_string(position));
}

// The record count comes from the file size, with a trailing partial record dropped: a 1000-byte
// file holds 3 records (768 bytes). Entries are built only from bytes actually read, and each
// keeps its slot number first + i.
std::vector<KsefEntry> readEntries(int fd, const std::string &path, int first = 0)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        throw IoError::fromErrno(path, "odczyt rozmiaru pliku", errno);
    const int count = int(std::size_t(st.st_size) / kKsefRecordSize);
    std::vector<KsefEntry> entries;
    if (count <= first)
        return entries;
    std::vector<std::uint8_t> bytes(std::size_t(count - first) * kKsefRecordSize);
    const std::size_t read = readAt(fd, path, bytes.data(), bytes.size(), std::size_t(first) * kKsefRecordSize);
    const int whole = int(read / kKsefRecordSize);
    entries.reserve(std::size_t(whole));
    for (int i = 0; i < whole; ++i) {
        const auto start = bytes.begin() + std::ptrdiff_t(std::size_t(i) * kKsefRecordSize);
        entries.push_back(ksefEntry(Record(std::vector<std::uint8_t>(start, start + kKsefRecordSize)), first + i));
    }
    return entries;
}

// A later record for the same identifier supersedes an earlier one, so the last match wins. The
// returned pointer points into `entries` and is valid only while that vector lives.
const KsefEntry *currentIn(const std::vector<KsefEntry> &entries, const std::string &identifier)
{
    const KsefEntry *found = nullptr;
    for (const KsefEntry &e : entries)
        if (e.identifier == identifier && !e.setAside)
            found = &e;
    return found;
}

void makeFolder(const std::string &path)
{
    // EEXIST is tolerated because the folder may already exist. EEXIST also arises when a plain
    // file has that name, which the next check rules out.
    if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST)
        throw IoError::fromErrno(path, "utworzenie folderu", errno);
    if (!folderExists(path))
        throw IoError(path, "utworzenie folderu", "pod tą nazwą jest plik, nie folder");
}

} // namespace

Record ksefRecord(const KsefEntry &e)
{
    Record r(kKsefRecordSize);
    put(r, kIdentifier, e.identifier);
    // Only the value 1 means set aside. The entry's position is not stored, because a record's
    // slot is its position.
    r.setByte(kState, e.setAside ? 1 : 0);
    r.setByte(kType, std::uint8_t(e.type));
    put(r, kNumber, e.number);
    put(r, kIssueDate, e.issueDate);
    put(r, kSellerNip, e.sellerNip);
    put(r, kFileName, e.fileName);
    put(r, kHash, e.hash);
    put(r, kKsefNumber, e.ksefNumber);
    put(r, kKsefDate, e.ksefDate);
    return r;
}

KsefEntry ksefEntry(const Record &r, int position)
{
    KsefEntry e;
    e.position = position;
    // Only the identifier is trimmed, so lookups by identifier must trim too. The other texts come
    // back as stored.
    e.identifier = trimmed(get(r, kIdentifier));
    e.setAside = r.byte(kState) == 1;
    e.type = r.byte(kType);
    e.number = get(r, kNumber);
    e.issueDate = get(r, kIssueDate);
    e.sellerNip = get(r, kSellerNip);
    e.fileName = get(r, kFileName);
    e.hash = get(r, kHash);
    e.ksefNumber = get(r, kKsefNumber);
    e.ksefDate = get(r, kKsefDate);
    return e;
}

KeptFileFacts keptFileFacts(std::string_view xml)
{
    KeptFileFacts facts;
    // The NIP is the first one at or after <Podmiot1>, and P_1 and P_2 are the first ones at or
    // after <Fa>. When an anchor is missing, its fields stay empty.
    const std::size_t seller = xml.find("<Podmiot1>");
    if (seller != std::string_view::npos)
        facts.sellerNip = leafText(xml, "NIP", seller);
    const std::size_t fa = xml.find("<Fa>");
    if (fa != std::string_view::npos) {
        facts.issueDate = leafText(xml, "P_1", fa);
        facts.number = leafText(xml, "P_2", fa);
    }
    return facts;
}

KsefRegister::KsefRegister(std::string dataDirectory) : dataDirectory_(std::move(dataDirectory)) {}

std::string KsefRegister::registerPath() const
{
    return joinPath(dataDirectory_, kKsefRegisterFile);
}

std::string KsefRegister::keptPath(const KsefEntry &entry) const
{
    return joinPath(joinPath(joinPath(dataDirectory_, kKeptFolder), entry.identifier), entry.fileName);
}

void KsefRegister::ensureFile() const
{
    createIfMissing(registerPath(), {});
}

std::vector<KsefEntry> KsefRegister::entries() const
{
    // With no register file there are no entries, and nothing is created.
    if (!fileExists(registerPath()))
        return {};
    const RewriteLock lock(registerPath(), RewriteLock::Use::Read);
    return readEntries(lock.fd(), registerPath());
}

std::optional<KsefEntry> KsefRegister::entryOf(const std::string &identifier) const
{
    const std::vector<KsefEntry> all = entries();
    if (const KsefEntry *e = currentIn(all, trimmed(identifier)))
        return *e;
    return std::nullopt;
}

void KsefRegister::refresh(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        throw IoError::fromErrno(registerPath(), "odczyt rozmiaru pliku", errno);
    // The index is valid only for the same file (device and inode) that has not shrunk. rewrite()
    // publishes a replacement file with a new inode, which forces a full rebuild.
    const bool sameFile = std::uint64_t(st.st_dev) == device_ && std::uint64_t(st.st_ino) == inode_;
    const std::size_t count = std::size_t(st.st_size) / kKsefRecordSize;
    if (!sameFile || count < cache_.size()) {
        cache_.clear();
        current_.clear();
        device_ = std::uint64_t(st.st_dev);
        inode_ = std::uint64_t(st.st_ino);
    }
    // Only records beyond those already cached are read, so records changed in place are not seen
    // here. With 5 cached records and 7 in the file, slots 5 and 6 are read.
    for (KsefEntry &e : readEntries(fd, registerPath(), int(cache_.size()))) {
        cache_.push_back(std::move(e));
        const KsefEntry &added = cache_.back();
        if (!added.setAside)
            current_[added.identifier] = cache_.size() - 1;
    }
}

KeptOutcome KsefRegister::keep(const InvoiceCard &document, const std::function<EInvoice()> &make)
{
    KeptOutcome outcome;
    // The identifier becomes a folder name, so it is checked before any lock or file is touched.
    const std::string identifier = trimmed(document.text(id));
    if (!fitsFolderName(identifier)) {
        outcome.refusal = "Identyfikator dokumentu „" + identifier +
                          "” nie jest liczbą: nie można założyć folderu jego e-faktury.";
        return outcome;
    }
    ensureFile();
    const RewriteLock lock(registerPath());
    if (!lock.writable())
        throw IoError(registerPath(), "zapis", "brak prawa zapisu do rejestru e-faktur");
    refresh(lock.fd());

    if (const auto at = current_.find(identifier); at != current_.end()) {
        // Another workstation may have set the file aside since it was read.
        KsefEntry &entry = cache_[at->second];
        // The record is re-read because refresh() only reads new slots, and storeKsefNumber or
        // setAside may have rewritten this one in place.
        const Record stored = readRecordAt(registerPath(), kKsefRecordSize, entry.position);
        entry = ksefEntry(stored, entry.position);
        if (!entry.setAside) {
            // An entry without a file name was made by storeKsefNumber for a number typed in, so
            // there are no kept bytes to return.
            if (!entry.hasFile()) {
                outcome.refusal = "Dokument ma już numer KSeF " + entry.ksefNumber +
                                  " nadany poza programem: jego e-faktury nie wysyła się ponownie.";
                return outcome;
            }
            outcome.path = keptPath(entry);
            if (!fileExists(outcome.path)) {
                outcome.refusal = "Zachowanej e-faktury " + outcome.path +
                                  " nie ma, a rejestr e-faktur (DANE/ksef.dat) ją wymienia: przywróć plik z kopii "
                                  "zapasowej (wysłanego pliku nie da się zrobić od nowa).";
                outcome.path.clear();
                return outcome;
            }
            outcome.xml = readWholeFile(outcome.path);
            return outcome;
        }
        // A set-aside entry no longer counts, so control falls through to keep the document afresh
        // under a new record.
        current_.erase(at);
    }

    KsefEntry entry;
    entry.identifier = identifier;
    entry.type = document.type;
    entry.fileName = eInvoiceFileName(document);
    const std::string folder = joinPath(joinPath(dataDirectory_, kKeptFolder), identifier);
    outcome.path = joinPath(folder, entry.fileName);
    if (fileExists(outcome.path)) {
        // Kept by an export stopped before the register got its entry.
        outcome.xml = readWholeFile(outcome.path);
    } else {
        // `make` runs while the exclusive lock is held, which is why ksefNumberOf avoids the lock.
        // When it refuses, nothing is written and no folder is made.
        const EInvoice made = make();
        if (!made.made()) {
            outcome.refusal = made.refusal;
            return outcome;
        }
        makeFolder(folder);
        // The bytes are written in full before the file appears under its name. commitIfAbsent
        // refuses to replace an existing file, so kept bytes are never overwritten.
        ReplacementFile file(outcome.path);
        file.append(made.xml.data(), made.xml.size());
        if (!file.commitIfAbsent())
            throw IoError(outcome.path, "zapis e-faktury", "plik o tej nazwie już istnieje");
        outcome.xml = made.xml;
        outcome.fresh = true;
    }
    // The record's facts and hash come from the kept bytes themselves, not from the card, so the
    // register matches what the verification link is built on.
    const KeptFileFacts facts = keptFileFacts(outcome.xml);
    entry.number = facts.number;
    entry.issueDate = facts.issueDate;
    entry.sellerNip = facts.sellerNip;
    entry.hash = sha256Base64(outcome.xml);
    // After refresh() under the lock, the cache size equals the file's record count, so this slot
    // is an append.
    entry.position = int(cache_.size());
    writeRecordAt(lock.fd(), registerPath(), ksefRecord(entry), entry.position);
    cache_.push_back(entry);
    current_[identifier] = cache_.size() - 1;
    return outcome;
}

std::string KsefRegister::ksefNumberOf(const std::string &identifier)
{
    // Read without taking the lock again: keep() may hold it, and a second
    // lock of this process on the file would wait for the first one.
    if (!fileExists(registerPath()))
        return {};
    const int fd = ::open(registerPath().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw IoError::fromErrno(registerPath(), "otwarcie pliku do odczytu", errno);
    std::vector<KsefEntry> all;
    // The descriptor is closed before the exception is rethrown, so a failed read leaves nothing
    // open.
    try {
        all = readEntries(fd, registerPath());
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    const KsefEntry *found = currentIn(all, trimmed(identifier));
    return found ? found->ksefNumber : std::string();
}

void KsefRegister::rewrite(const std::function<bool(std::vector<KsefEntry> &)> &change)
{
    ensureFile();
    const RewriteLock lock(registerPath());
    // The entries' positions are not written, because the order of `all` after `change` sets the
    // new slots. Removing or reordering entries moves later records to other slot numbers.
    std::vector<KsefEntry> all = readEntries(lock.fd(), registerPath());
    if (!change(all))
        return;
    // A replacement gives other KsefRegister instances a new inode, so their refresh() rebuilds
    // the index instead of trusting stale slots.
    ReplacementFile file(registerPath());
    for (const KsefEntry &e : all) {
        const Record r = ksefRecord(e);
        file.append(r.data(), r.size());
    }
    file.commit();
}

std::string KsefRegister::storeKsefNumber(const InvoiceCard &document, const std::string &sellerNip,
                                          const std::string &ksefNumber, const std::string &date)
{
    const std::string identifier = trimmed(document.text(id));
    ensureFile();
    const RewriteLock lock(registerPath());
    if (!lock.writable())
        throw IoError(registerPath(), "zapis", "brak prawa zapisu do rejestru e-faktur");
    const std::vector<KsefEntry> all = readEntries(lock.fd(), registerPath());
    KsefEntry entry;
    if (const KsefEntry *found = currentIn(all, identifier)) {
        entry = *found;
        // Storing the same number again is accepted and rewrites the record unchanged. Only a
        // different number is refused.
        if (!entry.ksefNumber.empty() && entry.ksefNumber != ksefNumber)
            return "Dokument ma już numer KSeF " + entry.ksefNumber + " (" + entry.ksefDate +
                   "). Numeru wpisanego do rejestru się nie zmienia.";
    } else {
        // A document with no current record gets an appended record without a file name. Its issue
        // date comes from the card, since there is no kept file to read.
        entry.identifier = identifier;
        entry.type = document.type;
        entry.number = eInvoiceNumber(document);
        entry.issueDate = document.text(data);
        entry.sellerNip = sellerNip;
        entry.position = int(all.size());
    }
    entry.ksefNumber = ksefNumber;
    entry.ksefDate = date;
    writeRecordAt(lock.fd(), registerPath(), ksefRecord(entry), entry.position);
    return {};
}

std::string KsefRegister::setAside(const std::string &identifier)
{
    if (!fileExists(registerPath()))
        return {};
    const RewriteLock lock(registerPath());
    const std::vector<KsefEntry> all = readEntries(lock.fd(), registerPath());
    const KsefEntry *found = currentIn(all, trimmed(identifier));
    if (found == nullptr || !found->hasFile())
        return {};
    KsefEntry entry = *found;
    const std::string kept = keptPath(entry);
    std::string aside;
    if (fileExists(kept)) {
        aside = kept + ".zmieniony";
        // Takes the first free name in turn: "<name>.zmieniony", then "-2", "-3" and so on.
        for (int n = 2; fileExists(aside); ++n)
            aside = kept + ".zmieniony-" + std::to_string(n);
        if (::rename(kept.c_str(), aside.c_str()) != 0)
            throw IoError::fromErrno(kept, "odłożenie zachowanej e-faktury", errno);
    }
    // The record is marked set aside even when the kept file was already gone; the return value is
    // then empty.
    entry.setAside = true;
    writeRecordAt(lock.fd(), registerPath(), ksefRecord(entry), entry.position);
    return aside;
}

SentState sentState(const KsefRegister &ksef, const std::string &identifier)
{
    SentState state;
    const auto entry = ksef.entryOf(identifier);
    if (!entry)
        return state;
    // The number is reported even for an entry without a kept file, so a number typed in alone
    // still blocks changes through sentDocumentRefusal.
    state.ksefNumber = entry->ksefNumber;
    if (entry->hasFile()) {
        state.kept = true;
        state.keptFile = ksef.keptPath(*entry);
    }
    return state;
}

std::string sentDocumentRefusal(const SentState &state)
{
    if (state.ksefNumber.empty())
        return {};
    return "Dokument został wysłany do KSeF i ma numer " + state.ksefNumber +
           ". Wysłanej faktury nie zmienia się: zmiany wprowadza się fakturą korygującą.\r"
           "Zmiany nie zostały zapisane.";
}

std::string keptDocumentQuestion(const SentState &state)
{
    return "E-faktura tego dokumentu jest już zachowana:\r" + state.keptFile +
           "\rJeśli została wysłana do KSeF, nie zmieniaj dokumentu, tylko wystaw fakturę korygującą.\r\r"
           "Zapisać zmiany mimo to? Zachowany plik zostanie odłożony obok (.zmieniony), a następny eksport "
           "zapisze nową e-fakturę.";
}

KsefEnvironment readKsefEnvironment(const std::string &dataDirectory)
{
    const std::string path = joinPath(dataDirectory, kKsefSettingsFile);
    if (!fileExists(path))
        return KsefEnvironment::Production;
    const Record r = readLockedRecord(path, 1);
    // Any byte other than 1 or 2 reads as production, matching the absent-file case.
    switch (r.byte(0)) {
    case 1:
        return KsefEnvironment::Demo;
    case 2:
        return KsefEnvironment::Test;
    default:
        return KsefEnvironment::Production;
    }
}

void writeKsefEnvironment(const std::string &dataDirectory, KsefEnvironment environment)
{
    const std::string path = joinPath(dataDirectory, kKsefSettingsFile);
    Record r(1);
    r.setByte(0, std::uint8_t(environment));
    // When createRecordFileIfMissing reports true, it returns at once; otherwise the stored byte
    // is changed under the record's lock.
    if (createRecordFileIfMissing(path, r))
        return;
    changeLockedRecord(path, 1, [&](Record &stored) { stored.setByte(0, std::uint8_t(environment)); });
}

std::optional<VerificationCode> verificationCodeOf(const KsefRegister &ksef, const std::string &identifier,
                                                   KsefEnvironment environment)
{
    const auto entry = ksef.entryOf(identifier);
    if (!entry || !entry->hasFile())
        return std::nullopt;
    VerificationCode code;
    code.link = verificationLink(environment, entry->sellerNip, entry->issueDate, entry->hash);
    // verificationLink gives an empty link for an unfit NIP, date or hash, and then no code is
    // printed at all.
    if (code.link.empty())
        return std::nullopt;
    // A kept file with no number yet prints "OFFLINE" under its code.
    code.caption = entry->ksefNumber.empty() ? "OFFLINE" : entry->ksefNumber;
    return code;
}

std::vector<std::size_t> withoutKsefNumber(const EInvoiceRegister &documents, const KsefRegister &ksef)
{
    std::unordered_map<std::string, bool> numbered;
    for (const KsefEntry &e : ksef.entries())
        if (!e.setAside)
            numbered[e.identifier] = !e.ksefNumber.empty();
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < documents.size(); ++i) {
        const auto at = numbered.find(trimmed(documents.document(i).text(id)));
        // A document with no register entry, or with an entry without a number, is listed. The
        // indices follow the documents' order.
        if (at == numbered.end() || !at->second)
            found.push_back(i);
    }
    return found;
}

} // namespace office::invoice
