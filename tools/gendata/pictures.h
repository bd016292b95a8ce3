#pragma once

// The program's pictures: SVG sources rendered to PNG at their own size.

#include "diagnostics.h"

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

} // namespace zv::gendata
