#pragma once

#include <QString>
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

    // The panel's text and, on its right, the author of the formula it uses.
    void showIdealWeight(const QString& author, const QString& text);

private:
    ui::HeaderPanel* idealWeightPanel = nullptr;
};

} // namespace zv::profile
