/*
 * Records a printout instead of drawing it: each call appends an entry to the shared PrintLog,
 * tagged with the log's current page count, so a test can read back what went on which page after
 * the canvas is gone. startJob and newPage each add a page with its orientation, so anything drawn
 * before the first startJob is tagged page 0.
 */
#include "common/recording_canvas.h"

#include <utility>

namespace office {

std::vector<PrintLog::Text> PrintLog::textsOn(int page) const
{
    std::vector<Text> result;
    for (const auto &t : texts)
        if (t.page == page)
            result.push_back(t);
    return result;
}

RecordingCanvas::RecordingCanvas(std::shared_ptr<PrintLog> log, DeviceMetrics device, bool separateJobs)
    : log_(std::move(log)), portrait_(device), separate_(separateJobs)
{
}

void RecordingCanvas::setLandscape()
{
    landscape_ = true;
}

void RecordingCanvas::setPortrait()
{
    landscape_ = false;
}

DeviceMetrics RecordingCanvas::deviceMetrics() const
{
    if (!landscape_)
        return portrait_;
    // Landscape swaps both resolutions and both sizes: the default A4 page of 4960 x 7015 at 600
    // dpi reports 7015 wide by 4960 high.
    return {portrait_.resolutionY, portrait_.resolutionX, portrait_.heightPixels, portrait_.widthPixels};
}

void RecordingCanvas::startJob()
{
    log_->started = true;
    log_->ended = false;
    // Pages are not reset per job: a second job after a three-page one starts on page 4.
    ++log_->jobs;
    ++log_->pages;
    log_->orientations.push_back(landscape_ ? "landscape" : "portrait");
}

void RecordingCanvas::finishJob()
{
    log_->ended = true;
}

void RecordingCanvas::newPage()
{
    ++log_->pages;
    log_->orientations.push_back(landscape_ ? "landscape" : "portrait");
}

void RecordingCanvas::printText(int x, int y, const std::string &text)
{
    log_->texts.push_back({log_->pages, x, y, text, font()});
}

void RecordingCanvas::printTextWithin(int x, int y, int width, const std::string &text)
{
    log_->texts.push_back({log_->pages, x, y, text, font(), width});
}

void RecordingCanvas::printTextRight(int x, int y, int width, const std::string &text)
{
    log_->texts.push_back({log_->pages, x, y, text, font(), width, true});
}

void RecordingCanvas::frame(int x, int y, int width, int height)
{
    log_->boxes.push_back({log_->pages, x, y, width, height, penColour()});
}

void RecordingCanvas::picture(int x, int y, int width, int height, const std::string &imagePath)
{
    log_->pictures.push_back({log_->pages, x, y, width, height, imagePath});
}

void RecordingCanvas::pictureInPixels(int left, int top, int right, int bottom, const std::string &imagePath)
{
    // Corners become a size: (100, 50) to (400, 250) is logged as width 300 and height 200.
    log_->pictures.push_back({log_->pages, left, top, right - left, bottom - top, imagePath, true});
}

void RecordingCanvas::fillInPixels(int left, int top, int right, int bottom)
{
    log_->fills.push_back({log_->pages, left, top, right, bottom, penColour()});
}

} // namespace office
