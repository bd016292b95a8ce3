#pragma once

#include "core/paths.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>

class QTreeWidget;
class QWidget;

namespace zv {
class Session;
}

namespace zv::ui {

// One node of a catalog tree: its caption (the row's name, which later look-ups use as the key) and the picture
// file it shows, relative to the data folder ("images/bicikl.png"); empty for none.
struct CatalogNode {
    QString caption;
    QString picture;
};

// A category with its entries, in the order they are shown.
struct CatalogBranch {
    CatalogNode category;
    QList<CatalogNode> children;
};

// The picture file of a catalog row's `slika` ("bicikl" -> "images/bicikl.png"); empty for an empty name.
QString catalogPicturePath(const QString& pictureName);

// The pictures of one tree. A file is decoded the first time a node asks for it and shared by every node that
// shows it from then on, across rebuilds; a file that does not exist or does not decode gives no picture.
class PictureCache {
public:
    explicit PictureCache(Paths paths) : m_paths(std::move(paths)) { }

    // Null icon for an empty path or a file that is missing or unreadable.
    QIcon icon(const QString& relativePath);

private:
    Paths m_paths;
    QHash<QString, QIcon> m_icons;
};

// Empties the tree and fills it with the branches in the given order, all collapsed, and scrolls it to the top.
// With `pictures` off no node gets a picture. The items are made first and handed to the tree in one step, so
// the view lays itself out once.
void fillCatalogTree(QTreeWidget* tree, const QList<CatalogBranch>& branches, PictureCache& pictures,
                     bool withPictures);

// Whether the user's catalog is open; when it is not, says so at `parent`, naming the file, since the commands
// for the user's own activities and foods cannot work without it. The start has said why once already.
bool catalogOpen(const Session& session, QWidget* parent);

} // namespace zv::ui
