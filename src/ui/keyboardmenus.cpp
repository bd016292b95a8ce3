/*
 * Watches every object of the application for a menu being shown and, when no mouse button is down
 * and no command is active yet, marks the menu's first visible, enabled command that is not a
 * separator. The static flag in installKeyboardMenus() installs the watcher once, and it is
 * parented to the application.
 */
#include "ui/keyboardmenus.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>

#include <utility>

namespace zv::ui {

namespace {

class MenuMarker : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && QApplication::mouseButtons() == Qt::NoButton) {
            if (auto* menu = qobject_cast<QMenu*>(watched); menu && !menu->activeAction()) {
                for (QAction* action : menu->actions()) {
                    if (action->isVisible() && action->isEnabled() && !action->isSeparator()) {
                        menu->setActiveAction(action);
                        break;
                    }
                }
            }
        }
        // Every event, a shown menu included, goes on unchanged; the filter never swallows one.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void installKeyboardMenus()
{
    static bool installed = false;
    if (std::exchange(installed, true))
        return;
    qApp->installEventFilter(new MenuMarker(qApp));
}

} // namespace zv::ui
