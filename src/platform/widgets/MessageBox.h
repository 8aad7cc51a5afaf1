#pragma once
// Modal message boxes with a single OK button.
#include <QString>
#include <functional>

class QMessageBox;
class QWidget;

// The icon of a box.
enum TMessageKind { MsgInformation = 0, MsgError = 1, MsgWarning = 2 };

// Where a box stands among the windows: as any window, or above every other window, the other
// programs' included, until it is answered (a box that may come up before any window of its own).
// While a window of the program's own that stays on top shows (the splash), every box stays on top
// as well, until it is answered, so that no window of the program's hides it.
enum class MessageBoxPlacement { Normal, AboveAll };

// Shows `text` in a modal box titled `caption` with the icon of `kind` (a TMessageKind; any other
// value shows information). Returns when the box is closed.
void ShowMessageBox(QWidget *parent, const QString &caption, const QString &text, int kind,
                    MessageBoxPlacement placement = MessageBoxPlacement::Normal);

// Tests watch the boxes through this hook: it is called with each box once the box is on screen
// (inside its modal loop) and must close it (e.g. box->accept()). An empty hook removes it.
using MessageBoxHook = std::function<void(QMessageBox *box)>;
void SetMessageBoxHook(MessageBoxHook hook);
