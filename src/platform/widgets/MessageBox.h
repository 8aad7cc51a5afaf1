#pragma once
// Modal message boxes with a single OK button.
#include <QString>
#include <functional>

class QMessageBox;
class QWidget;

// The icon of a box.
enum TMessageKind { MsgInformation = 0, MsgError = 1, MsgWarning = 2 };

// Shows `text` in a modal box titled `caption` with the icon of `kind` (a TMessageKind; any other
// value shows information). Returns when the box is closed.
void ShowMessageBox(QWidget *parent, const QString &caption, const QString &text, int kind);

// Tests watch the boxes through this hook: it is called with each box once the box is on screen
// (inside its modal loop) and must close it (e.g. box->accept()). An empty hook removes it.
using MessageBoxHook = std::function<void(QMessageBox *box)>;
void SetMessageBoxHook(MessageBoxHook hook);
