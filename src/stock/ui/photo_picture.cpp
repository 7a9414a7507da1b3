#include "stock/ui/photo_picture.h"

#include "platform/qt_text.h"
#include "stock/stock_photo.h"

#include <QFileInfo>
#include <QImageReader>

namespace office {

QImage loadPhoto(const std::string &path)
{
    const QString file = qs(path);
    if (QFileInfo(file).size() > qint64(stock::kMaxPhotoFileSize))
        return {};
    QImageReader reader(file);
    // A photo of a few hundred pixels is shown; 50 megapixels is more than any camera's.
    constexpr qint64 kMaxPixels = 50'000'000;
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxPixels)
        return {};
    return reader.read();
}

} // namespace office
