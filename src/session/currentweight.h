#pragma once

#include <QObject>
#include <QString>

namespace zv {

class DiaryService;
class Settings;

// The user's current weight, with one owner: the newest weighing of the weight log whenever the log has one, and
// the settings file's number only while it has none (a new user, or a diary that cannot be opened). The settings
// file still receives the newest weighing, rounded, for older versions of the program, but is never read while
// the log has an entry, so a restored or synced diary is believed over a stale number beside it.
class CurrentWeight : public QObject {
    Q_OBJECT

public:
    CurrentWeight(DiaryService& diary, Settings& settings, QObject* parent = nullptr);

    // Reads the log (or the settings file) again; the start calls it once the diary is open. Announces a change.
    void refresh();

    double kilograms() const { return m_kg; }
    // Whether kilograms() is a weighing of the log.
    bool fromLog() const { return m_fromLog; }

    // A weight the user states as theirs now (My Data's Save): today's weighing in the log, and the settings
    // file's number. Without a diary to log it in, the settings file alone keeps it. Throws with the message for
    // the user when it cannot be stored.
    void set(double kg);
    // Why set() would refuse `kg`, for the user; empty when it would take it. Asked before anything else is
    // written, so that a refused weight leaves the rest of a form unsaved too.
    QString refusal(double kg) const;

signals:
    // Once for each change of the value, whoever made it.
    void changed(double kg);

private:
    void logChanged();

    DiaryService& m_diary;
    Settings& m_settings;
    double m_kg = 0;
    bool m_fromLog = false;
};

} // namespace zv
