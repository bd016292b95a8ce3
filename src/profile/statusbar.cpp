#include "profile/statusbar.h"

#include "core/translation.h"
#include "profile/core/bodymetrics.h"
#include "profile/core/metricstexts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

#include <algorithm>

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
    showChange();
}

void WeightProgressCell::setPosition(double position)
{
    m_position = position;
    showChange();
}

void WeightProgressCell::showChange()
{
    // The cell is painted, so it has no text of its own: a screen reader reads what it says from its name, with
    // the share of the way done.
    setAccessibleName(text());
    setAccessibleDescription(QStringLiteral("%1 %").arg(percent()));
    update();
}

int WeightProgressCell::percent() const { return progressPercent(m_minimum, m_maximum, m_position); }

QString WeightProgressCell::text() const { return currentCellText(m_position, translation::uiLocale()); }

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
    // A picture that moves: a screen reader says what it is.
    setAccessibleName(QStringLiteral(N_("Picture of the gender")));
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
    m_cells[int(StatusCell::Gender)] = m_animation;

    // The layout's captions, replaced at start-up. The window translation leaves the cells alone: a name shows
    // as the user typed it.
    const auto textCell = [this](StatusCell cell, const char* caption) {
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        label->setObjectName(QStringLiteral("StatusCell%1").arg(int(cell)));
        label->setProperty("zvNoTranslate", true);
        label->setTextFormat(Qt::PlainText); // the user's name shows as typed, never as markup
        m_cells[int(cell)] = label;
        return label;
    };
    const auto fixedCell = [this, &textCell](StatusCell cell, const char* caption, int width) {
        QLabel* label = textCell(cell, caption);
        label->setFixedWidth(width);
        label->setAlignment(Qt::AlignCenter);
        addWidget(label);
    };

    // The name and the filler give way first when the window is narrow; the others keep their width.
    QLabel* name = textCell(StatusCell::Name, N_("Username"));
    name->setMinimumWidth(60);
    name->setMaximumWidth(196);
    addWidget(name);
    fixedCell(StatusCell::Bmi, N_("BMI"), 120);
    fixedCell(StatusCell::Bmr, N_("BMR"), 120);
    // Wide enough for a four-digit own budget with its mark in the language in force.
    QLabel* bmr = m_cells[int(StatusCell::Bmr)];
    bmr->setFixedWidth(std::max(120, bmr->fontMetrics().horizontalAdvance(bmrStatusText(9999, true)) + 12));
    // Start and goal are wider than the classic 75 px so the Serbian captions fit.
    fixedCell(StatusCell::StartWeight, N_("Start"), 100);
    m_progress = new WeightProgressCell(this);
    addWidget(m_progress);
    fixedCell(StatusCell::GoalWeight, N_("Goal"), 100);
    QLabel* filler = textCell(StatusCell::Filler, "");
    filler->setMinimumWidth(20);
    addWidget(filler, 1);
}

QString ProfileStatusBar::cellText(StatusCell cell) const
{
    if (cell == StatusCell::Progress)
        return m_progress->text();
    return m_cells[int(cell)]->text();
}

void ProfileStatusBar::setCellText(StatusCell cell, const QString& text)
{
    if (cell == StatusCell::Gender || cell == StatusCell::Progress)
        return;
    m_cells[int(cell)]->setText(text);
}

void ProfileStatusBar::showProgress(int start, int goal, double current)
{
    m_progress->setRange(start, goal);
    m_progress->setPosition(current);
}

void ProfileStatusBar::showGender(const QString& name, const QPixmap& picture)
{
    m_animation->setFrames(name, framesFrom(picture));
}

} // namespace zv::profile
