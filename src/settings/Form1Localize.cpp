// The main window's captions, menu texts and list items from the language file named in
// "param.qzr"; the catalogue's messages come from the same file (common/Locale).
#include "mainwindow/Form1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <exception>

#include "common/Locale.h"
#include "common/MyTables.h"
#include "mainwindow/LabelCaption.h"
#include "mainwindow/PageControl.h"
#include "platform/IniFile.h"
#include "settings/core/LanguageFile.h"

namespace {

// What a table entry must be for its caption to be set.
enum class Kind { MenuItem, TabSheet, Label, CheckBox, Button };

// The main window's components by name, letter case ignored (the tables write some names in
// another case than the components have).
class Components
{
public:
    explicit Components(TForm1 &form) : m_form(form)
    {
        for (QObject *child : form.findChildren<QObject *>()) {
            const QString key = child->objectName().toCaseFolded();
            if (!key.isEmpty() && !m_byName.contains(key))
                m_byName.insert(key, child);
        }
    }

    QObject *Find(const QString &name) const { return m_byName.value(name.toCaseFolded()); }

    // Sets the caption of the named component when the value is not empty and the component is of
    // the expected kind; otherwise the design caption stays.
    void SetCaption(const QString &name, Kind kind, const QString &value) const
    {
        QObject *target = Find(name);
        if (value.isEmpty() || !target)
            return;
        switch (kind) {
        case Kind::MenuItem:
            if (auto *menu = qobject_cast<QMenu *>(target))
                menu->setTitle(value);
            else if (auto *action = qobject_cast<QAction *>(target))
                action->setText(value);
            break;
        case Kind::TabSheet:
            if (auto *page = qobject_cast<QWidget *>(target)) {
                const int index = m_form.PageControl1->indexOf(page);
                if (index >= 0)
                    m_form.PageControl1->setTabText(index, value);
            }
            break;
        case Kind::Label:
            if (auto *label = qobject_cast<QLabel *>(target))
                SetAutoSizedCaption(label, value);
            break;
        case Kind::CheckBox:
            if (auto *check = qobject_cast<QCheckBox *>(target))
                check->setText(value);
            break;
        case Kind::Button:
            if (auto *button = qobject_cast<QPushButton *>(target))
                button->setText(value);
            break;
        }
    }

