#pragma once
// A number-only edit box as the system's own number style makes it: typed characters other than the
// digits 0..9 are refused, while text pasted or dropped into the box is taken as it is (a pasted
// "-5" stays for the box's own check when it is committed). Control keys and shortcuts pass.
#include <QObject>

class QLineEdit;

class DigitsOnlyKeys : public QObject {
public:
    // Installs itself on `edit` (and is owned by it).
    explicit DigitsOnlyKeys(QLineEdit *edit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
