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

private:
    // Layout only: the controller that owns the page gives the controls their behaviour.
    friend class ProfileController;

    ui::HeaderPanel* idealWeightPanel = nullptr;
};

} // namespace zv::profile
