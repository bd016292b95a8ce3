#pragma once

#include <QFrame>
#include <QWidget>

class QPushButton;
class QLabel;
class QProgressBar;
class QTimer;

namespace zv {
class Paths;
}

// A framed box whose rich text scrolls upwards, over and over. The scroll position is how far the text's top has
// moved above the box's top; a negative position puts the text that far below it.
class CreditsPanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(int scrollPosition READ scrollPosition WRITE setScrollPosition)

public:
    static constexpr int StartPosition = -55;

    explicit CreditsPanel(QWidget* parent = nullptr);

    void setHtml(const QString& html);
    QString html() const;
    int scrollPosition() const { return m_position; }
    void setScrollPosition(int position);
    // Moves the text one step up; past its end it comes in again from below.
    void step();
    void startScrolling();
    bool isScrolling() const;

protected:
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOutText();

    // Inside the frame, so the text passing by never covers it.
    QWidget* m_viewport;
    QLabel* m_text;
    QTimer* m_timer;
    QString m_html;
    int m_position = StartPosition;
};

// The splash window: shown first at start, where it chooses the catalog language for the whole run, and used
// again as the About box.
class SplashScreen : public QWidget {
    Q_OBJECT

public:
    explicit SplashScreen(const QString& appDir, QWidget* parent = nullptr);
    explicit SplashScreen(const zv::Paths& paths, QWidget* parent = nullptr);

    // False when the catalog of the chosen language could not be used (it does not declare UTF-8); the
    // "Localization problem" box has been shown and the program goes on in English.
    bool localizationOk() const { return m_localizationOk; }
    QString language() const { return m_language; }

    QLabel* loadingLabel() const { return m_loadingLabel; }
    // What the start is doing, in place of "Loading...", when it takes long enough to be told.
    void showStep(const QString& text);
    QProgressBar* busyIndicator() const { return m_busyIndicator; }
    QFrame* separator() const { return m_separator; }
    CreditsPanel* credits() const { return m_credits; }

    // The About box: the credits instead of the start-up progress, scrolling from their beginning, on top of
    // the main window without blocking it.
    void showAsAbout();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_picture = nullptr;
    QLabel* m_loadingLabel = nullptr;
    QProgressBar* m_busyIndicator = nullptr;
    QFrame* m_separator = nullptr;
    CreditsPanel* m_credits = nullptr;
    QString m_language;
    bool m_localizationOk = true;
};

// The small please-wait window shown, without blocking, while a long task runs. Its "Please wait..." stays in
// English.
class PleaseWaitWindow : public QWidget {
    Q_OBJECT

public:
    explicit PleaseWaitWindow(QWidget* parent = nullptr);
    // Centres itself over the given window and shows without taking the focus.
    void showOver(QWidget* window);
    // Whether the window offers a Cancel button (a task that can be stopped, such as the update check).
    void setCancelable(bool cancelable);

signals:
    void cancelRequested();

private:
    QPushButton* m_cancel = nullptr;
};
