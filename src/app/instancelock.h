#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

class QFileSystemWatcher;

namespace zv::app {

// One running program per user. Two windows over one zv.ini and one diary each write back what they read at their
// start, so the one that quits last puts back settings the other had changed. The first start holds a lock file in
// the user's settings folder (the program folder's own folder for a program folder) while it runs; a second start
// finds it held, asks the running program to bring its window forward and ends.
//
// The call goes through the lock file itself: the second start touches its time, which the running program
// watches. That needs no socket, so the program keeps Qt Network out of its start (README: "What a start does");
// a lock whose program has died (no such process any more) is taken over.
class InstanceLock : public QObject {
    Q_OBJECT

public:
    // folder: where the lock file lies, ending with "/".
    explicit InstanceLock(const QString& folder, QObject* parent = nullptr);
    ~InstanceLock() override;

    static QString fileName() { return QStringLiteral("zelvora.lock"); }
    QString path() const { return m_path; }

    // True when this process holds the lock now, or when no lock can be made at all (a read-only folder): two
    // windows are better than none. False when another running program holds it.
    bool acquire();
    // Asks the program that holds the lock to bring its window forward.
    void callForward() const;

signals:
    // A second start asked for the window (acquire() returned true in this process).
    void calledForward();

private:
    QString m_path;
    QLockFile m_lock;
    QFileSystemWatcher* m_watcher = nullptr;
};

} // namespace zv::app
