/*
 * Opens the diary database on demand and passes every write to the store's diary or weight log,
 * then announces the days or the weight log it touched. require() is the gate for writes: it
 * reopens a diary that failed at start and emits opened() only then. Each announcement follows the
 * store call, so a write that throws emits nothing.
 */
#include "session/diaryservice.h"

#include "core/clock.h"
#include "core/error.h"
#include "store/diary.h"
#include "store/schema.h"

namespace zv {

DiaryService::DiaryService(QString path, store::DiaryFillSources fillSources, QObject* parent)
    : QObject(parent), m_path(std::move(path)), m_schema(store::diarySchema(fillSources))
{ }

void DiaryService::open()
{
    // Dropped first, so that a failing open leaves database() null instead of an old handle.
    m_db.reset();
    // Writable, and not created here: the file must already exist.
    store::Database::Options options{m_path, QString(), /*readOnly=*/false, /*create=*/false, &m_schema};
    // Runs inside Database::open, before the layout change, so upgrading() reaches its listeners
    // while open() is still on the stack.
    options.beforeUpgrade = [this](int fromVersion, int toVersion) { emit upgrading(fromVersion, toVersion); };
    m_db.emplace(store::Database::open(options));
}

QString DiaryService::notice() const { return m_db ? m_db->notice() : QString(); }

const store::Database& DiaryService::require()
{
    // Only this reopen path emits opened(); if open() throws, the error goes to the caller and
    // nothing is announced.
    if (!m_db) {
        open();
        emit opened();
    }
    return *m_db;
}

QDate DiaryService::dayOf(AddDay day, const QDate& picked)
{
    QDate date;
    switch (day) {
    case AddDay::Today:
        date = clock::today();
        break;
    case AddDay::Yesterday:
        date = clock::today().addDays(-1);
        break;
    case AddDay::OtherDate:
        date = picked;
        break;
    }
    // OtherDate with the default QDate() ends up here, so an add without a picked day fails before
    // the diary is touched.
    if (!date.isValid())
        throw Error(QStringLiteral("No valid date for the diary entry"));
    return date;
}

QDate DiaryService::addFood(const DiaryEntryMessage& entry, AddDay day, const QDate& picked)
{
    const QDate date = dayOf(day, picked);
    store::Diary(require()).insert(entry.diaryEntry(date));
    emit diaryChanged(date, date);
    return date;
}

QDate DiaryService::addActivity(const ActivityEntryMessage& entry, AddDay day, const QDate& picked)
{
    const QDate date = dayOf(day, picked);
    store::Diary(require()).insertActivity(entry.activityEntry(date));
    emit diaryChanged(date, date);
    return date;
}

qint64 DiaryService::removeFoods(const QList<qint64>& rowIds, const QDate& day)
{
    // `day` is not checked against the rows; it only names the range of the announcement.
    const qint64 removed = store::Diary(require()).deleteRows(rowIds);
    if (removed > 0)
        emit diaryChanged(day, day);
    return removed;
}

bool DiaryService::removeActivity(qint64 rowId, const QDate& day)
{
    const bool removed = store::Diary(require()).deleteActivity(rowId);
    if (removed)
        emit diaryChanged(day, day);
    return removed;
}

qint64 DiaryService::removeDay(const QDate& day)
{
    const qint64 removed = store::Diary(require()).deleteDay(day);
    if (removed > 0)
        emit diaryChanged(day, day);
    return removed;
}

void DiaryService::putWeight(const store::WeightRow& row)
{
    store::WeightLog(require()).put(row);
    emit weightsChanged();
}

qint64 DiaryService::removeWeights(const QList<QDate>& dates)
{
    const qint64 removed = store::WeightLog(require()).remove(dates);
    if (removed > 0)
        emit weightsChanged();
    return removed;
}

} // namespace zv
