#pragma once
// The parts of a language file ("Lang/<language>.lang", an INI file) that the windows apply to
// their captions, worked out without the windows.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class IniFile;

// The languages a Lang folder offers: the names of its "*.lang" files without their last extension,
// sorted by name; names the language loader would refuse are left out, and so are names that would
// not come back unchanged from line 1 of the parameter file (a control character such as a line
// break, a leading byte-order mark). Empty without the folder.
QStringList ListLanguageNames(const QString &folder);

// One caption of the MAIN_MENU section: the entry of MenuNames it goes to and the value (possibly
// empty, which leaves the design caption).
struct TMenuCaption {
    int Position = 0;
    QString Value;
};

// MAIN_MENU: the families MNUF, MNUW, MNUA and MNUC (at most MNUC0004), each from 0001 up to its
// first missing number, then MNUL0001; every key found takes the next entry of MenuNames (21 at
// most). Keys are matched ignoring letter case.
std::vector<TMenuCaption> MenuCaptions(const IniFile &ini, const QString &section);

// The values of the first `count` keys of a section in file order (fewer when the section has
// fewer keys; empty without the section).
QStringList PositionalValues(const IniFile &ini, const QString &section, int count);

// A comma list of exactly `count` items (blanks belong to the items, a trailing comma adds an empty
// item); nothing for any other count.
std::optional<QStringList> CommaList(const QString &value, int count);
