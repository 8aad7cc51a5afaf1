// The main window's captions, menu texts and list items from the language file named in
// "param.qzr"; the catalogue's messages come from the same file, parsed once (common/Locale).
#include "mainwindow/Form1.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>

#include <exception>
#include <memory>

#include "common/Locale.h"
#include "common/MyTables.h"
#include "platform/IniFile.h"
#include "platform/widgets/CaptionApplier.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/PageControl.h"
#include "settings/core/LanguageSections.h"

namespace {

void LocalizeSensorList(TForm1 &form, const IniFile &ini, const QString &section)
{
    // Up to seven sensors by position; a short section replaces the first items and keeps the rest
    // of the design list, so that the list is never empty.
    const QStringList values = SensorSectionItems(ini, section);
    QComboBox *combo = form.cmbAttachedSensor;
    if (values.isEmpty())
        return;
    const int selected = combo->currentIndex();
    for (int i = 0; i < values.size(); ++i) {
        if (i < combo->count())
            combo->setItemText(i, values[i]);
        else
            combo->addItem(values[i]);
    }
    combo->setCurrentIndex(form.FSensor < combo->count() ? form.FSensor : selected);
    form.lblAttachedSensor->setText(combo->currentText());
}

} // namespace

bool TForm1::LocalizeMainForm()
{
    bool ok = true;
    TParamFiles files;
    try {
        files = g_Locale->LoadLanguage(ok, FExeDir);
    } catch (const std::exception &) {
        ok = false; // the parameter file went away or became unreadable while it was read
    }
    if (!ok) {
        ShowMsg(QStringLiteral("MSGE0006"), MsgError);
        return false;
    }
    FLanguage = files.Name;
    FLanguageFile = files.FileName;

    ApplyCaptions();
    QCoreApplication::setApplicationName(windowTitle());
    return true;
}

void TForm1::ApplyCaptions()
{
    const std::shared_ptr<const IniFile> language = ParsedLanguageFile(FLanguageFile);
    if (!language)
        return;
    const IniFile &ini = *language;
    // The main window's caption comes from the catalogue, not from a Window caption.
    const CaptionApplier parts(*this, {.WindowTitle = false, .Pages = PageControl1});
    parts.Apply(MenuSectionTexts(ini, QStringLiteral("MAIN_MENU")));
    LocalizeSensorList(*this, ini, QStringLiteral("MAIN_SENSOR"));
    parts.Apply(TabSectionTexts(ini, QStringLiteral("MAIN_PCTAB")));
    parts.Apply(TwelveLabelSectionTexts(ini, QStringLiteral("MAIN_MEAS_TAB"), MeasTabNames));
    parts.Apply(MarkerTabSectionTexts(ini, QStringLiteral("MAIN_MAKER_TAB")), {cmbCursor});
    parts.Apply(TwelveLabelSectionTexts(ini, QStringLiteral("MAIN_INFO_TAB"), InfoTabNames));
    parts.Apply(ControlPanelSectionTexts(ini, QStringLiteral("MAIN_CTRL_PNL")),
                {cmbTrig, cmbTrigEdge, cmbTrigMode, cmbSpeed});
    setWindowTitle(GetMsg(QStringLiteral("CAPT0007")));
}
