#include "profile/statusbar.h"

#include "core/translation.h"
#include "profile/core/bodymetrics.h"
#include "profile/core/metricstexts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

namespace zv::profile {

WeightProgressCell::WeightProgressCell(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StatusCell5"));
    setFixedWidth(200);
    setMinimumHeight(18);
}

void WeightProgressCell::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    update();
}

void WeightProgressCell::setPosition(int position)
{
    m_position = position;
    update();
}

int WeightProgressCell::percent() const { return progressPercent(m_minimum, m_maximum, m_position); }

QString WeightProgressCell::text() const { return currentCellText(m_position); }

void WeightProgressCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRect frame = rect().adjusted(1, 2, -2, -3);
    p.fillRect(frame, QColor(0xC0, 0xC0, 0xC0)); // silver
    const int filled = frame.width() * percent() / 100;
    if (filled > 0) {
        const QRect bar(frame.left(), frame.top(), filled, frame.height());
        QLinearGradient g(bar.topLeft(), bar.bottomLeft());
        g.setColorAt(0.0, QColor(0x00, 0x80, 0x80)); // teal
        g.setColorAt(1.0, QColor(0xAF, 0xD8, 0xF0)); // pale blue
        p.fillRect(bar, g);
    }
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(frame);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(frame, Qt::AlignCenter, text());
}

GenderAnimation::GenderAnimation(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("StatusCell0"));
    setFixedWidth(24);
    setAlignment(Qt::AlignCenter);
    m_timer = new QTimer(this);
    m_timer->setInterval(180);
    connect(m_timer, &QTimer::timeout, this, &GenderAnimation::showFrame);
}

void GenderAnimation::setFrames(const QString& name, const QList<QPixmap>& frames)
{
    m_name = name;
    m_frames = frames;
    m_frame = 0;
    showFrame();
    if (m_frames.size() > 1)
        m_timer->start();
    else
        m_timer->stop();
}

void GenderAnimation::showFrame()
{
    if (m_frames.isEmpty()) {
        clear();
        return;
    }
    setPixmap(m_frames.at(m_frame));
    m_frame = (m_frame + 1) % int(m_frames.size());
}

QList<QPixmap> ProfileStatusBar::framesFrom(const QPixmap& picture)
{
    // A gentle pulse: the picture fading a little and back.
    QList<QPixmap> frames;
    if (picture.isNull())
        return frames;
    const QPixmap small = picture.scaled(18, 18, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const qreal opacities[] = {1.0, 0.85, 0.7, 0.55, 0.7, 0.85};
    for (qreal o : opacities) {
        QPixmap frame(small.size());
        frame.fill(Qt::transparent);
        QPainter p(&frame);
        p.setOpacity(o);
        p.drawPixmap(0, 0, small);
        p.end();
        frames.append(frame);
    }
    return frames;
}

ProfileStatusBar::ProfileStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("AdvOfficeStatusBar1"));
    setSizeGripEnabled(true);
    m_animation = new GenderAnimation(this);
    addWidget(m_animation);
    m_cells[0] = m_animation;
    // Start and goal are wider than the classic 75 px so the Serbian captions fit.
    const int widths[8] = {24, 196, 120, 120, 100, 200, 100, 50};
    // The layout's captions, which the window translation translates like any label's.
    const char* layoutTexts[8] = {"", N_("Username"), N_("BMI"), N_("BMR"), N_("Start"), N_("Progress"),
                                  N_("Goal"), ""};
    for (int i = 1; i < 8; ++i) {
        if (i == 5) {
            m_progress = new WeightProgressCell(this);
            addWidget(m_progress);
            continue;
        }
        auto* cell = new QLabel(QString::fromLatin1(layoutTexts[i]), this);
        cell->setObjectName(QStringLiteral("StatusCell%1").arg(i));
        // Cells 1 and 7 give way first when the window is narrow; the others keep their width.
        if (i == 1 || i == 7)
            cell->setMinimumWidth(i == 1 ? 60 : 20);
        else
            cell->setFixedWidth(widths[i]);
        if (i >= 2 && i <= 6)
            cell->setAlignment(Qt::AlignCenter);
        cell->setProperty("zvNoTranslate", true);
        cell->setTextFormat(Qt::PlainText); // the user's name shows as typed, never as markup
        addWidget(cell, i == 7 ? 1 : 0);
        m_cells[i] = cell;
    }
    m_cells[1]->setMaximumWidth(widths[1]);
}

QString ProfileStatusBar::cellText(int cell) const
{
    if (cell == 5)
        return m_progress->text();
    if (cell < 0 || cell > 7)
        return {};
    return m_cells[cell]->text();
}

void ProfileStatusBar::setCellText(int cell, const QString& text)
{
    if (cell < 0 || cell > 7 || cell == 5 || cell == 0)
        return;
    m_cells[cell]->setText(text);
}

} // namespace zv::profile
