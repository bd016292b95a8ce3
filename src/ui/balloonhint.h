#pragma once

#include <QPointer>
#include <QString>
#include <QStyle>
#include <QWidget>

class QPainterPath;
class QPropertyAnimation;

namespace zv::ui {

// A frameless top-level popup pointing at an anchor control: icon, bold header, text and a close button, at most
// 270 px wide, fading in over 500 ms and hidden after its time. Its objectName is "BalloonHint" and it exposes
// what the user sees as the properties header, text and icon ("error", "information" or "warning"), so tests
// and accessibility tools can read it. Showing a new balloon closes the one before.
class BalloonHint : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString header READ header)
    Q_PROPERTY(QString text READ text)
    Q_PROPERTY(QString icon READ iconName)
    // How far the fade-in has come, 0 to 1; drives the window's opacity where the platform has one.
    Q_PROPERTY(qreal fade READ fade WRITE setFade)

public:
    enum class Icon { Error, Information, Warning };

    static BalloonHint* show(QWidget* anchor, const QString& header, const QString& text, Icon icon, int timeMs);
    // The balloon on screen now, if any (for tests).
    static BalloonHint* current();

    QString header() const { return m_header; }
    QString text() const { return m_text; }
    QString iconName() const;
    QWidget* anchor() const { return m_anchor; }
    qreal fade() const { return m_fadeLevel; }
    void setFade(qreal level);
    ~BalloonHint() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    BalloonHint(QWidget* anchor, const QString& header, const QString& text, Icon icon, int timeMs);

    QStyle::StandardPixmap standardPixmap() const;
    QSize sizeForContent() const;
    // Sizes the balloon and puts it under the anchor (above it when the screen ends there), on its screen.
    void place();
    QPainterPath outline() const;

    QPointer<QWidget> m_anchor;
    QString m_header;
    QString m_text;
    Icon m_icon;
    QPropertyAnimation* m_fade = nullptr;
    qreal m_fadeLevel = 1.0;
    bool m_pointerDown = false; // the balloon sits above the anchor
    int m_pointerX = 0;         // where the pointer's tip is, from the balloon's left edge
};

} // namespace zv::ui
