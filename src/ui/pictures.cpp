/*
 * Reads a picture as BMP or PNG by its extension, with detection off; the icon is empty when the
 * read fails.
 */
#include "ui/pictures.h"

#include <QImageReader>

namespace zv::ui {

QPixmap picture(const QString& file)
{
    QImageReader reader(file, file.endsWith(QLatin1String(".bmp")) ? "bmp" : "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QIcon pictureIcon(const QString& file)
{
    const QPixmap pixmap = picture(file);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

} // namespace zv::ui
