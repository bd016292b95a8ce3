/*
 * Renders the program's SVG sources to raster files and to the desktop icon sizes, and lists the
 * SVG base names the catalog checks pictures against. A process-wide message handler is installed
 * first. While a picture is being loaded or drawn, svgWarnings points at a local list, so each Qt
 * warning or worse raised then is kept and reported as a fault of that picture; the pointer is
 * reset to null right after. renderImages reports name, validity, size, warning and opacity faults
 * per file and goes on to the next file. Failing to create a folder or write a file throws Fatal
 * and ends the run.
 */
#include "pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <QSvgRenderer>

#include <cstdio>

namespace zv::gendata {

namespace {

// Qt's SVG renderer reports what it cannot draw only as warnings; here they fail the build instead of leaving a
// picture with a part missing.
QStringList* svgWarnings = nullptr;

// Debug and info messages are always dropped, whether or not a picture is being rendered.
void collectSvgWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    // While a render runs, everything of warning level or above is kept for that picture and
    // nothing is printed.
    if (svgWarnings) {
        svgWarnings->append(message);
        return;
    }
    // Outside rendering only real failures are worth a line in the build log (not the offscreen platform's
    // remarks about the session it runs in).
    if (type == QtWarningMsg)
        return;
    // Critical and fatal messages outside rendering are printed, prefixed by their logging
    // category when there is one.
    std::fprintf(stderr, "%s%s%s\n", context.category ? context.category : "", context.category ? ": " : "",
                 qPrintable(message));
}

// Pictures the program loads by name, whether or not the catalog mentions them.
const QStringList RequiredPictures{QStringLiteral("korisnik"),   QStringLiteral("fatlow"),
                                   QStringLiteral("fathi"),      QStringLiteral("users-female"),
                                   QStringLiteral("users-male"), QStringLiteral("users-none"),
                                   QStringLiteral("splash"),     QStringLiteral("zelvora")};

// Decoded at every start before any window shows, so written uncompressed (BMP): unpacking it from a PNG costs the
// start more than reading the larger file. Such a picture must be opaque, as BMP keeps no transparency.
const QStringList UncompressedPictures{QStringLiteral("splash")};

// Any alpha below 255, even a partly covered pixel at an antialiased edge, makes the picture unfit
// for BMP. An image with no pixels counts as opaque.
bool isOpaque(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 255)
                return false;
    return true;
}

} // namespace

// A folder with no SVG files gives an empty set, not an error; the complete base name keeps inner
// dots, so "a.b.svg" gives "a.b".
QSet<QString> svgNames(const QString& imagesDir)
{
    QSet<QString> names;
    const QDir dir(imagesDir);
    if (!dir.exists())
        throw Fatal{QStringLiteral("%1: no such folder").arg(imagesDir)};
    for (const QFileInfo& info : dir.entryInfoList({QStringLiteral("*.svg")}, QDir::Files))
        names.insert(info.completeBaseName());
    return names;
}

void installSvgWarningHandler() { qInstallMessageHandler(collectSvgWarnings); }

