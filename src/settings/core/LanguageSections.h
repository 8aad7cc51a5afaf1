#pragma once
// What each section of a language file gives a window's components, worked out without the window:
// the main window's seven sections, the spectrum window's one and the print preview's one. Each list
// is in the order the window applies it. An empty value is kept, since it uses up its place: the
// window leaves that component's design caption.
#include "common/CaptionTexts.h"

#include <QString>
#include <QStringList>
#include <array>

class IniFile;

// MAIN_MENU: the captions of MenuCaptions, to the menu items of MenuNames.
TSectionTexts MenuSectionTexts(const IniFile &ini, const QString &section);
// MAIN_SENSOR: the values of the first seven keys, the items of the attached-sensor list.
QStringList SensorSectionItems(const IniFile &ini, const QString &section);
// MAIN_PCTAB: PCTB0001, PCTB0002 and PCTB0007, those present, to the tabs of TabNames.
TSectionTexts TabSectionTexts(const IniFile &ini, const QString &section);
// MAIN_MEAS_TAB and MAIN_INFO_TAB: with exactly twelve keys, their values by position to the labels
// named; nothing for any other count.
TSectionTexts TwelveLabelSectionTexts(const IniFile &ini, const QString &section, const std::array<QString, 12> &names);
// MAIN_MAKER_TAB: keys 1-7 by position to the labels of MarkerTabNames; CMBCH, a comma list of two,
// to cmbCursor.
TSectionTexts MarkerTabSectionTexts(const IniFile &ini, const QString &section);
// MAIN_CTRL_PNL: keys 1-11 by position to CtrlPanelNames (entries 2-4 check boxes, 11 a button, the
// others labels); CMBTRIGCH (2 items), CMBTRIGEDGE (3) and CMBTRIGMODE (2) to its three combos.
TSectionTexts ControlPanelSectionTexts(const IniFile &ini, const QString &section);
// FFT_FORM: CAPT0001 to the spectrum window's caption, CAPT0002 to its label Label1 (FFTFormNames).
TSectionTexts FFTFormSectionTexts(const IniFile &ini, const QString &section);
// PRTPREVIEW_FORM: nothing unless the section has exactly six keys; then the values by key position,
// up to the first empty one, to PrtPreviewNames: entry 0 a group box, 1-4 tool buttons, 5 a label.
TSectionTexts PrtPreviewSectionTexts(const IniFile &ini, const QString &section);
