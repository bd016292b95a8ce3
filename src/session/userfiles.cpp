#include "session/userfiles.h"

#include "core/error.h"
#include "core/paths.h"
#include "core/translation.h"
#include "store/catalogupgrade.h"
#include "store/database.h"
#include "store/schema.h"

#include <QFile>
#include <QFileInfo>

namespace zv {

namespace {

void makeDiary(const QString& path)
{
    if (QFileInfo::exists(path))
        return;
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    try {
        const store::Database db = store::Database::open({part, QString(), /*readOnly=*/false, /*create=*/true});
        store::createDiaryTable(db);
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    // The log of the write-ahead mode is folded back at close, so the one file holds the empty diary. The engine
    // gives its log the diary's own mode later, so the user's alone covers both.
    QFile::setPermissions(part, QFile::ReadOwner | QFile::WriteOwner);
    if (!QFile::rename(part, path)) {
        QFile::remove(part);
        throw Error(_("The diary \"%1\" cannot be created.").arg(path));
    }
}

} // namespace

QString prepareUserFiles(const Paths& paths, const QString& catalogPassword)
{
    if (!paths.isInstalled())
        return {};
    paths.makeUserFolders();
    makeDiary(paths.plannerDatabase());
    QString problem;
    try {
        store::updateUserCatalog(paths.shippedCatalog(), paths.userCatalog(), catalogPassword);
    } catch (const Error& e) {
        problem = e.message();
    }
    paths.narrowUserFiles();
    return problem;
}

} // namespace zv
