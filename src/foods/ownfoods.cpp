#include "foods/ownfoods.h"

#include "core/translation.h"
#include "exchange/exchangefile.h"
#include "foods/addfooddialog.h"
#include "foods/core/dish.h"
#include "foods/core/newfood.h"
#include "foods/foodspage.h"
#include "session/session.h"
#include "store/catalog.h"
#include "ui/catalogtree.h"
#include "ui/dialogs.h"
#include "ui/translatewindow.h"
#include "ui/wiring.h"

#include <QSet>

namespace zv::foods {

OwnFoods::OwnFoods(Session& session, FoodsPage& page, const SelectedFood& selected, QObject* owner)
    : m_session(session), m_page(page), m_selected(selected), m_owner(owner)
{ }

// The dialog is a top-level window of its own.
OwnFoods::~OwnFoods() { delete m_dialog; }

AddFoodDialog* OwnFoods::dialog()
{
    // Made at its first use: a start has no use for it.
    if (!m_dialog) {
        m_dialog = new AddFoodDialog();
        translateWindow(m_dialog);
        ui::onSignal(m_dialog, &AddFoodDialog::addRequested, m_owner, m_dialog, [this] { store(); });
    }
    return m_dialog;
}

bool OwnFoods::catalogOpen() { return ui::catalogOpen(m_session, &m_page); }

void OwnFoods::add()
{
    if (!catalogOpen())
        return;
    AddFoodDialog* d = dialog();
    d->show();
    d->raise();
    d->activateWindow();
}

void OwnFoods::store()
{
    AddFoodDialog* d = m_dialog;
    const NewFoodInput input = d->input();
    const NewFoodCheck check = checkNewFood(input);
    if (!check.ok()) {
        d->showRefusal(check.refusal().kind, check.refusal().message);
        return;
    }
    const ui::WaitCursor wait;
    d->hide();
    const store::FoodRecord& food = check.value();
    // A failed insert has been logged; the trees show what the database holds either way.
    if (m_session.catalog())
        store::Catalog(*m_session.catalog(), m_session.tablePrefix())
            .addFood(food.name, food.kcal, food.protein, food.fat, food.carbs);
    m_session.announceCatalogChanged();
    d->close();
}

void OwnFoods::remove()
{
    const QString title = m_selected.LocalTitle;
    if (title.trimmed().isEmpty()) {
        ui::Dialogs::message(&m_page, ui::Dialogs::Kind::Warning, _("Nothing is selected."));
        return;
    }
    if (ui::Dialogs::message(&m_page, ui::Dialogs::Kind::Confirmation,
                             _("Are you sure you want to delete") + QLatin1Char(' ') + title + QLatin1Char('?'),
                             ui::Dialogs::Buttons::YesNo)
        != ui::Dialogs::Result::Yes)
        return;
    // Only the user's own rows of that name go; a built-in food of the same name stays.
    if (m_session.catalog())
        store::Catalog(*m_session.catalog(), m_session.tablePrefix()).removeFood(title);
    const ui::WaitCursor wait;
    m_session.announceCatalogChanged();
}

void OwnFoods::exportFoods()
{
    if (!catalogOpen())
        return;
    QList<store::FoodRecord> records = store::Catalog(*m_session.catalog(), m_session.tablePrefix()).exportFoods();
    // The dishes go along as own foods, which every version reads; a dish named as an own food stays home.
    QSet<QString> names;
    for (const store::FoodRecord& food : records)
        names.insert(food.name.toCaseFolded());
    for (const store::StoredDish& dish : store::Dishes(*m_session.catalog(), m_session.tablePrefix()).all())
        if (const auto food = dishAsOwnFood(dish); food && !names.contains(food->name.toCaseFolded()))
            records.append(*food);
    const QString path = ui::Dialogs::saveFileName(&m_page, exchange::saveDialogTitle(),
                                                   exchange::filterText(exchange::FileKind::Foods));
    if (path.isEmpty())
        return;
    const exchange::ExportResult written = exchange::writeFoodFile(path, records);
    if (const QString note = exchange::exportMessage(written.changedNames); !note.isEmpty())
        ui::Dialogs::message(&m_page, ui::Dialogs::Kind::Information, note);
}

void OwnFoods::importFoods()
{
    if (!catalogOpen())
        return;
    const QString path = ui::Dialogs::openFileName(&m_page, exchange::openDialogTitle(),
                                                   exchange::filterText(exchange::FileKind::Foods));
    if (path.isEmpty())
        return;
    const exchange::FoodFile file = exchange::readFoodFile(path);
    store::Catalog(*m_session.catalog(), m_session.tablePrefix()).importFoods(file.records);
    ui::Dialogs::message(&m_page, file.records.isEmpty() ? ui::Dialogs::Kind::Warning : ui::Dialogs::Kind::Information,
                         exchange::importMessage(file));
    // Every catalog tree follows the announcement, this one included.
    m_session.announceCatalogChanged();
}

} // namespace zv::foods
