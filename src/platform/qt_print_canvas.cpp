/*
 * Implements PrintCanvas on a QPrinter through one QPainter, created in startJob and ended in
 * finishJob, which the base's job handling calls. Drawing before a job has begun starts it through
 * painter(). Positions come in units and are multiplied by page().pixelsPerUnitX and
 * pixelsPerUnitY into printer pixels, and texts use currentFont, whose height is set in pixels. A
 * canvas either owns its printer through owned_ or borrows one, such as a print preview's.
 */
#include "platform/qt_print_canvas.h"

#include "common/fonts.h"
#include "common/io_error.h"
#include "platform/qt_font.h"
#include "platform/qt_text.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace office {

void setUpPdfPrinter(QPrinter &printer)
{
    printer.setResolution(600);
    // Full page puts the origin at the paper's corner rather than at the printable area's.
    printer.setFullPage(true);
}

// owned_ is declared before printer_, so owned_.get() already holds the printer when printer_ is
// set.
QtPrintCanvas::QtPrintCanvas(std::unique_ptr<QPrinter> printer) : owned_(std::move(printer)), printer_(owned_.get())
{
}

QtPrintCanvas::QtPrintCanvas(QPrinter &printer, bool preview) : printer_(&printer), preview_(preview) {}

bool QtPrintCanvas::separateJobs() const
{
    // Native format with no output file means a real printer.
    return !preview_ && printer_->outputFormat() == QPrinter::NativeFormat && printer_->outputFileName().isEmpty();
}

QtPrintCanvas::~QtPrintCanvas()
{
    // Aborting keeps a job that was begun and never ended from reaching the printer.
    if (jobStarted())
        printer_->abort();
    painter_.reset();
}

DeviceMetrics QtPrintCanvas::deviceMetrics() const
{
    return {printer_->logicalDpiX(), printer_->logicalDpiY(), printer_->width(), printer_->height()};
}

void QtPrintCanvas::startJob()
{
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_)) {
        // The painter that failed to begin is dropped before the IoError is thrown, which names
        // the output file, or the printer when there is none.
        painter_.reset();
        const QString target =
            printer_->outputFileName().isEmpty() ? printer_->printerName() : printer_->outputFileName();
        throw IoError(us(target), "rozpoczęcie wydruku", "drukarka nie przyjęła zadania");
    }
}

void QtPrintCanvas::finishJob()
{
    // end() sends out the last page.
    if (painter_)
        painter_->end();
    painter_.reset();
}

QPainter &QtPrintCanvas::painter()
{
    // Drawing before beginJob starts the job, as the printer object of old did.
    if (!painter_)
        beginJob();
    return *painter_;
}

void QtPrintCanvas::setLandscape()
{
    printer_->setPageOrientation(QPageLayout::Landscape);
}

void QtPrintCanvas::setPortrait()
{
    printer_->setPageOrientation(QPageLayout::Portrait);
}

void QtPrintCanvas::newPage()
{
    // Before any job there is no page to leave, so no empty first page is made.
    if (!painter_)
        return;
    printer_->newPage();
    painter_->resetTransform();
}

QFont QtPrintCanvas::currentFont() const
{
    const PrintFont &f = font();
    QFont qfont;
    if (!f.face.empty())
        qfont.setFamily(qs(f.face));
    const int resolution = page().resolutionY > 0 ? page().resolutionY : printer_->logicalDpiY();
    // fontHeight's result is negated; only a positive value sets a pixel size, otherwise QFont's
    // default size stays.
    const int height = -fontHeight(f.size, resolution);
    if (height > 0)
        qfont.setPixelSize(height);
    qfont.setBold(f.styles & FontSetting::Bold);
    qfont.setItalic(f.styles & FontSetting::Italic);
    qfont.setUnderline(f.styles & FontSetting::Underline);
    qfont.setStrikeOut(f.styles & FontSetting::StrikeOut);
    return qfont;
}

