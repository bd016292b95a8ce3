#pragma once

#include <QWidget>

namespace zv::ui {
class HeaderPanel;
}

namespace zv::profile {

// The "Ideal Weight" page: one panel, filled each time the page is shown.
class IdealWeightPage : public QWidget {
    Q_OBJECT

public:
    explicit IdealWeightPage(QWidget* parent = nullptr);

    ui::HeaderPanel* acHeaderPanel_IdealWeight = nullptr;
};

} // namespace zv::profile
