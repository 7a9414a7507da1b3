#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace office {

// A font as a font file keeps it: colour 0x00BBGGRR, face, size in points, styles.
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
// face and base size the printouts use.
struct CurrentFonts {
    FontSetting font;
    std::string printFace;
    std::int32_t printSize = 0;
};

// The folder of the font files: FONT in the start-up (current) directory.
std::string fontFilePath(const std::string &startDirectory, const std::string &fileName);

// Reads a font file; nullopt when there is none. Throws IoError when it cannot be read.
std::optional<FontSetting> readFontFile(const std::string &path);
void writeFontFile(const std::string &path, const FontSetting &font);

// Reads the font file into the current values; a missing file changes nothing.
void readFonts(const std::string &path, CurrentFonts &current);

constexpr const char *kPrintFontFile = "font_kwedo_2007.dat";

} // namespace office