void QtPrintCanvas::printText(int x, int y, const std::string &text)
{
    QPainter &p = painter();
    p.setFont(currentFont());
    p.setPen(toQColor(font().colour));
    const QFontMetrics metrics(p.font(), printer_);
    // y is the text's top, so the ascent moves the baseline down: y = 10 units at 50 pixels per
    // unit with ascent 40 puts it at 540.
    p.drawText(QPoint(x * page().pixelsPerUnitX, y * page().pixelsPerUnitY + metrics.ascent()), qs(text));
}

void QtPrintCanvas::printTextWithin(int x, int y, int width, const std::string &text)
{
    QPainter &p = painter();
    p.setFont(currentFont());
    const QFontMetrics metrics(p.font(), printer_);
    const QString shown = qs(text);
    const int room = width * page().pixelsPerUnitX;
    const int needed = metrics.horizontalAdvance(shown);
    // A width of 0 or less means no limit and the text is printed as it is.
    if (room <= 0 || needed <= room) {
        printText(x, y, text);
        return;
    }
    // Worked example: room 500 pixels, text 800 pixels gives a scale of 0.625.
    drawNarrowed(x * page().pixelsPerUnitX, y, shown, double(room) / needed);
}

void QtPrintCanvas::printTextRight(int x, int y, int width, const std::string &text)
{
    QPainter &p = painter();
    p.setFont(currentFont());
    const QFontMetrics metrics(p.font(), printer_);
    QString shown = qs(text);
    qsizetype blanks = 0;
    // Leading blanks are dropped, so text padded with spaces lines up by its visible right end.
    while (blanks < shown.size() && shown.at(blanks) == QLatin1Char(' '))
        ++blanks;
    shown.remove(0, blanks);
    const int room = width * page().pixelsPerUnitX;
    const int needed = metrics.horizontalAdvance(shown);
    if (room <= 0) {
        printText(x, y, text);
        return;
    }
    const int left = x * page().pixelsPerUnitX;
    if (needed <= room)
        drawNarrowed(left + room - needed, y, shown, 1.0);
    else
        drawNarrowed(left, y, shown, double(room) / needed);
}

void QtPrintCanvas::drawNarrowed(int leftPixels, int y, const QString &text, double scale)
{
    QPainter &p = painter();
    const QFontMetrics metrics(p.font(), printer_);
    // Narrowed rather than cut: every character stays on the paper and readable.
    p.setPen(toQColor(font().colour));
    // save and restore keep the translation and scaling from reaching later drawing.
    p.save();
    p.translate(leftPixels, y * page().pixelsPerUnitY + metrics.ascent());
    p.scale(scale, 1.0);
    p.drawText(QPoint(0, 0), text);
    p.restore();
}

void QtPrintCanvas::frame(int x, int y, int width, int height)
{
    QPainter &p = painter();
    QPen pen(toQColor(penColour()));
    // Worked example: 50 pixels per unit gives a 4 pixel line; below 12 pixels per unit the line
    // is 1 pixel.
    pen.setWidth(std::max(1, page().pixelsPerUnitY / 12));
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const int ux = page().pixelsPerUnitX;
    const int uy = page().pixelsPerUnitY;
    p.drawRect(QRect(x * ux, y * uy, width * ux, height * uy));
}

void QtPrintCanvas::picture(int x, int y, int width, int height, const std::string &imagePath)
{
    QPainter &p = painter();
    const QImage image(qs(imagePath));
    // An image that cannot be loaded draws nothing and reports nothing.
    if (image.isNull())
        return;
    const int ux = page().pixelsPerUnitX;
    const int uy = page().pixelsPerUnitY;
    p.drawImage(QRect(x * ux, y * uy, width * ux, height * uy), image);
}

void QtPrintCanvas::pictureInPixels(int left, int top, int right, int bottom, const std::string &imagePath)
{
    QPainter &p = painter();
    const QImage image(qs(imagePath));
    if (!image.isNull())
        p.drawImage(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), image);
}

void QtPrintCanvas::fillInPixels(int left, int top, int right, int bottom)
{
    // Empty or inverted rectangles are skipped.
    if (right <= left || bottom <= top)
        return;
    painter().fillRect(QRect(left, top, right - left, bottom - top), toQColor(penColour()));
}

} // namespace office
