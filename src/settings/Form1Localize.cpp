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
#include "settings/core/LanguageSections.h"

namespace {

// The main window's components by name, letter case ignored (the tables write some names in
// another case than the components have).
class Components {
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
    void SetCaption(const QString &name, TCaptionKind kind, const QString &value) const
    {
        QObject *target = Find(name);
        if (value.isEmpty() || !target)
            return;
        switch (kind) {
        case TCaptionKind::Window:
            break; // the main window's caption comes from the catalogue
        case TCaptionKind::MenuItem:
            if (auto *menu = qobject_cast<QMenu *>(target))
                menu->setTitle(value);
            else if (auto *action = qobject_cast<QAction *>(target))
                action->setText(value);
            break;
        case TCaptionKind::TabSheet:
            if (auto *page = qobject_cast<QWidget *>(target)) {
                const int index = m_form.PageControl1->indexOf(page);
                if (index >= 0)
                    m_form.PageControl1->setTabText(index, value);
            }
            break;
        case TCaptionKind::Label:
            if (auto *label = qobject_cast<QLabel *>(target))
                SetAutoSizedCaption(label, value);
            break;
        case TCaptionKind::CheckBox:
            if (auto *check = qobject_cast<QCheckBox *>(target))
                check->setText(value);
            break;
        case TCaptionKind::Button:
            if (auto *button = qobject_cast<QPushButton *>(target))
                button->setText(value);
            break;
        }
    }

    // A section's captions, then its combo lists.
    void Apply(const TSectionTexts &texts) const
    {
        for (const TCaptionText &caption : texts.Captions) SetCaption(caption.Component, caption.Kind, caption.Value);
        for (const TComboItems &list : texts.Lists) SetComboItems(list.Component, list.Items);
    }

private:
    // Replaces the named combo's items, place by place; the selection stays.
    void SetComboItems(const QString &name, const QStringList &items) const
    {
        auto *combo = qobject_cast<QComboBox *>(Find(name));
        if (!combo)
            return;
        const int selected = combo->currentIndex();
        for (int i = 0; i < items.size() && i < combo->count(); ++i) combo->setItemText(i, items[i]);
        combo->setCurrentIndex(selected);
    }

    TForm1 &m_form;
    QHash<QString, QObject *> m_byName;
};

// Remembers the selections of some combos and puts them back when it goes out of scope.
class SelectionsKept {
public:
    explicit SelectionsKept(std::initializer_list<QComboBox *> combos)
    {
        for (QComboBox *combo : combos) m_kept.append({combo, combo->currentIndex()});
    }
    ~SelectionsKept()
    {
        for (const auto &[combo, index] : m_kept) combo->setCurrentIndex(index);
    }

private:
    QList<std::pair<QComboBox *, int>> m_kept;
};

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

    if (files.Loaded) {
        const IniFile ini(files.FileName);
        const Components parts(*this);
        parts.Apply(MenuSectionTexts(ini, QStringLiteral("MAIN_MENU")));
        LocalizeSensorList(*this, ini, QStringLiteral("MAIN_SENSOR"));
        parts.Apply(TabSectionTexts(ini, QStringLiteral("MAIN_PCTAB")));
        parts.Apply(TwelveLabelSectionTexts(ini, QStringLiteral("MAIN_MEAS_TAB"), MeasTabNames));
        {
            const SelectionsKept kept{cmbCursor};
            parts.Apply(MarkerTabSectionTexts(ini, QStringLiteral("MAIN_MAKER_TAB")));
        }
        parts.Apply(TwelveLabelSectionTexts(ini, QStringLiteral("MAIN_INFO_TAB"), InfoTabNames));
        {
            const SelectionsKept kept{cmbTrig, cmbTrigEdge, cmbTrigMode, cmbSpeed};
            parts.Apply(ControlPanelSectionTexts(ini, QStringLiteral("MAIN_CTRL_PNL")));
        }
        setWindowTitle(GetMsg(QStringLiteral("CAPT0007")));
    }
    QCoreApplication::setApplicationName(windowTitle());
    return true;
}
