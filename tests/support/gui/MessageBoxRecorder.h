#pragma once
// Records every message box the program shows and closes it with OK, while it lives.
#include <QList>
#include <QMessageBox>
#include <QString>

namespace testsupport {

struct ShownMessageBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool modal = false;
    bool visible = false;
    bool aboveAll = false; // kept above every other window
};

class MessageBoxRecorder {
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder &) = delete;
    MessageBoxRecorder &operator=(const MessageBoxRecorder &) = delete;

    const QList<ShownMessageBox> &boxes() const { return m_boxes; }
    void clear() { m_boxes.clear(); }

private:
    QList<ShownMessageBox> m_boxes;
};

} // namespace testsupport
