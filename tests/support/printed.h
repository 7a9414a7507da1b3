#pragma once

#include "common/fonts.h"
#include "common/recording_canvas.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace office::testing {

// A started job on a recording canvas, with the default fonts, for printing a
// layout straight onto it.
struct Printed {
    std::shared_ptr<PrintLog> log = std::make_shared<PrintLog>();
    RecordingCanvas canvas{log};
    CurrentFonts fonts;
    Printed() { canvas.beginJob(); }
    // The texts printed at x on a page, with their y.
    std::vector<std::pair<int, std::string>> column(int page, int x) const
    {
        std::vector<std::pair<int, std::string>> found;
        for (const auto &t : log->textsOn(page))
            if (t.x == x)
                found.push_back({t.y, t.text});
        return found;
    }
};

} // namespace office::testing
