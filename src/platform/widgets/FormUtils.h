#pragma once
class QWidget;

// Moves a window to the middle of the primary screen: left = (screen width - window width) / 2,
// top likewise, with the window's outer size and truncation toward zero (a window larger than the
// screen gets a negative position).
void CenterFormOnScreen(QWidget *form);
