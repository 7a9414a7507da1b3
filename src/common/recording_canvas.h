#pragma once

#include "common/print_canvas.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace office {

// Everything a printout drew, page by page (pages count from 1).
struct PrintLog {
    struct Text {
        int page = 0;
        int x = 0;
        int y = 0;
        std::string text;
        PrintFont font;
        int width = 0; // the room it was kept within; 0 when none was given
        bool right = false; // set against the right end of that room
    };
    struct Box {
        int page = 0;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        std::int32_t pen = 0;
    };
    struct Picture {
        int page = 0;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        std::string path;
        bool inPixels = false; // x, y, width and height in device pixels, not units
    };

    // Filled rectangles, in device pixels, from (left, top) up to (right, bottom).
    struct Fill {
        int page = 0;
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        std::int32_t colour = 0;
    };

    std::string jobName;
    bool started = false;
    bool ended = false; // the last job begun has ended
    int jobs = 0;
    // Pages count on from one job to the next.
    int pages = 0;
    // The orientation of each page, "portrait" or "landscape".
    std::vector<std::string> orientations;
    // Deques: a long printout's log grows without moving what it holds.
    std::deque<Text> texts;
    std::deque<Box> boxes;
    std::vector<Picture> pictures;
    std::deque<Fill> fills;

    // The texts of one page, in the order they were printed.
    std::vector<Text> textsOn(int page) const;
};

// A canvas for tests: it draws nothing and writes everything into a log that
// outlives it. The page defaults to A4 at 600 dpi (4960 x 7015 pixels). It
// prints each job on paper of its own unless told it stands for one file.
class RecordingCanvas : public PrintCanvas {
public:
    explicit RecordingCanvas(std::shared_ptr<PrintLog> log = std::make_shared<PrintLog>(),
                             DeviceMetrics device = {600, 600, 4960, 7015}, bool separateJobs = true);

    const std::shared_ptr<PrintLog> &log() const { return log_; }

    void setLandscape() override;
    void setPortrait() override;
    void newPage() override;
    void printText(int x, int y, const std::string &text) override;
    void printTextWithin(int x, int y, int width, const std::string &text) override;
    void printTextRight(int x, int y, int width, const std::string &text) override;
    bool separateJobs() const override { return separate_; }
    void frame(int x, int y, int width, int height) override;
    void picture(int x, int y, int width, int height, const std::string &imagePath) override;
    void pictureInPixels(int left, int top, int right, int bottom, const std::string &imagePath) override;
    void fillInPixels(int left, int top, int right, int bottom) override;

protected:
    DeviceMetrics deviceMetrics() const override;
    void startJob() override;
    void finishJob() override;

private:
    std::shared_ptr<PrintLog> log_;
    DeviceMetrics portrait_;
    bool separate_;
    bool landscape_ = false;
};

} // namespace office
