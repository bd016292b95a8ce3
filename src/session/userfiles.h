#pragma once

#include <QString>

namespace zv {

class Paths;

// Makes the user's files ready before the windows open them. In the program folder they are the build's and
// nothing is done. Installed: the user's folders are made (0700), the user's catalog is copied from the shipped
// one or brought up to a newer shipped one (store/catalogupgrade.h), an empty diary is made at the first start,
// and the user's files are the user's alone (0600), also those made before.
// Throws Error naming the folder or file that cannot be made. A catalog that cannot be brought up to date is not
// fatal: the old one stays in use, and the returned text says why (empty when all went well).
QString prepareUserFiles(const Paths& paths, const QString& catalogPassword);

} // namespace zv
