#include "session/currentweight.h"

#include "core/clock.h"
#include "core/error.h"
#include "core/numbers.h"
#include "core/settingskeys.h"
#include "core/translation.h"
#include "session/diaryservice.h"
#include "session/settings.h"
#include "store/weightlog.h"

namespace zv {

CurrentWeight::CurrentWeight(DiaryService& diary, Settings& settings, QObject* parent)
    : QObject(parent), m_diary(diary), m_settings(settings)
{
    connect(&m_diary, &DiaryService::weightsChanged, this, &CurrentWeight::logChanged);
    connect(&m_diary, &DiaryService::opened, this, &CurrentWeight::refresh);
}

void CurrentWeight::refresh()
{
    std::optional<store::WeightRow> newest;
    if (const store::Database* db = m_diary.database())
        newest = store::WeightLog(*db).newest(clock::today());
    const double kg = newest ? newest->kg : double(m_settings.read(keys::CurrentWeight));
    const bool changedValue = kg != m_kg;
    m_kg = kg;
    m_fromLog = newest.has_value();
    if (changedValue)
        emit changed(m_kg);
}

void CurrentWeight::logChanged()
{
    const double before = m_kg;
    refresh();
    // Older versions read only the settings file: it follows the log, rounded as its field holds it.
    if (m_fromLog && m_kg != before) {
        const int whole = int(roundHalfEven(m_kg));
        if (m_settings.read(keys::CurrentWeight) != whole)
            m_settings.write(keys::CurrentWeight, whole);
    }
}

QString CurrentWeight::refusal(double kg) const
{
    // A weight the log would not take would be stored and then passed over: refuse it where it was typed. Without
    // a diary the settings file keeps any weight its field can hold.
    if (!m_diary.database() || store::WeightLog::isWeight(kg))
        return {};
    return _("Enter a weight from %1 to %2 kg.").arg(store::kLowestKg).arg(store::kHighestKg);
}

void CurrentWeight::set(double kg)
{
    if (m_diary.database()) {
        if (const QString why = refusal(kg); !why.isEmpty())
            throw Error(why);
        // The log announces it, and logChanged() writes the settings file.
        m_diary.putWeight({clock::today(), kg});
        return;
    }
    const int whole = int(roundHalfEven(kg));
    if (m_settings.read(keys::CurrentWeight) != whole)
        m_settings.write(keys::CurrentWeight, whole);
    refresh();
}

} // namespace zv
