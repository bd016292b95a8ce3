#include "app/update/updatewizard.h"

#include "core/translation.h"
#include "ui/headerpanel.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace zv::update {

namespace {

// The bar counts in steps of its own: byte counts can pass what an int holds.
constexpr int ProgressSteps = 1000;

// Written out here rather than by QLocale, whose unit names come in the system's language only.
QString dataSize(qint64 bytes)
{
    const QLocale locale;
    if (bytes < 1024)
        return _("%1 B").arg(locale.toString(bytes));
    const char* const units[] = {N_("%1 KB"), N_("%1 MB"), N_("%1 GB")};
    double amount = double(bytes) / 1024;
    std::size_t unit = 0;
    while (amount >= 1024 && unit + 1 < std::size(units)) {
        amount /= 1024;
        ++unit;
    }
    return _(units[unit]).arg(locale.toString(amount, 'f', 1));
}

// The message comes from the web site; lines the catalog knows (the message prepared with the program) are shown
// in the interface's language, any other line as the site wrote it.
QString shownMessage(const QString& message)
{
    if (message.trimmed().isEmpty())
        return _("[B]New version is available for downloading[]. It is recommendable that you download it now, "
                 "because it makes corrections of detected errors and adds some new possibilities...");
    QStringList lines = message.split(u'\n');
    for (QString& line : lines)
        if (!line.trimmed().isEmpty())
            line = _(line);
    return lines.join(u'\n');
}

} // namespace

UpdateWizard::UpdateWizard(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("UpdateWizard"));
    setWindowTitle(_("Zelvora update"));
    // Not modal to the event loop (it is shown, never exec()'d), but the main window waits while it is open, so
    // a second check cannot start under it.
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(440);

    m_message = new ui::HeaderPanel(this);
    m_message->setObjectName(QStringLiteral("UpdateMessage"));
    m_message->setProperty(ui::KeepsDesignedColours, true); // the window's colour styles leave it alone
    m_message->setCaption(_("A new version of Zelvora"));
    m_message->setMinimumHeight(130);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("DownloadProgress"));
    m_progress->setRange(0, ProgressSteps);
    m_progress->setValue(0);
    m_progress->setTextVisible(true);
    m_progress->setAlignment(Qt::AlignCenter);

    m_download = new QPushButton(_("Download now"), this);
    m_download->setObjectName(QStringLiteral("DownloadNow"));
    m_download->setDefault(true);
    m_later = new QPushButton(_("Later"), this);
    m_later->setObjectName(QStringLiteral("Later"));
    m_later->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_download);
    buttons->addWidget(m_later);
    auto* v = new QVBoxLayout(this);
    v->addWidget(m_message, 1);
    v->addWidget(m_progress);
    v->addLayout(buttons);

    connect(m_download, &QPushButton::clicked, this, [this] {
        m_download->setEnabled(false);
        emit downloadRequested();
    });
    connect(m_later, &QPushButton::clicked, this, &UpdateWizard::reject);
}

void UpdateWizard::offer(const QString& message, qint64 size)
{
    m_message->setText(shownMessage(message));
    m_download->setEnabled(true);
    m_progress->setValue(0);
    m_progress->setFormat(_("%1 to download").arg(dataSize(size)));
}

void UpdateWizard::showProgress(qint64 received, qint64 size)
{
    const qint64 whole = std::max<qint64>(size, 1);
    m_progress->setValue(int(std::clamp<qint64>(received * ProgressSteps / whole, 0, ProgressSteps)));
    // QProgressBar reads "%" sequences in its format; the sizes hold none.
    m_progress->setFormat(_("%1 of %2 received").arg(dataSize(received), dataSize(size)));
}

void UpdateWizard::dismiss() { hide(); }

void UpdateWizard::reject()
{
    hide();
    emit laterRequested();
}

} // namespace zv::update
