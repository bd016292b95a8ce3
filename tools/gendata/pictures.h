#pragma once

// The program's pictures: SVG sources rendered to PNG at their own size.

#include "diagnostics.h"

#include <QList>
#include <QSet>
#include <QString>

namespace zv::gendata {

// Base names of the SVG files in a folder; a missing folder is fatal.
QSet<QString> svgNames(const QString& imagesDir);

// Makes the SVG renderer's warnings count as faults of the picture being rendered. Installed before the
// application object exists, so its own start-up messages pass through the same filter.
void installSvgWarningHandler();

// Renders every SVG of svgDir to a PNG of the same base name in outDir; faults are reported per file.
void renderImages(const QString& svgDir, const QString& outDir, Diagnostics& diagnostics);

// Renders one SVG as a square PNG of each size, to <outDir>/<size>x<size>/apps/<base name>.png (the layout of an
// icon theme), so the desktop's icon is drawn from the same source as the program's own picture.
void renderIcon(const QString& svgPath, const QString& outDir, const QList<int>& sizes, Diagnostics& diagnostics);

} // namespace zv::gendata
