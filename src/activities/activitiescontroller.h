#pragma once

#include <QObject>
#include <QString>

class TForm_DodajAktivnost;

namespace zv {
class IniFile;
class Session;
} // namespace zv

namespace zv::activities {

class ActivitiesPage;

// The Activities page and the add-activity dialog: the activity tree, the energy calculator and the user's own
// activities. It follows the stored profile's current weight through the session.
class ActivitiesController : public QObject {
    Q_OBJECT

public:
    explicit ActivitiesController(Session& session, QObject* parent = nullptr);
    ~ActivitiesController() override;

    ActivitiesPage* page() const { return m_page; }
    TForm_DodajAktivnost* addDialog() const { return m_addDialog; }

    // Start-up: the duration from the settings file; the picture switch for the trees.
    void load(const IniFile& ini, bool loadImages);
    // Made hidden after the main window is shown, in the start order.
    void createDialogs();
    // The duration field as typed, for the write-back at quit.
    QString durationText() const;
    // The "Did you know?" panel's text at start: how many foods and activities the program holds.
    void showCatalogSummary(int groceries);

private:
    Session& m_session;
    ActivitiesPage* m_page;
    TForm_DodajAktivnost* m_addDialog = nullptr;
};

} // namespace zv::activities
