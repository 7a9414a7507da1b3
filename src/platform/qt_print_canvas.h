#pragma once

#include "common/print_canvas.h"

#include <QFont>
#include <memory>

class QPainter;
class QPrinter;

namespace office {

// The print canvas on a Qt printer (a real printer or a PDF file). The painter
// stays unscaled: coordinates are multiplied by the pixels per unit, and the
// font gets its height in printer pixels, so nothing is scaled twice.
class QtPrintCanvas : public PrintCanvas {
public:
    explicit QtPrintCanvas(std::unique_ptr<QPrinter> printer);
    // A job begun and not ended is aborted.
    ~QtPrintCanvas() override;

    QPrinter &printer() { return *printer_; }
    // The font texts are drawn with now.
    QFont currentFont() const;

    void setLandscape() override;
    void setPortrait() override;
    void newPage() override;
    void printText(int x, int y, const std::string &text) override;
    void frame(int x, int y, int width, int height) override;
    void picture(int x, int y, int width, int height, const std::string &imagePath) override;
    void pictureInPixels(int left, int top, int right, int bottom, const std::string &imagePath) override;

protected:
    DeviceMetrics deviceMetrics() const override;
    void startJob() override;
    void finishJob() override;

private:
    QPainter &painter();

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
};

} // namespace office
