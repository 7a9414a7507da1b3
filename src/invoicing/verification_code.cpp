#include "invoicing/verification_code.h"

#include <qrencode.h>

#include <algorithm>
#include <memory>

namespace office::invoice {
namespace {

// The white border every reader needs around the code, in modules.
constexpr int kQuietZone = 4;

struct QrDeleter {
    void operator()(QRcode *code) const { QRcode_free(code); }
};

} // namespace

QrModules qrModules(const std::string &text)
{
    QrModules modules;
    // Level M keeps the code readable with a fold or a smudge on the paper.
    std::unique_ptr<QRcode, QrDeleter> code(QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M));
    if (!code)
        return modules;
    modules.width = code->width;
    modules.dark.resize(std::size_t(code->width) * std::size_t(code->width));
    for (std::size_t i = 0; i < modules.dark.size(); ++i)
        modules.dark[i] = (code->data[i] & 1) != 0;
    return modules;
}

void drawVerificationCode(PrintCanvas &canvas, int x, int y, const VerificationCode &code)
{
    const QrModules modules = qrModules(code.link);
    const PageMeasure &page = canvas.page();
    const int ux = page.pixelsPerUnitX > 0 ? page.pixelsPerUnitX : 1;
    const int uy = page.pixelsPerUnitY > 0 ? page.pixelsPerUnitY : 1;
    if (modules.width > 0) {
        // Whole pixels per module, the same across and down, so the modules meet
        // exactly; what is left of the square goes around the code.
        const int side = std::min(kVerificationCodeSize * ux, kVerificationCodeSize * uy);
        const int module = std::max(1, side / (modules.width + 2 * kQuietZone));
        const int left = x * ux + (side - module * modules.width) / 2;
        const int top = y * uy + (side - module * modules.width) / 2;
        const std::int32_t pen = canvas.penColour();
        canvas.setPenColour(0);
        for (int row = 0; row < modules.width; ++row)
            for (int column = 0; column < modules.width;) {
                if (!modules.at(row, column)) {
                    ++column;
                    continue;
                }
                int end = column;
                while (end < modules.width && modules.at(row, end))
                    ++end;
                canvas.fillInPixels(left + column * module, top + row * module, left + end * module,
                                    top + (row + 1) * module);
                column = end;
            }
        canvas.setPenColour(pen);
    }
    const PrintFont kept = canvas.font();
    canvas.setPrintFont(kept.face, kVerificationCaptionPoints);
    canvas.setFontStyles(0);
    canvas.printTextWithin(x + 1, y + kVerificationCodeSize, kVerificationCaptionRoom, code.caption);
    canvas.setFont(kept);
}

} // namespace office::invoice
