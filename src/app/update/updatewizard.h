#pragma once

#include <QDialog>

class QProgressBar;
class QPushButton;

namespace zv::ui {
class HeaderPanel;
}

namespace zv::update {

// The updater's own window: the upgrade message, "Download now" and "Later", and the download's progress. It
// never says where the download comes from. It only shows and reports; the updater decides what happens.
class UpdateWizard : public QDialog {
    Q_OBJECT

public:
    explicit UpdateWizard(QWidget* parent = nullptr);

    // Back to the state before a download: both buttons usable, nothing received yet.
    void offer(const QString& message, qint64 size);
    void showProgress(qint64 received, qint64 size);
    // Hides the window without reporting "Later".
    void dismiss();

    ui::HeaderPanel* messagePanel() const { return m_message; }
    QProgressBar* progressBar() const { return m_progress; }

signals:
    void downloadRequested();
    // "Later", the close box or Escape.
    void laterRequested();

public slots:
    void reject() override;

private:
    ui::HeaderPanel* m_message = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_download = nullptr;
    QPushButton* m_later = nullptr;
};

} // namespace zv::update