    // Replaces the named combo's items by a comma list of exactly `count` items; the selection
    // stays.
    void SetComboItems(const QString &name, const QString &value, int count) const
    {
        auto *combo = qobject_cast<QComboBox *>(Find(name));
        const std::optional<QStringList> items = CommaList(value, count);
        if (!combo || !items)
            return;
        const int selected = combo->currentIndex();
        for (int i = 0; i < count && i < combo->count(); ++i)
            combo->setItemText(i, items->at(i));
        combo->setCurrentIndex(selected);
    }

private:
    TForm1 &m_form;
    QHash<QString, QObject *> m_byName;
};

// Remembers the selections of some combos and puts them back when it goes out of scope.
class SelectionsKept
{
public:
    explicit SelectionsKept(std::initializer_list<QComboBox *> combos)
    {
        for (QComboBox *combo : combos)
            m_kept.append({combo, combo->currentIndex()});
    }
    ~SelectionsKept()
    {
        for (const auto &[combo, index] : m_kept)
            combo->setCurrentIndex(index);
    }

private:
    QList<std::pair<QComboBox *, int>> m_kept;
};

void LocalizeMenu(const Components &parts, const IniFile &ini, const QString &section)
{
    for (const TMenuCaption &caption : MenuCaptions(ini, section))
        parts.SetCaption(MenuNames[size_t(caption.Position)], Kind::MenuItem, caption.Value);
}

void LocalizeSensorList(TForm1 &form, const IniFile &ini, const QString &section)
{
    // Up to seven sensors by position; a short section replaces the first items and keeps the rest
    // of the design list, so that the list is never empty.
    const QStringList values = PositionalValues(ini, section, 7);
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

void LocalizeTabCaptions(const Components &parts, const IniFile &ini, const QString &section)
{
    const char *keys[] = {"PCTB0001", "PCTB0002", "PCTB0007"};
    for (size_t i = 0; i < TabNames.size(); ++i)
        if (ini.ValueExists(section, QString::fromLatin1(keys[i])))
            parts.SetCaption(TabNames[i], Kind::TabSheet,
                             ini.ReadString(section, QString::fromLatin1(keys[i]), QString()));
}

// The twelve-label sections: exactly twelve keys, or nothing.
void LocalizeTwelveLabels(const Components &parts, const IniFile &ini, const QString &section,
                          const std::array<QString, 12> &names)
{
    if (ini.SectionKeys(section).size() != 12)
        return;
    const QStringList values = PositionalValues(ini, section, 12);
    for (int i = 0; i < 12; ++i)
        parts.SetCaption(names[size_t(i)], Kind::Label, values[i]);
}

void LocalizeMarkerTab(TForm1 &form, const Components &parts, const IniFile &ini, const QString &section)
{
    const SelectionsKept kept{form.cmbCursor};
    const QStringList values = PositionalValues(ini, section, 7);
    for (int i = 0; i < values.size(); ++i)
        parts.SetCaption(MarkerTabNames[size_t(i)], Kind::Label, values[i]);
    if (ini.ValueExists(section, QStringLiteral("CMBCH")))
        parts.SetComboItems(MarkerTabNames[7], ini.ReadString(section, QStringLiteral("CMBCH"), QString()), 2);
}

void LocalizeControlPanel(TForm1 &form, const Components &parts, const IniFile &ini, const QString &section)
{
    const SelectionsKept kept{form.cmbTrig, form.cmbTrigEdge, form.cmbTrigMode, form.cmbSpeed};
    const QStringList values = PositionalValues(ini, section, 11);
    for (int i = 0; i < values.size(); ++i) {
        const QString &name = CtrlPanelNames[size_t(i)];
        const Kind kind = (i >= 1 && i <= 3) ? Kind::CheckBox : (i == 10 ? Kind::Button : Kind::Label);
        parts.SetCaption(name, kind, values[i]);
    }
    const std::pair<const char *, int> lists[] = {{"CMBTRIGCH", 2}, {"CMBTRIGEDGE", 3}, {"CMBTRIGMODE", 2}};
    for (size_t i = 0; i < 3; ++i) {
        const QString key = QString::fromLatin1(lists[i].first);
        if (ini.ValueExists(section, key))
            parts.SetComboItems(CtrlPanelNames[11 + i], ini.ReadString(section, key, QString()), lists[i].second);
    }
}

} // namespace

bool TForm1::LocalizeMainForm()
{
    bool ok = true;
    TParamFiles files;
    try {
        files = g_Locale->LoadLanguage(ok, FExeDir);
    } catch (const std::exception &) {
        ok = false;   // the parameter file went away or became unreadable while it was read
    }
    if (!ok) {
        ShowMsg(QStringLiteral("MSGE0006"), MsgError);
        return false;
    }
    FLanguage = files.Name;
    FLanguageFile = files.FileName;

    if (files.Loaded) {
        const IniFile ini(files.FileName);
        const Components parts(*this);
        LocalizeMenu(parts, ini, QStringLiteral("MAIN_MENU"));
        LocalizeSensorList(*this, ini, QStringLiteral("MAIN_SENSOR"));
        LocalizeTabCaptions(parts, ini, QStringLiteral("MAIN_PCTAB"));
        LocalizeTwelveLabels(parts, ini, QStringLiteral("MAIN_MEAS_TAB"), MeasTabNames);
        LocalizeMarkerTab(*this, parts, ini, QStringLiteral("MAIN_MAKER_TAB"));
        LocalizeTwelveLabels(parts, ini, QStringLiteral("MAIN_INFO_TAB"), InfoTabNames);
        LocalizeControlPanel(*this, parts, ini, QStringLiteral("MAIN_CTRL_PNL"));
        setWindowTitle(GetMsg(QStringLiteral("CAPT0007")));
    }
    QCoreApplication::setApplicationName(windowTitle());
    return true;
}
