#include "planner/plannercontroller.h"

#include "core/inifile.h"
#include "core/translation.h"
#include "planner/form_pickdate.h"
#include "planner/plannerpage.h"
#include "session/session.h"
#include "store/diary.h"
#include "store/querymodel.h"
#include "ui/translatewindow.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QTableView>

#include <algorithm>
#include <limits>

namespace zv::planner {

PlannerController::PlannerController(Session& session, QObject* parent)
    : QObject(parent), m_session(session), m_page(new PlannerPage)
{
    m_page->MonthCalendar1->setLocale(translation::uiLocale());
    connect(&m_session, &Session::metricsChanged, this, &PlannerController::showBudget);
}

PlannerController::~PlannerController()
{
    delete m_dateDialog;
}

void PlannerController::openDiary()
{
    if (!m_session.planner)
        return;
    m_diary = new store::QueryModel(this);
    m_diary->setQuery(*m_session.planner, store::Diary::dayRows(QDate::currentDate()),
                      {QStringLiteral("Portion (gr)"), QStringLiteral("Foods"), QStringLiteral("kcal"),
                       QStringLiteral("Date"), QStringLiteral("ID No.")});
    m_diary->setColumnFormatter(3, [](const QString& iso) {
        const QDate d = QDate::fromString(iso, Qt::ISODate);
        return d.isValid() ? QLocale::system().toString(d, QLocale::ShortFormat) : iso;
    });
    m_page->DBAdvGrid3->setModel(m_diary);
    m_page->applyDiaryColumnWidths();
}

void PlannerController::load(const IniFile& ini)
{
    if (!ini.readBool(settings::Settings, QStringLiteral("3DChart"), true))
        m_page->HTMLCheckBox_3D->setChecked(false);
}

void PlannerController::createDialogs()
{
    m_dateDialog = new TForm_PickDate();
    translateWindow(m_dateDialog);
    m_dateDialog->PlannerCalendar1->setLocale(translation::uiLocale());
}

void PlannerController::showToday() { m_page->MonthCalendar1->setSelectedDate(QDate::currentDate()); }

void PlannerController::showBudget(const BodyMetrics& metrics)
{
    m_page->Label_BMR->setText(QString::number(metrics.budget));
    // A range of 0 to 0 is drawn as a busy animation: without a budget the bar stays empty instead.
    const int maximum = int(std::min<qint64>(metrics.budget, std::numeric_limits<int>::max()));
    if (maximum > 0) {
        m_page->AdvProgressBar1->setRange(0, maximum);
    } else {
        m_page->AdvProgressBar1->setRange(0, 1);
        m_page->AdvProgressBar1->setValue(0);
    }
}

} // namespace zv::planner
