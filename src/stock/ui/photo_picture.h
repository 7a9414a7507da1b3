#pragma once

#include <QImage>

#include <string>

namespace office {

// An item's photo read from its file, no larger than a card needs to show:
// a file over the size limit, or one with more pixels than a photo has, is
// not read at all. A null image when the file is no picture.
QImage loadPhoto(const std::string &path);

} // namespace office
