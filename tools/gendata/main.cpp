// zv_gendata: builds the program folder's generated files from the text sources under data/.
//
//   zv_gendata nutrition <usda-dir> <nutrition.db>
//   zv_gendata exercise  <catalog-dir> <usda-dir> <images-dir> <installation-dir> <exercise.db>
//   zv_gendata planner   <planner.db>
//   zv_gendata images    <images-dir> <output-dir>
//   zv_gendata icon      <picture.svg> <icon-theme-dir> <size>...
//
// Every input row is checked before anything is written. A bad row stops the build with "file:line: what is
// wrong" on stderr, as a compiler would, and exit status 1.

#include "catalog.h"
#include "core/error.h"
#include "core/installation.h"
#include "dbwriter.h"
#include "diagnostics.h"
#include "pictures.h"
#include "usda.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <memory>

using namespace zv::gendata;

namespace {

// The catalog's content version from <catalog-dir>/catalog_version.txt: the first line that is neither empty nor a
// "#" comment, a positive whole number. 0 after an error.
int readCatalogVersion(const QString& catalogDir, Diagnostics& diagnostics)
{
    const QString path = QDir(catalogDir).filePath(QStringLiteral("catalog_version.txt"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        diagnostics.error(path, QStringLiteral("cannot be read: %1").arg(file.errorString()));
        return 0;
    }
    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        bool ok = false;
        const int version = line.toInt(&ok);
        if (!ok || version <= 0) {
            diagnostics.error(path, lineNumber, QStringLiteral("the version must be a positive whole number"));
            return 0;
        }
        return version;
    }
    diagnostics.error(path, QStringLiteral("holds no version"));
    return 0;
}

} // namespace

namespace {

constexpr int MaxErrors = 50;

// Errors go to stderr as they are found, so one run shows every bad row (up to a limit), not just the first.
Diagnostics::Sink stderrPrinter()
{
    return [shown = 0](const Diagnostic& d) mutable {
        ++shown;
        if (shown <= MaxErrors)
            std::fprintf(stderr, "%s\n", qPrintable(d.toString()));
        else if (shown == MaxErrors + 1)
            std::fprintf(stderr, "zv_gendata: too many errors, the rest are not shown\n");
    };
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Fatal{QStringLiteral("%1: cannot read: %2").arg(path, file.errorString())};
    return file.readAll();
}

std::vector<UsdaRow> readUsda(const Usda& usda, const UsdaLayout& layout, Diagnostics& diagnostics)
{
    const QString path = usda.path(layout);
    return parseUsda(path, readAll(path), layout, diagnostics);
}

// Each file is read only after the one before it has been checked, so faults come in the order of the files.
Catalog readCatalog(const QString& catalogDir, const QString& imagesDir, const Usda& usda, Diagnostics& diagnostics)
{
    const PictureSet pictures{imagesDir, svgNames(imagesDir)};
    const QDir dir(catalogDir);
    Catalog catalog;
    QString path = dir.filePath(QStringLiteral("activity_categories.tsv"));
    catalog.activityCategories = parseActivityCategories(path, readAll(path), pictures, diagnostics);
    path = dir.filePath(QStringLiteral("activities.tsv"));
    catalog.activities = parseActivities(path, readAll(path), catalog.activityCategories, pictures, diagnostics);
    path = dir.filePath(QStringLiteral("food_categories.tsv"));
    catalog.foodCategories = parseFoodCategories(path, readAll(path), pictures, diagnostics);
    path = dir.filePath(QStringLiteral("foods.tsv"));
    catalog.foods = parseFoods(path, readAll(path), catalog.foodCategories, usda, diagnostics);
    return catalog;
}

int usage()
{
    std::fputs("usage: zv_gendata nutrition <usda-dir> <nutrition.db>\n"
               "       zv_gendata exercise <catalog-dir> <usda-dir> <images-dir> <installation-dir> <exercise.db>\n"
               "       zv_gendata planner <planner.db>\n"
               "       zv_gendata images <images-dir> <output-dir>\n"
               "       zv_gendata icon <picture.svg> <icon-theme-dir> <size>...\n",
               stderr);
    return 2;
}

int run(const QStringList& args)
{
    Diagnostics diagnostics(stderrPrinter());
    const QString command = args.value(1);

    if (command == QLatin1String("nutrition") && args.size() == 4) {
        Usda usda{args[2], {}, {}, {}, {}};
        usda.groups = readUsda(usda, fdGroupLayout(), diagnostics);
        usda.foods = readUsda(usda, foodDesLayout(), diagnostics);
        usda.abbrev = readUsda(usda, abbrevLayout(), diagnostics);
        indexAbbrev(usda, diagnostics);
        crossCheckUsda(usda, diagnostics);
        if (diagnostics.failed())
            return 1;
        writeNutrition(args[3], usda);
        return 0;
    }

    if (command == QLatin1String("exercise") && args.size() == 7) {
        Usda usda{args[3], {}, {}, {}, {}};
        usda.abbrev = readUsda(usda, abbrevLayout(), diagnostics);
        indexAbbrev(usda, diagnostics);
        const Catalog catalog = readCatalog(args[2], args[4], usda, diagnostics);
        const int catalogVersion = readCatalogVersion(args[2], diagnostics);
        QString installationDir = args[5];
        if (!installationDir.endsWith(QLatin1Char('/')))
            installationDir += QLatin1Char('/');
        const QString iniPath = installationDir + zv::Installation::fileName();
        if (!QFileInfo::exists(iniPath))
            throw Fatal{QStringLiteral("%1: no such file").arg(iniPath)};
        const QString password = zv::Installation::load(installationDir).catalogPassword;
        if (password.isEmpty())
            diagnostics.error(iniPath, QStringLiteral("[Catalog] Password is empty; the catalog must be keyed"));
        if (diagnostics.failed())
            return 1;
        writeExercise(args[6], password, catalog, usda, catalogVersion);
        return 0;
    }

    if (command == QLatin1String("planner") && args.size() == 3) {
        writePlanner(args[2]);
        return 0;
    }

    if (command == QLatin1String("icon") && args.size() >= 5) {
        QList<int> sizes;
        for (const QString& arg : args.mid(4)) {
            bool ok = false;
            const int size = arg.toInt(&ok);
            if (!ok || size <= 0 || size > 1024)
                throw Fatal{QStringLiteral("icon size \"%1\" is not a whole number from 1 to 1024").arg(arg)};
            sizes.append(size);
        }
        renderIcon(args[2], args[3], sizes, diagnostics);
        return diagnostics.failed() ? 1 : 0;
    }

    if (command == QLatin1String("images") && args.size() == 4) {
        renderImages(args[2], args[3], diagnostics);
        return diagnostics.failed() ? 1 : 0;
    }

    return usage();
}

} // namespace

int main(int argc, char* argv[])
{
    // Only the pictures need the GUI side of Qt (fonts for the splash text), and then without a display.
    const bool images = argc > 1 && (qstrcmp(argv[1], "images") == 0 || qstrcmp(argv[1], "icon") == 0);
    std::unique_ptr<QCoreApplication> app;
    if (images) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        installSvgWarningHandler();
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }

    try {
        return run(QCoreApplication::arguments());
    } catch (const Fatal& fatal) {
        std::fprintf(stderr, "%s\n", qPrintable(fatal.message));
    } catch (const zv::Error& error) {
        std::fprintf(stderr, "zv_gendata: %s\n", qPrintable(error.message()));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zv_gendata: %s\n", error.what());
    }
    return 1;
}
