// Loading a picture by its name: a stock picture, one of the program's resources or a file,
// through Qt's pixmap cache or past it, unless the program has put in a loader of its own.
#include "runtime/draw/picture.h"

#include "runtime/draw/stockpictures.h"

#include <QFile>
#include <QImageReader>

#include <algorithm>

namespace runtime {

namespace {

PictureLoader &loader()
{
    static PictureLoader l;
    return l;
}

QPixmap defaultLoad(const String &name, bool cached)
{
    String path = Trim(name);
    if (path.empty())
        return {};
    if (IsStockPictureName(path))
        return StockPicture(path);
    std::replace(path.begin(), path.end(), '\\', '/');
    QString file = ":/" + ToQString(path);
    if (!QFile::exists(file))
        file = ToQString(path);
    if (cached)
        return QPixmap(file);
    // What QPixmap(file) does short of its cache: the image reader's picture
    // made a pixmap, converted as every pixmap from an image is.
    return QPixmap::fromImage(QImageReader(file).read());
}

} // namespace

void SetPictureLoader(PictureLoader l) { loader() = std::move(l); }

QPixmap LoadPicture(const String &name) { return loader() ? loader()(name) : defaultLoad(name, true); }

QPixmap DecodePicture(const String &name) { return loader() ? loader()(name) : defaultLoad(name, false); }

} // namespace runtime
