/*
 * Maps EnvelopeSettings to and from three fixed-size records, each matching one default file in
 * the data directory. The positions record holds the sender lines and positions, the logo record
 * holds the path and logo position, and the orientation record holds the size and two flags. Lists
 * of TextField tie an offset and capacity to one settings member, and store and load walk the same
 * lists. A profile is the three records joined end to end; profileDefect checks its size and
 * length bytes before readProfileBytes slices it back. The form of address has its own one-field
 * record outside the profile.
 */
#include "contacts/envelope_settings.h"

#include "common/data_files.h"
#include "common/files.h"
#include "common/numbers.h"
#include "common/record_file.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace office {
namespace {

// One text field of a settings record and the member of the settings it holds.
struct TextField {
    // This is the offset of the field's length byte, and the text follows it, so a field takes
    // capacity + 1 bytes.
    std::size_t offset;
    std::size_t capacity;
    // The accessor returns a reference, so the same list serves load (writing into settings) and
    // store (reading from them).
    std::function<std::string &(EnvelopeSettings &)> member;
};

std::vector<TextField> senderFields()
{
    std::vector<TextField> fields;
    // Sender line i starts at 81 × i (80 characters plus the length byte), so n1..n4 fill bytes
    // 0..323 and the positions start at 324.
    for (std::size_t i = 0; i < 4; ++i)
        fields.push_back({81 * i, kSenderLineCapacity, [i](EnvelopeSettings &s) -> std::string & { return s.sender[i]; }});
    return fields;
}

std::vector<TextField> positionFields()
{
    std::vector<TextField> fields;
    for (std::size_t i = 0; i < 4; ++i) {
        // Each position takes 6 bytes. l1..l4 sit at 324, 330, 336 and 342, g1..g4 at 348 to 366,
        // and the spacing follows at 372.
        fields.push_back({324 + 6 * i, kPositionCapacity, [i](EnvelopeSettings &s) -> std::string & { return s.left[i]; }});
        fields.push_back({348 + 6 * i, kPositionCapacity, [i](EnvelopeSettings &s) -> std::string & { return s.top[i]; }});
    }
    fields.push_back({372, kPositionCapacity, [](EnvelopeSettings &s) -> std::string & { return s.spacing; }});
    // l_n takes bytes 378..428, so g_n starts at 429 and ends at 479, the last byte of the
    // 480-byte record.
    fields.push_back({378, kSenderPositionCapacity, [](EnvelopeSettings &s) -> std::string & { return s.senderLeft; }});
    fields.push_back({429, kSenderPositionCapacity, [](EnvelopeSettings &s) -> std::string & { return s.senderTop; }});
    return fields;
}

std::vector<TextField> logoFields()
{
    // The path takes bytes 0..230, then l_log starts at 231 and g_log at 237, ending at byte 242
    // of the 243-byte record.
    return {{0, kLogoPathCapacity, [](EnvelopeSettings &s) -> std::string & { return s.logoPath; }},
            {231, kPositionCapacity, [](EnvelopeSettings &s) -> std::string & { return s.logoLeft; }},
            {237, kPositionCapacity, [](EnvelopeSettings &s) -> std::string & { return s.logoTop; }}};
}

void store(Record &record, const std::vector<TextField> &fields, const EnvelopeSettings &settings)
{
    // The accessors need non-const settings, so store works on a copy and leaves the caller's
    // settings untouched.
    EnvelopeSettings copy = settings;
    for (const auto &f : fields)
        record.setText(f.offset, f.capacity, f.member(copy));
}

void load(const Record &record, const std::vector<TextField> &fields, EnvelopeSettings &settings)
{
    // Members not in the list keep their values, which lets readPositionsRecord skip the sender
    // lines.
    for (const auto &f : fields)
        f.member(settings) = record.text(f.offset, f.capacity);
}

std::string path(const std::string &dataDirectory, const char *name)
{
    return joinPath(dataDirectory, name);
}

std::string bytesOf(const Record &record)
{
    return std::string(record.bytes().begin(), record.bytes().end());
}

Record recordOf(std::string_view bytes)
{
    return Record(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

} // namespace

Record defaultEnvelopeSettings()
{
    Record r(kEnvelopeSettingsSize);
    const char *sizes[4] = {"50", "100", "150", "200"};
    // Size n gets n × 50 for both left and top, e.g. size 3 gets 150/150. The sender lines are not
    // set.
    for (int i = 0; i < 4; ++i) {
        r.setText(324 + 6 * i, 5, sizes[i]); // l1..l4
        r.setText(348 + 6 * i, 5, sizes[i]); // g1..g4
    }
    // The literals 5 and 50 must stay equal to kPositionCapacity and kSenderPositionCapacity,
    // which positionFields uses to read these fields back.
    r.setText(372, 5, "5");  // od
    r.setText(378, 50, "5"); // l_n
    r.setText(429, 50, "5"); // g_n
    return r;
}

void ensureEnvelopeSettings(const std::string &dataDirectory)
{
    // Only the settings file gets content. The logo, address-form and orientation files start as
    // zero bytes of their record sizes.
    createIfMissing(path(dataDirectory, kEnvelopeLogoFile), std::string(kEnvelopeLogoSize, '\0'));
    createIfMissing(path(dataDirectory, kEnvelopeSettingsFile), bytesOf(defaultEnvelopeSettings()));
    createIfMissing(path(dataDirectory, kEnvelopeAddressFormFile), std::string(kEnvelopeAddressFormSize, '\0'));
    createIfMissing(path(dataDirectory, kEnvelopeOrientationFile), std::string(kEnvelopeOrientationSize, '\0'));
}

Record positionsRecord(const EnvelopeSettings &settings)
{
    Record r(kEnvelopeSettingsSize);
    store(r, senderFields(), settings);
    store(r, positionFields(), settings);
    return r;
}

Record logoRecord(const EnvelopeSettings &settings)
{
    Record r(kEnvelopeLogoSize);
    store(r, logoFields(), settings);
    return r;
}

Record orientationRecord(const EnvelopeSettings &settings)
{
    Record r(kEnvelopeOrientationSize);
    // An out-of-range size is stored as 1, so the record always reads back with a size the window
    // can tick.
    r.setByte(0, std::uint8_t(settings.size >= 1 && settings.size <= 4 ? settings.size : 1));
    r.setFlag(1, settings.logo);
    r.setFlag(2, settings.landscape);
    return r;
}

void readPositionsRecord(const Record &record, EnvelopeSettings &settings, bool senderLines)
{
    // With senderLines false, the sender lines already in settings stay, e.g. those the card
    // handed over.
    if (senderLines)
        load(record, senderFields(), settings);
    load(record, positionFields(), settings);
}

void readLogoRecord(const Record &record, EnvelopeSettings &settings)
{
    load(record, logoFields(), settings);
}

void readOrientationRecord(const Record &record, EnvelopeSettings &settings)
{
    const int size = record.byte(0);
    // A stored 0, or a byte such as 5, both read as size 1.
    settings.size = size >= 1 && size <= 4 ? size : 1;
    settings.logo = record.flag(1);
    settings.landscape = record.flag(2);
}

std::string profileBytes(const EnvelopeSettings &settings)
{
    // The profile is 480 + 243 + 3 = 726 bytes, in the order readProfileBytes slices them.
    return bytesOf(positionsRecord(settings)) + bytesOf(logoRecord(settings)) + bytesOf(orientationRecord(settings));
}

std::optional<std::string> profileSizeDefect(std::size_t size)
{
    if (size == kEnvelopeProfileSize)
        return std::nullopt;
    return "Plik nie jest profilem koperty: ma " + std::to_string(size) + " bajtów, a profil ma " +
           std::to_string(kEnvelopeProfileSize) + ".";
}

std::optional<std::string> profileDefect(std::string_view bytes)
{
    if (auto defect = profileSizeDefect(bytes.size()))
        return defect;
    // Only length bytes are checked. A length within the capacity keeps the text read inside its
    // field; the characters themselves pass unchecked.
    const auto check = [&](std::size_t base, const std::vector<TextField> &fields) -> std::optional<std::string> {
        for (const auto &f : fields) {
            const auto length = static_cast<unsigned char>(bytes[base + f.offset]);
            if (length > f.capacity)
                return "Plik profilu jest uszkodzony: pole w bajcie " + std::to_string(base + f.offset) +
                       " podaje długość " + std::to_string(length) + ", a mieści najwyżej " +
                       std::to_string(f.capacity) + " znaków.";
        }
        return std::nullopt;
    };
    auto fields = senderFields();
    const auto positions = positionFields();
    fields.insert(fields.end(), positions.begin(), positions.end());
    // Sender and position fields are checked from base 0, and logo fields from base 480, where the
    // logo record starts. The orientation bytes are not checked because any size byte reads as
    // 1..4.
    if (auto defect = check(0, fields))
        return defect;
    return check(kEnvelopeSettingsSize, logoFields());
}

void readProfileBytes(std::string_view bytes, EnvelopeSettings &settings)
{
    // The sender lines come from the profile here. The last substr has no length and takes the
    // remaining 3 bytes, which the size check guaranteed.
    readPositionsRecord(recordOf(bytes.substr(0, kEnvelopeSettingsSize)), settings, true);
    readLogoRecord(recordOf(bytes.substr(kEnvelopeSettingsSize, kEnvelopeLogoSize)), settings);
    readOrientationRecord(recordOf(bytes.substr(kEnvelopeSettingsSize + kEnvelopeLogoSize)), settings);
}

void readEnvelopeDefaults(const std::string &dataDirectory, EnvelopeSettings &settings, bool senderLines)
{
    // Each read can throw IoError after earlier reads have already changed settings, so a failure
    // can leave them partly updated.
    readOrientationRecord(readRecordAt(path(dataDirectory, kEnvelopeOrientationFile), kEnvelopeOrientationSize, 0),
                          settings);
    readLogoRecord(readRecordAt(path(dataDirectory, kEnvelopeLogoFile), kEnvelopeLogoSize, 0), settings);
    readPositionsRecord(readRecordAt(path(dataDirectory, kEnvelopeSettingsFile), kEnvelopeSettingsSize, 0), settings,
                        senderLines);
}

void writeEnvelopeDefaults(const std::string &dataDirectory, const EnvelopeSettings &settings)
{
    // Each file is replaced on its own, so an error in a later write leaves the earlier files
    // already rewritten.
    writeFileAtomically(path(dataDirectory, kEnvelopeSettingsFile), bytesOf(positionsRecord(settings)));
    writeFileAtomically(path(dataDirectory, kEnvelopeLogoFile), bytesOf(logoRecord(settings)));
    writeFileAtomically(path(dataDirectory, kEnvelopeOrientationFile), bytesOf(orientationRecord(settings)));
}

std::string readAddressForm(const std::string &dataDirectory)
{
    return readRecordAt(path(dataDirectory, kEnvelopeAddressFormFile), kEnvelopeAddressFormSize, 0)
        .text(0, kAddressFormCapacity);
}

void writeAddressForm(const std::string &dataDirectory, const std::string &form)
{
    Record r(kEnvelopeAddressFormSize);
    r.setText(0, kAddressFormCapacity, form);
    writeFileAtomically(path(dataDirectory, kEnvelopeAddressFormFile), bytesOf(r));
}

int envelopePosition(const std::string &text)
{
    // The result is clamped at 99999. For example, "120mm" gives 120, an empty text gives 0 and
    // "1234567" gives 99999.
    return int(std::min<std::int64_t>(readDigits(text), kLargestPosition));
}

} // namespace office
