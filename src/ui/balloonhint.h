#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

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

public:
    enum class Icon { Error, Information, Warning };

    static BalloonHint* show(QWidget* anchor, const QString& header, const QString& text, Icon icon, int timeMs);
    // The balloon on screen now, if any (for tests).
    static BalloonHint* current();

    QString header() const { return m_header; }
    QString text() const { return m_text; }
    QString iconName() const;
    QWidget* anchor() const { return m_anchor; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    BalloonHint(QWidget* anchor, const QString& header, const QString& text, Icon icon, int timeMs);

    QPointer<QWidget> m_anchor;
    QString m_header;
    QString m_text;
    Icon m_icon;
};

} // namespace zv::ui
