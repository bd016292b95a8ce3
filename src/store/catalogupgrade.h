#pragma once

#include <QString>

namespace zv::store {

class Database;

// The version of a catalog's content, kept in a one-row table `catalog_version` that the generator writes: a
// newer program ships a catalog with a greater number. 0 for a catalog without the table (made before it existed).
// Separate from the file's schema version: new rows need no new schema.
int catalogVersion(const Database& db);
void writeCatalogVersion(const Database& db, int version);

// What updateUserCatalog() did.
enum class UserCatalogUpdate { UpToDate, Copied, Upgraded };

// Brings the user's catalog `user` up to the shipped one, both keyed with `password`:
// - no user's catalog yet: the shipped one is copied there;
// - the shipped catalog is newer: a fresh copy of it is made beside the user's, every row the user made
//   (custom = 1, in every activity and food table of every language) is carried into it in one transaction,
//   keeping its id unless the new catalog uses that id, and the copy then replaces the user's catalog. The old
//   file lies beside it as "<user>.bak" until the copy is in place, and is removed after;
// - otherwise nothing changes.
// Throws Error saying why, with the file's path, when it fails; the user's catalog is then the one it was. A
// ".bak" left by an update that stopped between its two renames is put back first.
UserCatalogUpdate updateUserCatalog(const QString& shipped, const QString& user, const QString& password);

} // namespace zv::store
