#pragma once

#include "common/print_canvas.h"

#include <QFont>
#include <memory>

class QPainter;
class QPrinter;

namespace office {

// A printer that writes a PDF file (or shows a preview as one): laid out at
// the 600 dpi of a usual office printer, on the whole sheet, since a file has
// no border that a printer cannot reach.
void setUpPdfPrinter(QPrinter &printer);

// The print canvas on a Qt printer (a real printer or a PDF file). The painter
// stays unscaled: coordinates are multiplied by the pixels per unit, and the
// font gets its height in printer pixels, so nothing is scaled twice.
class QtPrintCanvas : public PrintCanvas {
public:
    explicit QtPrintCanvas(std::unique_ptr<QPrinter> printer);
    // On a printer owned elsewhere: a print preview's, whose pages are shown,
    // not printed (`preview`), or one a dialog has set up.
    QtPrintCanvas(QPrinter &printer, bool preview);
    // A job begun and not ended is aborted.
    ~QtPrintCanvas() override;

    QPrinter &printer() { return *printer_; }
    // The font texts are drawn with now.
    QFont currentFont() const;

    void setLandscape() override;
    void setPortrait() override;
    void newPage() override;
    void printText(int x, int y, const std::string &text) override;
    void printTextWithin(int x, int y, int width, const std::string &text) override;
    void printTextRight(int x, int y, int width, const std::string &text) override;
    // A printer prints every job on its own; a PDF file or a preview is one output.
    bool separateJobs() const override;
    void frame(int x, int y, int width, int height) override;
    void picture(int x, int y, int width, int height, const std::string &imagePath) override;
    void pictureInPixels(int left, int top, int right, int bottom, const std::string &imagePath) override;
    void fillInPixels(int left, int top, int right, int bottom) override;

protected:
    DeviceMetrics deviceMetrics() const override;
    void startJob() override;
    void finishJob() override;

private:
    QPainter &painter();
    // The text with its left end at a pixel of the page, its top at y units,
    // its width scaled (1 draws it as it is); the painter's font is set.
    void drawNarrowed(int leftPixels, int y, const QString &text, double scale);

    std::unique_ptr<QPrinter> owned_;
    QPrinter *printer_;
    bool preview_ = false;
    std::unique_ptr<QPainter> painter_;
};

} // namespace office
