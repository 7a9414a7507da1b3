#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace office {

// A font as a font file keeps it: colour 0x00BBGGRR (or a system colour code),
// face, size in points (0: the platform's default height), styles.
struct FontSetting {
    static constexpr std::size_t kSize = 76;
    static constexpr std::size_t kFaceCapacity = 60;
    enum Style : std::uint8_t { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };

    std::int32_t colour = 0;
    std::string face;
    std::int32_t size = 0;
    std::uint8_t styles = 0;

    bool operator==(const FontSetting &) const = default;
};

// The current font values of a program: the last font read or chosen, and the
// face and base size the printouts use. At start: black, no face, size 0, no style.
struct CurrentFonts {
    FontSetting font;
    std::string printFace;
    std::int32_t printSize = 0;

    // Every successful read or choice replaces all the values.
    void set(const FontSetting &setting);
};

// A font file in the FONT folder of the process's current directory. The font
// files belong to the workstation and follow the current directory when a
// program makes the data directory current.
std::string fontFilePath(const std::string &fileName);
// The same under an explicit directory.
std::string fontFilePath(const std::string &directory, const std::string &fileName);

// Reads a font file; nullopt when there is none. Throws IoError when it cannot be read.
std::optional<FontSetting> readFontFile(const std::string &path);
// Creates the file anew with one record; the face is cut to 60 characters.
// Throws IoError (for example when the FONT folder is missing).
void writeFontFile(const std::string &path, const FontSetting &font);

// CzytajFonty: the font file into the current values; a missing file changes nothing.
void CzytajFonty(const std::string &path, CurrentFonts &current);

// Shows the font dialog preset with a font; nullopt when it was cancelled.
using FontChooser = std::function<std::optional<FontSetting>(const FontSetting &preset)>;

// ZapiszFonty: lets the user choose a font, preset from the file when there is
// one, and stores it in the file and the current values. Returns false when the
// choice was cancelled (nothing changes). When the file cannot be written the
// IoError leaves the current values as they were.
bool ZapiszFonty(const std::string &path, CurrentFonts &current, const FontChooser &choose);

constexpr const char *kPrintFontFile = "font_kwedo_2007.dat";

} // namespace office
