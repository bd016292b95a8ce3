#pragma once

#include "session/diaryentrymessage.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/weightlog.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace zv {

// The diary planner.db: the one place that opens it and the only writer of its foods, activities and weights.
// Every write announces what it touched, so every page showing the diary follows one signal whoever made the
// change; reads go straight to the store through database(), where they are fast.
//
// Writes throw store::DatabaseError (or zv::Error) with the message for the user, and announce nothing then.
class DiaryService : public QObject {
    Q_OBJECT

public:
    // `fillSources`: where an upgrade of an older diary finds the nutrients of the foods it already holds (none:
    // those rows stay without values).
    explicit DiaryService(QString path, store::DiaryFillSources fillSources = {}, QObject* parent = nullptr);

    // Opens the diary at start; throws naming the cause. A file of a newer layout opens read-only, and notice()
    // says so. An older file is brought to the current layout first, announced by upgrading().
    void open();
    // The open diary for reading; null when it could not be opened.
    const store::Database* database() const { return m_db ? &*m_db : nullptr; }
    QString notice() const;
    // The open diary for a change or a whole read (an export); opened again when it could not be opened at
    // start, so the error names the cause (a missing, damaged or foreign file) and a file put right meanwhile
    // simply works. Throws naming the cause.
    const store::Database& require();

    // The day an add of `day` is stored for, by the clock at the moment of the add; `picked` for OtherDate.
    // Throws zv::Error when that is no date (OtherDate without a picked day), which would belong to no day.
    static QDate dayOf(AddDay day, const QDate& picked = QDate());

    // Each stores one entry in a transaction of its own and returns the day it was stored for.
    QDate addFood(const DiaryEntryMessage& entry, AddDay day, const QDate& picked = QDate());
    QDate addActivity(const ActivityEntryMessage& entry, AddDay day, const QDate& picked = QDate());
    // Removals by the rowid the day's grids carry; `day` is the day the row belongs to. False when it was gone.
    // Food rows of the day, together, with one announcement; returns how many went.
    qint64 removeFoods(const QList<qint64>& rowIds, const QDate& day);
    bool removeActivity(qint64 rowId, const QDate& day);
    // Every food and activity of the day; returns how many went.
    qint64 removeDay(const QDate& day);

    // The weight of `row.date`, replacing the one the day had.
    void putWeight(const store::WeightRow& row);
    // Returns how many went.
    qint64 removeWeights(const QList<QDate>& dates);

signals:
    // An older diary is about to be brought from layout `fromVersion` to `toVersion`: seconds for a long diary,
    // which whoever waits may explain. Emitted from within open().
    void upgrading(int fromVersion, int toVersion);
    // The diary was opened after it could not be opened at start: grids attach to it again.
    void opened();
    // Foods or activities of the days `from` to `to` (inclusive) were added or removed.
    void diaryChanged(const QDate& from, const QDate& to);
    // The weight log changed.
    void weightsChanged();

private:
    QString m_path;
    store::Schema m_schema;
    std::optional<store::Database> m_db;
};

} // namespace zv
