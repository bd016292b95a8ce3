/*
 * Builds catalog trees from branch data with pictures decoded once per file, and warns when the
 * user's catalog is not open. fillCatalogTree() makes every item off the tree, then empties the
 * tree and adds the items in one call with updates off. PictureCache keeps decoded icons, null
 * ones included, for as long as the cache lives, so refilling the tree decodes nothing again.
 */
#include "ui/catalogtree.h"

#include "core/translation.h"
#include "session/session.h"
#include "ui/dialogs.h"
#include "ui/pictures.h"

#include <QDir>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace zv::ui {

QString catalogPicturePath(const QString& pictureName)
{
    return pictureName.isEmpty() ? QString() : QStringLiteral("images/") + pictureName + QStringLiteral(".png");
}

QIcon PictureCache::icon(const QString& relativePath)
{
    if (relativePath.isEmpty())
        return QIcon();
    // A null icon is cached like any other, so a missing or unreadable file is not retried on each
    // fill.
    const auto found = m_icons.constFind(relativePath);
    if (found != m_icons.constEnd())
        return *found;
    // Decoded here, once: a QIcon made from a file name would decode it again for every node that paints it.
    const QIcon icon = pictureIcon(m_paths.dataFile(relativePath));
    m_icons.insert(relativePath, icon);
    return icon;
}

void fillCatalogTree(QTreeWidget* tree, const QList<CatalogBranch>& branches, PictureCache& pictures, bool withPictures)
{
    // Captures the cache and the flag by reference; each call makes a parentless item that the
    // tree later takes over.
    const auto makeItem = [&](const CatalogNode& node) {
        auto* item = new QTreeWidgetItem(QStringList{node.caption});
        if (withPictures) {
            const QIcon icon = pictures.icon(node.picture);
            // A null icon leaves the node without a picture rather than setting an empty one.
            if (!icon.isNull())
                item->setIcon(0, icon);
        }
        return item;
    };

    QList<QTreeWidgetItem*> top;
    top.reserve(branches.size());
    for (const CatalogBranch& branch : branches) {
        QTreeWidgetItem* category = makeItem(branch.category);
        QList<QTreeWidgetItem*> children;
        children.reserve(branch.children.size());
        for (const CatalogNode& child : branch.children)
            children.append(makeItem(child));
        category->addChildren(children);
        top.append(category);
    }

    // Updates stay off across clearing and adding, so the view is not repainted while it is empty.
    tree->setUpdatesEnabled(false);
    tree->clear();
    tree->addTopLevelItems(top);
    tree->setUpdatesEnabled(true);
    tree->scrollToTop();
}

bool catalogOpen(const Session& session, QWidget* parent)
{
    // When the catalog is open, nothing is shown.
    if (session.catalog())
        return true;
    // The path is shown with the platform's native separators.
    Dialogs::message(parent, Dialogs::Kind::Warning,
                     _("Your own activities and foods are kept in the catalog %1, which could not be opened: they "
                       "cannot be added, imported or exported. Check that the file is there and is not damaged, then "
                       "start the program again.")
                         .arg(QDir::toNativeSeparators(session.paths().userCatalog())));
    return false;
}

} // namespace zv::ui
