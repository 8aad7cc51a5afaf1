#pragma once
// What a window's components are given to show from a language section: captions by component name
// and new items for combo lists. The language files fill these records (settings/core); the caption
// applier (platform/widgets) puts them on a window.
#include <QString>
#include <QStringList>
#include <vector>

// What the component named by a caption must be for the caption to be applied.
enum class TCaptionKind { Window, MenuItem, TabSheet, Label, CheckBox, Button, ToolButton, GroupBox };

struct TCaptionText {
    QString Component; // an entry of a component-name table (common/MyTables.h)
    TCaptionKind Kind = TCaptionKind::Label;
    QString Value;
};

// New texts for the items of a combo: exactly as many as the combo has.
struct TComboItems {
    QString Component;
    QStringList Items;
};

struct TSectionTexts {
    std::vector<TCaptionText> Captions;
    std::vector<TComboItems> Lists;
};
