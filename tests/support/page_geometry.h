#pragma once

#include "common/recording_canvas.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace office::testing {

// Where a printed text may reach: from its x to the end of the room it was
// kept within (a text printed without a room is taken as 0.6 of its size per
// character, the advance of a fixed-pitch face), from its y down by the
// height of its line.
struct TextBox {
    int left;
    int right;
    int top;
    int bottom;
};

inline TextBox boxOf(const PrintLog::Text &t)
{
    int width = t.width;
    if (width <= 0) {
        std::size_t characters = 0;
        for (unsigned char c : t.text)
            characters += (c & 0xC0) != 0x80;
        const int size = t.font.size > 0 ? t.font.size : 12;
        width = int((characters * size * 25 * 6 + 720 - 1) / 720);
    }
    return {t.x, t.x + width, t.y, t.y + lineUnits(t.font.size)};
}

// What collides on the pages of a printout, one line of text per fault:
// - frames of one table row (the same top and height) that overlap, or whose
//   vertical lines lie closer than `lineGap` without being the same line;
// - a text whose box a frame line runs through, or a vertical one passes
//   within `margin` of (a text may touch a horizontal line: its line height
//   already holds the room under the descenders);
// - two texts whose boxes overlap (when `textsApart`).
inline std::vector<std::string> collisions(const PrintLog &log, int margin = 1, int lineGap = 2,
                                           bool textsApart = true)
{
    std::vector<std::string> faults;
    auto name = [](const PrintLog::Text &t) {
        return "\"" + t.text + "\" at (" + std::to_string(t.x) + ", " + std::to_string(t.y) + ") page " +
               std::to_string(t.page);
    };
    auto boxName = [](const PrintLog::Box &b) {
        return "frame (" + std::to_string(b.x) + ", " + std::to_string(b.y) + ", " + std::to_string(b.width) + ", " +
               std::to_string(b.height) + ") page " + std::to_string(b.page);
    };

    std::map<std::tuple<int, int, int>, std::vector<PrintLog::Box>> rows;
    for (const auto &b : log.boxes)
        rows[{b.page, b.y, b.height}].push_back(b);
    for (auto &[key, cells] : rows) {
        std::sort(cells.begin(), cells.end(), [](const auto &a, const auto &b) { return a.x < b.x; });
        std::set<int> lines;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            lines.insert(cells[i].x);
            lines.insert(cells[i].x + cells[i].width);
            if (i + 1 < cells.size() && cells[i + 1].x < cells[i].x + cells[i].width)
                faults.push_back(boxName(cells[i + 1]) + " overlaps " + boxName(cells[i]));
        }
        for (auto it = lines.begin(); it != lines.end() && std::next(it) != lines.end(); ++it)
            if (*std::next(it) - *it < lineGap)
                faults.push_back("lines at x " + std::to_string(*it) + " and " + std::to_string(*std::next(it)) +
                                 " in the row of " + boxName(cells.front()));
    }

    for (const auto &t : log.texts) {
        const TextBox box = boxOf(t);
        for (const auto &b : log.boxes) {
            if (b.page != t.page)
                continue;
            const bool besideVertically = box.top < b.y + b.height && b.y < box.bottom;
            for (int x : {b.x, b.x + b.width})
                if (besideVertically && box.left - margin < x && x < box.right + margin)
                    faults.push_back(name(t) + " reaches the line x " + std::to_string(x) + " of " + boxName(b));
            const bool besideHorizontally = box.left < b.x + b.width && b.x < box.right;
            for (int y : {b.y, b.y + b.height})
                if (besideHorizontally && box.top < y && y < box.bottom)
                    faults.push_back(name(t) + " crosses the line y " + std::to_string(y) + " of " + boxName(b));
        }
    }

    if (textsApart) {
        for (std::size_t i = 0; i < log.texts.size(); ++i)
            for (std::size_t j = i + 1; j < log.texts.size(); ++j) {
                const auto &a = log.texts[i];
                const auto &c = log.texts[j];
                if (a.page != c.page)
                    continue;
                const TextBox p = boxOf(a);
                const TextBox q = boxOf(c);
                if (p.left < q.right && q.left < p.right && p.top < q.bottom && q.top < p.bottom)
                    faults.push_back(name(a) + " and " + name(c) + " overlap");
            }
    }
    return faults;
}

} // namespace office::testing
