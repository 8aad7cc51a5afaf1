#pragma once
// Puts what a language section gives a window (common/CaptionTexts.h) on the window's
// components. Every window takes its captions through this one class; what differs between windows
// is in the options.
#include "common/CaptionTexts.h"

#include <QHash>
#include <initializer_list>

class QComboBox;
class QObject;
class QTabWidget;
class QWidget;

struct TCaptionOptions {
    // A Window caption sets the window's title; without, the title stays (it comes from elsewhere).
    bool WindowTitle = true;
    // A Label caption takes "&" as an accelerator mark and sizes the label as an auto-sized one
    // (SetAutoSizedCaption); without, the label shows the text as it is and fits it.
    bool AcceleratorLabels = true;
    // The page control whose tabs the TabSheet captions name; without, those captions are left out.
    QTabWidget *Pages = nullptr;
};

class CaptionApplier {
public:
    // The window's components are looked up by name once, here.
    CaptionApplier(QWidget &window, const TCaptionOptions &options);

    // The component of that name, letter case ignored (the name tables write some names in another
    // case than the components have); null when there is none.
    QObject *Find(const QString &name) const;

    // A section's captions, then its combo lists. A caption is applied only when its value is not
    // empty and its component is of the caption's kind; otherwise the design caption stays. A list
    // replaces its combo's items place by place and keeps the selection. The selections of `kept`
    // are put back afterwards.
    void Apply(const TSectionTexts &texts, std::initializer_list<QComboBox *> kept = {}) const;

private:
    void SetCaption(const TCaptionText &caption) const;
    void SetComboItems(const TComboItems &list) const;

    QWidget &m_window;
    TCaptionOptions m_options;
    QHash<QString, QObject *> m_byName;
};
