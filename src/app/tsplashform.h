#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QFrame;

// The splash window: shown first at start, where it chooses the catalog language for the whole run, and used
// again as the About box.
class TSplashForm : public QWidget {
    Q_OBJECT

public:
    explicit TSplashForm(const QString& appDir, QWidget* parent = nullptr);

    // False when the catalog of the chosen language could not be used (it does not declare UTF-8); the
    // "Localization problem" box has been shown and the program goes on in English.
    bool localizationOk() const { return m_localizationOk; }
    QString language() const { return m_language; }

    QLabel* Image1 = nullptr;
    QLabel* LoadingLabel = nullptr;
    QProgressBar* BusyIndicator = nullptr;
    QFrame* Bevel1 = nullptr;
    QLabel* HTMLCredit1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_language;
    bool m_localizationOk = true;
};

// The small please-wait window shown, without blocking, while a long task runs. Its text stays in English.
class TForm_PleaseWait : public QWidget {
    Q_OBJECT

public:
    explicit TForm_PleaseWait(QWidget* parent = nullptr);
    // Centres itself over the given window and shows without taking the focus.
    void showOver(QWidget* window);
};
