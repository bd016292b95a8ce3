/*
 * Provides a modeless base dialog whose own event filter, put on its controls by
 * previewKeysOfControls(), catches Escape before the focused control does and closes the dialog. A
 * helper centres the dialog on its screen, and a free function tells a real field entry or exit
 * apart from a passing focus loss.
 */
#include "ui/keypreviewdialog.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QScreen>

namespace zv::ui {

bool isFieldEnterOrLeave(const QFocusEvent* event)
{
    return event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
}

KeyPreviewDialog::KeyPreviewDialog(QWidget* parent, Qt::WindowFlags extraFlags)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | extraFlags)
{
    setModal(false);
}

void KeyPreviewDialog::previewKeysOfControls()
{
    // Only children that exist at this call are filtered, so a control added later gets Escape
    // first.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void KeyPreviewDialog::centerOnScreen()
{
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void KeyPreviewDialog::closeOnEscape(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        close();
    }
}

bool KeyPreviewDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        closeOnEscape(static_cast<QKeyEvent*>(event));
        // Returning true keeps the key from the control, so a field or list cannot consume Escape.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zv::ui
