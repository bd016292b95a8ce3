#include "ui/focusring.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace zv::ui {

namespace {

constexpr int kRingWidth = 3;

// Lies over the focused control as its child, at its size, and paints only the ring; the mouse passes through.
class FocusRing : public QWidget {
public:
    FocusRing()
    {
        setObjectName(QStringLiteral("FocusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_TranslucentBackground);
        setFocusPolicy(Qt::NoFocus);
        // Not a control: a screen reader has nothing to say about it.
        setAccessibleName(QString());
        hide();
    }

    void follow(QWidget* control)
    {
        if (m_control)
            m_control->removeEventFilter(this);
        m_control = control;
        if (!control || control->focusPolicy() == Qt::NoFocus) {
            setParent(nullptr);
            hide();
            return;
        }
        setParent(control);
        control->installEventFilter(this);
        place();
        // Shown with the control, when the focus went to one not shown yet.
        show();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_control && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded))
            place();
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect r = rect();
        // Dark outside, the selection colour inside: one of the two stands out on any background.
        painter.setPen(QPen(QColor(0x1A, 0x1A, 0x1A), 1));
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        const QColor highlight = m_control ? m_control->palette().color(QPalette::Highlight) : QColor(0x30, 0x8C, 0xC6);
        painter.setPen(QPen(highlight.darker(110), kRingWidth - 1));
        painter.drawRect(r.adjusted(2, 2, -2, -2));
    }

private:
    void place()
    {
        if (!m_control)
            return;
        setGeometry(m_control->rect());
        // Above the control's own children: a grid's viewport, a field's clear button.
        raise();
    }

    QPointer<QWidget> m_control;
};

QPointer<FocusRing>& ring()
{
    static QPointer<FocusRing> instance;
    return instance;
}

} // namespace

void installFocusRing()
{
    static bool installed = false;
    if (std::exchange(installed, true))
        return;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
        // A pop-up (a menu, a combo box's list) marks its own current entry.
        if (now && now->window()->windowType() == Qt::Popup)
            now = nullptr;
        // The ring is the focused control's child and goes when that control is deleted: made again then.
        if (!ring())
            ring() = new FocusRing;
        ring()->follow(now);
    });
}

QWidget* focusRingWidget()
{
    FocusRing* r = ring();
    return r && r->isVisible() ? r : nullptr;
}

} // namespace zv::ui
