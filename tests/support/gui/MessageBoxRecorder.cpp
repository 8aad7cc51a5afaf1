/*
 * Hooks the program's message boxes. The caption, text, icon, buttons and window state of each box
 * are copied into a list, and the box is then accepted; destruction removes the hook.
 */
#include "MessageBoxRecorder.h"

#include "platform/widgets/MessageBox.h"

namespace testsupport {

MessageBoxRecorder::MessageBoxRecorder()
{
    SetMessageBoxHook([this](QMessageBox *box) {
        ShownMessageBox shown;
        shown.caption = box->windowTitle();
        shown.text = box->text();
        shown.icon = box->icon();
        shown.buttons = box->standardButtons();
        shown.modal = box->isModal();
        shown.visible = box->isVisible();
        shown.aboveAll = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        m_boxes.append(shown);
        box->accept();
    });
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    SetMessageBoxHook(nullptr);
}

} // namespace testsupport
