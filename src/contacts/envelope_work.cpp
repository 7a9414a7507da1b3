/*
 * Carries out the envelope window's buttons on the settings and address the window hands over.
 * These are preparing from the default files, saving or reading defaults and profiles, attaching
 * or detaching a logo, printing and closing. Each file step runs inside guarded, which reports an
 * IoError through the dialogs and returns false. The picture follows settings.logoPath and is
 * reloaded or cleared by each step that can change it. The caption tells whether the defaults or a
 * named profile are loaded.
 */
#include "contacts/envelope_work.h"

#include "common/codepage.h"
#include "common/dialogs.h"
#include "common/files.h"
#include "common/io_error.h"
#include "common/printout.h"

namespace office {

EnvelopeWork::EnvelopeWork(Dialogs &dialogs, std::string dataDirectory, CurrentFonts &fonts, PictureProbe probe)
    : dialogs_(dialogs), dataDirectory_(std::move(dataDirectory)), fonts_(fonts), probe_(std::move(probe)),
      caption_(kDefaultProfileCaption)
{
}

bool EnvelopeWork::guarded(const std::function<void()> &step)
{
    // Only IoError is caught; any other exception passes through to the caller.
    try {
        step();
        return true;
    } catch (const IoError &error) {
        dialogs_.reportIoError(error);
        return false;
    }
}

std::string EnvelopeWork::profileFolder() const
{
    return joinPath(dataDirectory_, "Koperty");
}

std::string EnvelopeWork::sizeLabel() const
{
    // An out-of-range size labels size 1. For example, size 3 with l3 "150" and g3 "150" gives
    // "Rozmiar 150X150".
    const std::size_t i = std::size_t(settings.size >= 1 && settings.size <= 4 ? settings.size : 1) - 1;
    return "Rozmiar " + settings.left[i] + "X" + settings.top[i];
}

void EnvelopeWork::loadPicture()
{
    picture_.reset();
    // An empty path or a missing file leaves no picture, which keeps "drukuj obrazek" disabled.
    // The probe can still refuse a file that exists.
    if (settings.logoPath.empty() || !fileExists(settings.logoPath))
        return;
    if (const auto size = probe_(settings.logoPath))
        picture_ = LogoPicture{settings.logoPath, size->width, size->height};
}

void EnvelopeWork::prepare()
{
    // The defaults are read with senderLines false, so the sender lines handed over by the card
    // survive the reset. Every other setting starts from the EnvelopeSettings defaults.
    const std::array<std::string, 4> sender = settings.sender;
    settings = EnvelopeSettings{};
    settings.sender = sender;
    picture_.reset();
    // A failure is reported, and the window keeps whatever was read before the error.
    guarded([&] {
        ensureEnvelopeSettings(dataDirectory_);
        readEnvelopeDefaults(dataDirectory_, settings, false);
        address.form = readAddressForm(dataDirectory_);
    });
    loadPicture();
    caption_ = kDefaultProfileCaption;
}

void EnvelopeWork::saveDefaults()
{
    guarded([&] { writeEnvelopeDefaults(dataDirectory_, settings); });
    loadPicture();
}

void EnvelopeWork::readDefaults()
{
    if (!dialogs_.ask(kReadDefaultsQuestion, "Pytanie"))
        return;
    // Reading into a separate object leaves the window's settings unchanged when a file fails.
    EnvelopeSettings read;
    if (!guarded([&] { readEnvelopeDefaults(dataDirectory_, read, true); }))
        return;
    settings = read;
    loadPicture();
    caption_ = kDefaultProfileCaption;
}

void EnvelopeWork::saveProfile()
{
    const auto path = dialogs_.saveFile({"Zapisz profil", kProfileFilter, "pro", profileFolder()});
    if (!path)
        return;
    guarded([&] { writeFileAtomically(*path, profileBytes(settings)); });
}

void EnvelopeWork::readProfile()
{
    const auto path = dialogs_.openFile({"Czytaj profil", kProfileFilter, "pro", profileFolder()});
    if (!path)
        return;
    // A file of another size is refused before it is read in.
    std::size_t size = 0;
    std::string bytes;
    // Only a file of exactly 726 bytes is read whole. Any other size is refused from its size
    // alone, without reading it.
    if (!guarded([&] {
            size = fileSize(*path);
            if (size == kEnvelopeProfileSize)
                bytes = readWholeFile(*path);
        }))
        return;
    auto defect = size == kEnvelopeProfileSize ? profileDefect(bytes) : profileSizeDefect(size);
    if (defect) {
        dialogs_.inform(*defect + "\rProfil " + *path + " nie został wczytany.", "Informacja");
        return;
    }
    // The bytes passed profileDefect, which readProfileBytes requires.
    readProfileBytes(bytes, settings);
    loadPicture();
    // The caption appends the profile's full path to kProfileCaption.
    caption_ = kProfileCaption + *path;
}

void EnvelopeWork::attachPicture()
{
    const auto path = dialogs_.openFile({"Dołącz obrazek", kPictureFilter, "jpg", dataDirectory_});
    if (!path)
        return;
    // The path is what a profile keeps: it must fit its field whole, in the
    // code page of the files, or the profile would name another file.
    if (!charactersNotInCp1250(*path).empty()) {
        dialogs_.inform("Ścieżki obrazka nie da się zapisać w ustawieniach kopert: zawiera znaki spoza "
                        "polskiej strony kodowej.\r" + *path + "\rPrzenieś obrazek do innego folderu.",
                        "Informacja");
        return;
    }
    // Characters are counted rather than UTF-8 bytes, since the check above leaves only code-page
    // characters, one byte each in the file.
    if (utf8Length(*path) > kLogoPathCapacity) {
        dialogs_.inform("Ścieżka obrazka jest za długa (" + std::to_string(utf8Length(*path)) +
                            " znaków, mieści się najwyżej " + std::to_string(kLogoPathCapacity) + ").\r" + *path +
                            "\rPrzenieś obrazek do folderu o krótszej ścieżce.",
                        "Informacja");
        return;
    }
    // The probe runs after the path checks. Its size goes into the loaded picture together with
    // the stored path.
    const auto size = probe_(*path);
    if (!size) {
        dialogs_.inform("Pliku nie da się wczytać jako obrazka:\r" + *path, "Informacja");
        return;
    }
    settings.logoPath = *path;
    picture_ = LogoPicture{*path, size->width, size->height};
}

void EnvelopeWork::detachPicture()
{
    settings.logoPath.clear();
    picture_.reset();
}

void EnvelopeWork::print()
{
    auto canvas = dialogs_.beginPrint("Koperta");
    if (!canvas)
        return;
    // The logo prints only when it is ticked and a picture is loaded.
    const std::optional<LogoPicture> logo = settings.logo ? picture_ : std::nullopt;
    std::optional<AddressPlacement> printed;
    guarded([&] { printed = printEnvelope(*canvas, fonts_, printFontPath(), settings, address, logo, &dialogs_); });
    // A notice follows only when the addressee was moved or did not fit. The asked position is the
    // chosen size's edits, clamped the same way printEnvelope reads them.
    if (printed && (printed->moved || !printed->fits)) {
        const int size = settings.size >= 1 && settings.size <= 4 ? settings.size : 1;
        const AddressPlacement asked{envelopePosition(settings.left[std::size_t(size - 1)]),
                                     envelopePosition(settings.top[std::size_t(size - 1)]), false};
        dialogs_.inform(movedAddressNotice(size, asked, *printed), "Informacja");
    }
}

bool EnvelopeWork::finish()
{
    if (!dialogs_.ask(kEndQuestion, "Pytanie"))
        return false;
    // The window may close only after the form of address is written; a write error keeps it open.
    return guarded([&] { writeAddressForm(dataDirectory_, address.form); });
}

} // namespace office
