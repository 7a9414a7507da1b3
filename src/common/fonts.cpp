#include "common/fonts.h"

#include "common/files.h"
#include "common/record_file.h"

namespace office {
namespace {
constexpr std::size_t kColourOffset = 0;
constexpr std::size_t kFaceOffset = 4;
constexpr std::size_t kSizeOffset = 68;
constexpr std::size_t kStylesOffset = 72;
} // namespace

std::string fontFilePath(const std::string &startDirectory, const std::string &fileName)
{
    return joinPath(joinPath(startDirectory, "FONT"), fileName);
}

std::optional<FontSetting> readFontFile(const std::string &path)
{
    if (!fileExists(path))
        return std::nullopt;
    const Record r = readRecordAt(path, FontSetting::kSize, 0);
    FontSetting f;
    f.colour = r.int32(kColourOffset);
    f.face = r.text(kFaceOffset, FontSetting::kFaceCapacity);
    f.size = r.int32(kSizeOffset);
    f.styles = r.byte(kStylesOffset) & 0x0F;
    return f;
}

void writeFontFile(const std::string &path, const FontSetting &font)
{
    Record r(FontSetting::kSize);
    r.setInt32(kColourOffset, font.colour);
    r.setText(kFaceOffset, FontSetting::kFaceCapacity, font.face);
    r.setInt32(kSizeOffset, font.size);
    r.setByte(kStylesOffset, font.styles);
    writeAllRecords(path, {r});
}

void readFonts(const std::string &path, CurrentFonts &current)
{
    if (auto font = readFontFile(path)) {
        current.font = *font;
        current.printFace = font->face;
        current.printSize = font->size;
    }
}

} // namespace office
