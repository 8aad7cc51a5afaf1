// Cursors, the trigger-level marker and their readouts.
#include "mainwindow/Form1.h"

void TForm1::UpdateCursorReadouts(int) {}
int TForm1::ClampCursorLeft(int left) { return left; }
int TForm1::ClampCursorTop(int top) { return top; }
int TForm1::LimitCursorLeft(int left) { return left; }
int TForm1::LimitCursorTop(int top) { return top; }
void TForm1::imgXXMouseDown(ImageBox *, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
void TForm1::imgXXMouseUp(ImageBox *, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
void TForm1::imgX1MouseMove(ImageBox *, Qt::KeyboardModifiers, int, int) {}
void TForm1::imgX2MouseMove(ImageBox *, Qt::KeyboardModifiers, int, int) {}
void TForm1::imgY1MouseMove(ImageBox *, Qt::KeyboardModifiers, int, int) {}
void TForm1::imgY2MouseMove(ImageBox *, Qt::KeyboardModifiers, int, int) {}
void TForm1::imgTrigMouseDown(ImageBox *, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
void TForm1::imgTrigMouseUp(ImageBox *, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
void TForm1::imgTrigMouseMove(ImageBox *, Qt::KeyboardModifiers, int, int) {}
void TForm1::imgCh1MouseUp(ImageBox *, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
void TForm1::imgCh2MouseUp(ImageBox *, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
void TForm1::cmbCursorSelect() {}
