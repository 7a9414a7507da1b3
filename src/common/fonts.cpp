/*
 * Converts a FontSetting to and from a fixed 76-byte record: the colour at byte 0, the face at
 * byte 4 in at most 60 bytes, the size at byte 68 and the style bits at byte 72. It reads and
 * writes such records as font files under the FONT folder. CzytajFonty copies a file's font into
 * the CurrentFonts values. ZapiszFonty presets the chooser from the file, writes the choice, and
 * only then updates the current values from the record that was written.
 */
#include "common/fonts.h"

#include "common/files.h"
#include "common/record_file.h"

#include <filesystem>

namespace office {
namespace {
constexpr std::size_t kColourOffset = 0;
constexpr std::size_t kFaceOffset = 4;
constexpr std::size_t kSizeOffset = 68;
constexpr std::size_t kStylesOffset = 72;
// Only the Bold, Italic, Underline and StrikeOut bits are kept, both when writing and when
// reading.
constexpr std::uint8_t kStyleBits = 0x0F;

std::string processDirectory()
{
    std::error_code error;
    const auto path = std::filesystem::current_path(error);
    // If the current directory cannot be found, "." is used, so the path stays relative.
    return error ? std::string(".") : path.string();
}

Record toRecord(const FontSetting &font)
{
    Record r(FontSetting::kSize);
    r.setInt32(kColourOffset, font.colour);
    r.setText(kFaceOffset, FontSetting::kFaceCapacity, font.face);
    r.setInt32(kSizeOffset, font.size);
    r.setByte(kStylesOffset, font.styles & kStyleBits);
    return r;
}

FontSetting fromRecord(const Record &r)
{
    FontSetting f;
    f.colour = r.int32(kColourOffset);
    f.face = r.text(kFaceOffset, FontSetting::kFaceCapacity);
    f.size = r.int32(kSizeOffset);
    f.styles = r.byte(kStylesOffset) & kStyleBits;
    return f;
}

} // namespace

void CurrentFonts::set(const FontSetting &setting)
{
    font = setting;
    printFace = setting.face;
    // The print face and base size are replaced together with the font on every successful read or
    // choice.
    printSize = setting.size;
}

std::string fontFilePath(const std::string &fileName)
{
    return fontFilePath(processDirectory(), fileName);
}

std::string fontFilePath(const std::string &directory, const std::string &fileName)
{
    // Example: directory "/data" and file "x.dat" give "/data/FONT/x.dat".
    return joinPath(joinPath(directory, "FONT"), fileName);
}

std::optional<FontSetting> readFontFile(const std::string &path)
{
    if (!fileExists(path))
        return std::nullopt;
    return fromRecord(readRecordAt(path, FontSetting::kSize, 0));
}

void writeFontFile(const std::string &path, const FontSetting &font)
{
    writeAllRecords(path, {toRecord(font)});
}

void CzytajFonty(const std::string &path, CurrentFonts &current)
{
    if (auto font = readFontFile(path))
        current.set(*font);
}

bool ZapiszFonty(const std::string &path, CurrentFonts &current, const FontChooser &choose)
{
    // With no file, the preset is a default FontSetting: colour 0, no face, size 0, no style.
    const FontSetting preset = readFontFile(path).value_or(FontSetting{});
    const std::optional<FontSetting> chosen = choose(preset);
    if (!chosen)
        return false;
    // The current values are the font as stored, the face cut like the file's.
    const Record stored = toRecord(*chosen);
    // The file is written before the current values change, so an IoError from the write leaves
    // them untouched.
    writeAllRecords(path, {stored});
    // The current values are taken back from the record, so they hold the face as the file keeps
    // it rather than as it was chosen.
    current.set(fromRecord(stored));
    return true;
}

} // namespace office
