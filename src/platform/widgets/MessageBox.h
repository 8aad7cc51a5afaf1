#pragma once
// Modal message boxes with a single OK button.
#include <QString>
#include <functional>

class QMessageBox;
class QWidget;

// Shows `text` in a modal box titled `caption` with the icon of `kind`: 0 information, 1 error,
// 2 warning, any other value information. Returns when the box is closed.
void ShowMessageBox(QWidget *parent, const QString &caption, const QString &text, int kind);

// Tests watch the boxes through this hook: it is called with each box once the box is on screen
// (inside its modal loop) and must close it (e.g. box->accept()). An empty hook removes it.
using MessageBoxHook = std::function<void(QMessageBox *box)>;
void SetMessageBoxHook(MessageBoxHook hook);