void renderImages(const QString& svgDir, const QString& outDir, Diagnostics& diagnostics)
{
    // Required pictures are checked up front, because the loop below only sees files that exist; a
    // missing one is reported and the other pictures are still rendered.
    const QSet<QString> svgs = svgNames(svgDir);
    for (const QString& name : RequiredPictures)
        if (!svgs.contains(name))
            diagnostics.error(QDir(svgDir).filePath(name + QStringLiteral(".svg")),
                              QStringLiteral("missing; the program shows this picture"));
    // Created even when errors were already reported, so the per-file checks below still run and
    // report their own faults.
    if (!QDir().mkpath(outDir))
        throw Fatal{QStringLiteral("%1: cannot create the folder").arg(outDir)};

    // The name is checked before rendering, so a badly named file is neither drawn nor written.
    static const QRegularExpression namePattern(QStringLiteral("^[a-z0-9_-]+$"));
    const QDir dir(svgDir);
    // Sorted by name, so faults come out in a stable order from run to run.
    for (const QFileInfo& info : dir.entryInfoList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name)) {
        const QString path = info.filePath();
        const QString name = info.completeBaseName();
        if (!namePattern.match(name).hasMatch()) {
            diagnostics.error(path, QStringLiteral("the name must be lower-case letters, digits, \"_\" and \"-\""));
            continue;
        }
        QStringList warnings;
        // Set before the renderer is built, because loading the file raises most parse warnings,
        // and cleared only after drawing ends.
        svgWarnings = &warnings;
        QSvgRenderer renderer(path);
        const QSize size = renderer.defaultSize();
        // A 1x1 placeholder keeps the image valid when the SVG gives no size; the checks below
        // reject that case, so the placeholder is never written.
        QImage image(size.isValid() ? size : QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // The painter lives only inside this block, so the drawing is finished before svgWarnings
        // is cleared and the image is used.
        if (renderer.isValid() && !size.isEmpty()) {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
        }
        svgWarnings = nullptr;
        // Validity is checked before size and warnings, so an unreadable file gets a single
        // message that also carries its warnings.
        if (!renderer.isValid()) {
            diagnostics.error(
                path,
                QStringLiteral("not a valid SVG picture")
                    + (warnings.isEmpty() ? QString() : QStringLiteral(": ") + warnings.join(QStringLiteral("; "))));
            continue;
        }
        if (size.isEmpty()) {
            diagnostics.error(path, QStringLiteral("the picture must give its width and height"));
            continue;
        }
        if (!warnings.isEmpty()) {
            diagnostics.error(path, warnings.join(QStringLiteral("; ")));
            continue;
        }
        // Only names listed in UncompressedPictures become BMP: "splash" is written as splash.bmp,
        // and every other valid name as <name>.png.
        const bool uncompressed = UncompressedPictures.contains(name);
        if (uncompressed && !isOpaque(image)) {
            diagnostics.error(path,
                              QStringLiteral("this picture is stored without transparency and must cover "
                                             "its whole area"));
            continue;
        }
        QSaveFile out(QDir(outDir).filePath(name + (uncompressed ? QStringLiteral(".bmp") : QStringLiteral(".png"))));
        // The premultiplied image becomes straight alpha for PNG, or RGB32 for BMP, where alpha is
        // dropped only after the opacity check has passed.
        const QImage stored = image.convertToFormat(uncompressed ? QImage::Format_RGB32 : QImage::Format_ARGB32);
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // write leaves any earlier output untouched.
        if (!out.open(QIODevice::WriteOnly) || !stored.save(&out, uncompressed ? "BMP" : "PNG") || !out.commit())
            throw Fatal{QStringLiteral("%1: cannot write: %2").arg(out.fileName(), out.errorString())};
    }
}

// Warnings are collected only while the file loads; each size is drawn after svgWarnings is
// cleared, so messages raised while drawing are treated as coming from outside rendering.
void renderIcon(const QString& svgPath, const QString& outDir, const QList<int>& sizes, Diagnostics& diagnostics)
{
    QStringList warnings;
    svgWarnings = &warnings;
    QSvgRenderer renderer(svgPath);
    svgWarnings = nullptr;
    // A file that is invalid or raises warnings is reported once, and nothing is written for any
    // of the sizes.
    if (!renderer.isValid() || !warnings.isEmpty()) {
        diagnostics.error(
            svgPath,
            QStringLiteral("not a valid SVG picture")
                + (warnings.isEmpty() ? QString() : QStringLiteral(": ") + warnings.join(QStringLiteral("; "))));
        return;
    }
    const QString name = QFileInfo(svgPath).completeBaseName();
    for (const int size : sizes) {
        // Each size gets a fresh, fully transparent square image, so a size drawn earlier never
        // shows through.
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            renderer.render(&painter, QRectF(0, 0, size, size));
        }
        // For sizes 16 and 48, this gives the folders <outDir>/16x16/apps and <outDir>/48x48/apps.
        const QString folder = QDir(outDir).filePath(QStringLiteral("%1x%1/apps").arg(size));
        if (!QDir().mkpath(folder))
            throw Fatal{QStringLiteral("%1: cannot create the folder").arg(folder)};
        QSaveFile out(QDir(folder).filePath(name + QStringLiteral(".png")));
        if (!out.open(QIODevice::WriteOnly) || !image.convertToFormat(QImage::Format_ARGB32).save(&out, "PNG")
            || !out.commit())
            throw Fatal{QStringLiteral("%1: cannot write: %2").arg(out.fileName(), out.errorString())};
    }
}

} // namespace zv::gendata
