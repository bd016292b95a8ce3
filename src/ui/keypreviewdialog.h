#pragma once

#include <QDialog>

class QFocusEvent;
class QKeyEvent;

namespace zv::ui {

// True when a focus change is the user entering or leaving a field. A pop-up menu over the field or another
// window coming to the front takes the focus only for a while and is neither.
bool isFieldEnterOrLeave(const QFocusEvent* event);

// A modeless dialog with a close box only that sees key presses before its controls: Escape closes it from any
// control, and nothing is saved.
class KeyPreviewDialog : public QDialog {
    Q_OBJECT

public:
    explicit KeyPreviewDialog(QWidget* parent = nullptr, Qt::WindowFlags extraFlags = {});

protected:
    // Called at the end of a subclass's constructor, once its controls exist.
    void previewKeysOfControls();
    void centerOnScreen();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closeOnEscape(QKeyEvent* event);
};

} // namespace zv::ui
