#include "profile/idealweightpage.h"

#include "core/translation.h"
#include "ui/headerpanel.h"

#include <QVBoxLayout>

namespace zv::profile {

IdealWeightPage::IdealWeightPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AdvOfficePage4"));
    acHeaderPanel_IdealWeight = new ui::HeaderPanel(this);
    acHeaderPanel_IdealWeight->setObjectName(QStringLiteral("acHeaderPanel_IdealWeight"));
    acHeaderPanel_IdealWeight->setCaption(QStringLiteral(N_("Ideal Weight")));
    acHeaderPanel_IdealWeight->bodyLayout()->addStretch(1);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(8, 8, 8, 8);
    v->addWidget(acHeaderPanel_IdealWeight);
    v->addStretch(1);
}

} // namespace zv::profile
