/*
 * Applies a language section's texts to one window's components, found by object name in a table
 * built once at construction. Apply first notes the selected index of each combo in `kept`, then
 * runs every caption through SetCaption and every list through SetComboItems, and last puts those
 * indexes back. SetCaption picks the setter by the caption's kind and skips empty values, unknown
 * names and components of another type. Components created after construction are never found.
 */
#include "platform/widgets/CaptionApplier.h"

#include "platform/widgets/LabelCaption.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <utility>

namespace {

// Sets the text of a component that is of the kind the caption expects; any other is left alone.
template <class Component>
void SetTextOf(QObject *target, const QString &value)
{
    if (auto *component = qobject_cast<Component *>(target))
        component->setText(value);
}

} // namespace

CaptionApplier::CaptionApplier(QWidget &window, const TCaptionOptions &options) : m_window(window), m_options(options)
{
    // findChildren walks every descendant. Unnamed objects are not indexed, and when two objects
    // fold to the same name only the first in findChildren's order is kept.
    for (QObject *child : window.findChildren<QObject *>()) {
        const QString key = child->objectName().toCaseFolded();
        if (!key.isEmpty() && !m_byName.contains(key))
            m_byName.insert(key, child);
    }
}

QObject *CaptionApplier::Find(const QString &name) const
{
    // The query is folded the same way as the keys, so "OKButton" and "okbutton" meet; an unknown
    // name gets the null that value() gives for a missing key.
    return m_byName.value(name.toCaseFolded());
}

void CaptionApplier::Apply(const TSectionTexts &texts, std::initializer_list<QComboBox *> kept) const
{
    // The indexes are read before any caption or list is applied and restored last, so whatever
    // those steps do to these combos' selection is undone.
    QList<std::pair<QComboBox *, int>> selections;
    for (QComboBox *combo : kept) selections.append({combo, combo->currentIndex()});
    for (const TCaptionText &caption : texts.Captions) SetCaption(caption);
    for (const TComboItems &list : texts.Lists) SetComboItems(list);
    for (const auto &[combo, index] : selections) combo->setCurrentIndex(index);
}

void CaptionApplier::SetCaption(const TCaptionText &caption) const
{
    const QString &value = caption.Value;
    if (value.isEmpty())
        return;
    // A Window caption names no component, so it is settled before the lookup; with WindowTitle
    // off it is dropped.
    if (caption.Kind == TCaptionKind::Window) {
        if (m_options.WindowTitle)
            m_window.setWindowTitle(value);
        return;
    }
    QObject *target = Find(caption.Component);
    if (!target)
        return;
    switch (caption.Kind) {
    // Never reached, since Window returned above; the case only completes the switch.
    case TCaptionKind::Window:
        break;
    case TCaptionKind::MenuItem:
        if (auto *menu = qobject_cast<QMenu *>(target))
            menu->setTitle(value);
        else if (auto *action = qobject_cast<QAction *>(target))
            action->setText(value);
        break;
    case TCaptionKind::TabSheet:
        // A tab's text belongs to the page control, not the page. So it is set through the page's
        // index there, and is skipped when there is no Pages or the page is not in it (index -1).
        if (auto *page = qobject_cast<QWidget *>(target); page && m_options.Pages) {
            const int index = m_options.Pages->indexOf(page);
            if (index >= 0)
                m_options.Pages->setTabText(index, value);
        }
        break;
    case TCaptionKind::Label:
        if (auto *label = qobject_cast<QLabel *>(target)) {
            // With accelerators, "&Save" shows as "Save". Without them it shows "&Save" literally,
            // and adjustSize refits the label to the new text.
            if (m_options.AcceleratorLabels) {
                SetAutoSizedCaption(label, value);
            } else {
                label->setText(value);
                label->adjustSize();
            }
        }
        break;
    case TCaptionKind::CheckBox:
        SetTextOf<QCheckBox>(target, value);
        break;
    case TCaptionKind::Button:
        SetTextOf<QPushButton>(target, value);
        break;
    case TCaptionKind::ToolButton:
        SetTextOf<QToolButton>(target, value);
        break;
    case TCaptionKind::GroupBox:
        if (auto *group = qobject_cast<QGroupBox *>(target))
            group->setTitle(value);
        break;
    }
}

void CaptionApplier::SetComboItems(const TComboItems &list) const
{
    auto *combo = qobject_cast<QComboBox *>(Find(list.Component));
    if (!combo)
        return;
    const int selected = combo->currentIndex();
    // Only positions present in both are replaced, and no items are added or removed. Three items
    // on a five-entry combo change entries 0..2 and leave 3 and 4; surplus list items are dropped.
    for (int i = 0; i < list.Items.size() && i < combo->count(); ++i) combo->setItemText(i, list.Items[i]);
    combo->setCurrentIndex(selected);
}
