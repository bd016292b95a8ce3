#pragma once

#include "core/installation.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace zv::update {

class Updater;

// What the main window's "Update" button does: the question, the offline test, the please-wait window, the
// check, and what follows each of its outcomes. The main window owns one, connects the button's click to
// AdvToolBarButton4Click(), and gives it a callback that sets QuitWithoutAsking and ends the program.
class UpdateCheck : public QObject {
    Q_OBJECT

public:
    // parent: the main window, over which the boxes and the wizard stand (and the owner of this object).
    // pleaseWait: shown while the check runs, hidden when it ends. appDir: the program folder, ending with "/".
    // quitWithoutAsking: called once the setup program has started; it must end the program without the quit
    // question and without writing settings back.
    UpdateCheck(QWidget* parent, QWidget* pleaseWait, const QString& appDir, const Installation& installation,
                std::function<void()> quitWithoutAsking);

    // Whether the computer is online; by default the platform's network information. Tests replace it.
    void setOnlineTest(std::function<bool()> isOnline);

    Updater* acAutoUpgrader1() const { return m_updater; }

    // "Update".
    void AdvToolBarButton4Click();

    // The updater's outcomes.
    void acAutoUpgrader1NoUpdateAvailable();
    void acAutoUpgrader1BeginUpgrade(const QString& message);
    void acAutoUpgrader1LaterUpgrade();
    void acAutoUpgrader1EndUpgrade(const QString& setupPath);
    void acAutoUpgrader1Failed(const QString& text);

    // True unless the platform knows for sure that the computer is disconnected.
    static bool platformSaysOnline();

private:
    void closePleaseWait();

    QWidget* m_parent;
    QPointer<QWidget> m_pleaseWait;
    QString m_appDir;
    Installation m_installation;
    std::function<void()> m_quitWithoutAsking;
    std::function<bool()> m_isOnline;
    Updater* m_updater;
};

} // namespace zv::update
