#pragma once

#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QStatusBar>

class QTimer;

namespace zv::profile {

// The cells of the main window's status bar, left to right.
enum class StatusCell {
    Gender,      // the gender animation
    Name,        // the user's name
    Bmi,         // "BMI: " and the index
    Bmr,         // "BMR: ", the budget and " kcal", then "(own)" for an own budget
    StartWeight, // "Start: <kg> kg"
    Progress,    // the way from the start weight to the goal
    GoalWeight,  // "Goal: <kg> kg"
    Filler,      // empty; takes the rest of the bar's width
};
inline constexpr int kStatusCellCount = 8;

// The progress cell of the status bar: the weight on its way from the start to the goal. It shows
// "Currently N kg" over a bar filled to the rounded share of the way already done, for losing and for gaining
// weight alike.
class WeightProgressCell : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int minimum READ minimum)
    Q_PROPERTY(int maximum READ maximum)
    Q_PROPERTY(double position READ position)
    Q_PROPERTY(int percent READ percent)
    Q_PROPERTY(QString text READ text)

public:
    explicit WeightProgressCell(QWidget* parent = nullptr);

    void setRange(int minimum, int maximum);
    void setPosition(double position);
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    double position() const { return m_position; }
    int percent() const;
    QString text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showChange();

    int m_minimum = 0;
    int m_maximum = 0;
    double m_position = 0;
};

// The gender cell: a small looping animation of the chosen gender's picture.
class GenderAnimation : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString animation READ animation)

public:
    explicit GenderAnimation(QWidget* parent = nullptr);
    // name is "female" or "male"; frames are shown in turn.
    void setFrames(const QString& name, const QList<QPixmap>& frames);
    QString animation() const { return m_name; }

private:
    void showFrame();

    QString m_name;
    QList<QPixmap> m_frames;
    int m_frame = 0;
    QTimer* m_timer = nullptr;
};

// The main window's status bar with its eight cells.
class ProfileStatusBar : public QStatusBar {
    Q_OBJECT

public:
    explicit ProfileStatusBar(QWidget* parent = nullptr);

    QString cellText(StatusCell cell) const;
    // The text cells; the gender and progress cells have setters of their own.
    void setCellText(StatusCell cell, const QString& text);
    // The weight on its way from the start to the goal.
    void showProgress(int start, int goal, double current);
    // The gender's animation, made from its picture; `name` is "female" or "male".
    void showGender(const QString& name, const QPixmap& picture);
    // The two cells with setters of their own, for reading what they show.
    WeightProgressCell* progressCell() const { return m_progress; }
    GenderAnimation* animationCell() const { return m_animation; }

    // Frames of the two gender animations, made from the gender pictures.
    static QList<QPixmap> framesFrom(const QPixmap& picture);

private:
    GenderAnimation* m_animation = nullptr;
    QLabel* m_cells[kStatusCellCount] = {};
    WeightProgressCell* m_progress = nullptr;
};

} // namespace zv::profile
