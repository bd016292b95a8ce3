#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace zv::ui {

// The program's pictures are PNG files in its folder (the splash a BMP), and are read in their format by name: a picture read without its
// format has Qt load every image plugin it finds and ask each one first, which costs a start more than all the
// pictures together. Null for a missing or unreadable file.
QPixmap picture(const QString& file);

// The same picture as an icon, decoded now rather than each time it is painted.
QIcon pictureIcon(const QString& file);

} // namespace zv::ui
