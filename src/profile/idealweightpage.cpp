/*
 * Builds the Ideal Weight page as one header panel at the top of the page. The caller refills the
 * panel's text and its right-hand caption through showIdealWeight each time the page is shown; the
 * page computes nothing itself.
 */
#include "profile/idealweightpage.h"

#include "core/translation.h"
#include "ui/headerpanel.h"

#include <QVBoxLayout>

namespace zv::profile {

IdealWeightPage::IdealWeightPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AdvOfficePage4"));
    idealWeightPanel = new ui::HeaderPanel(this);
    idealWeightPanel->setObjectName(QStringLiteral("acHeaderPanel_IdealWeight"));
    idealWeightPanel->setCaption(QStringLiteral(N_("Ideal Weight")));
    idealWeightPanel->bodyLayout()->addStretch(1);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(8, 8, 8, 8);
    v->addWidget(idealWeightPanel);
    // The outer stretch keeps the panel at its natural height, at the top of the page.
    v->addStretch(1);
}

void IdealWeightPage::showIdealWeight(const QString& author, const QString& text)
{
    idealWeightPanel->setRightCaption(author);
    idealWeightPanel->setText(text);
}

} // namespace zv::profile
