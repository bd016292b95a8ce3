#pragma once

#include <QLineEdit>

namespace zv::ui {

// A line edit with a fixed mask in the classic form "!999;1;_": "9" an optional digit place, "." a fixed
// literal point, "!" right alignment with leading blanks, ";1" literals kept in the text, "_" the character shown
// for an empty place while editing. QLineEdit::text() is exactly what the field holds: " 60" for 60 in "!999",
// " 5.994" in "!99.999", "  .5" with only a decimal digit in "!99.9", "   " when empty (trimmed: empty).
// The masks in use: "!999;1;_", "!9999;1;_", "!99;1;_", "!999.9;1;_", "!99.999;1;_", "!99.9;1;_".
class MaskedEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit MaskedEdit(const QString& mask, QWidget* parent = nullptr);

    QString mask() const { return m_mask; }
    // Places a value into the mask: "60" becomes " 60" in "!999"; "5.994" becomes " 5.994" in "!99.999".
    // Digits beyond the places are dropped; an empty value empties every place.
    void setValue(const QString& value);
    void clearValue();

private:
    QString m_mask;
    // (implementation state)
};

} // namespace zv::ui
