/*
 * Ties focus handlers to fields and holds the wait cursor. Each FocusWatcher is a child of its
 * field and filters that field's events. It runs the handler through the guard, for one focus
 * event type, while its owner lives.
 */
#include "ui/wiring.h"

#include "ui/keypreviewdialog.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPointer>

namespace zv::ui {

namespace {

class FocusWatcher : public QObject {
public:
    FocusWatcher(QWidget* field, QObject* owner, QEvent::Type type, std::function<void()> handler)
        : QObject(field), m_field(field), m_owner(owner), m_type(type), m_handler(std::move(handler))
    {
        // Parented to the field, the filter dies with it.
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The focus event's own test decides whether the user moved the focus.
        if (m_owner && watched == m_field && event->type() == m_type
            && isFieldEnterOrLeave(static_cast<QFocusEvent*>(event)))
            guarded(m_field, m_handler);
        // The field still gets every event it is sent.
        return false;
    }

private:
    QWidget* m_field;
    QPointer<QObject> m_owner;
    QEvent::Type m_type;
    std::function<void()> m_handler;
};

} // namespace

void onFieldEnter(QWidget* field, QObject* owner, std::function<void()> handler)
{
    // No pointer is kept, because the field owns the watcher.
    new FocusWatcher(field, owner, QEvent::FocusIn, std::move(handler));
}

void onFieldExit(QWidget* field, QObject* owner, std::function<void()> handler)
{
    new FocusWatcher(field, owner, QEvent::FocusOut, std::move(handler));
}

// Override cursors stack, so each instance restores exactly the one it set.
WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

} // namespace zv::ui
