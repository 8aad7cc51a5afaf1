#pragma once
// The message catalogue: every text the program shows is looked up here by its message id.
// Built-in English texts, replaced once at start-up by the language file named in "param.qzr".
#include "common/MyTables.h"

#include <QList>
#include <QString>
#include <array>
#include <memory>

class IniFile;

class TLocale {
public:
    static constexpr int SlotCount = 2060;

    qint32 Count = 0; // ids that have a text; the length of Table
    std::array<TLangMsg, SlotCount> Slots; // every id the catalogue knows
    QList<TFastMsg> Table; // ids with a text, in slot order, current texts
    // The language file LoadLanguage read, parsed once for the whole run and reduced to the sections
    // of WindowLanguageSections; null with the built-in texts.
    std::shared_ptr<const IniFile> LanguageFile;

    // Builds the slots, sets the built-in texts and fills Table.
    void InitCatalogue();

    // Reads the language name from line 1 of Dir + "param.qzr" and applies the MSG and
    // MSG_HEADERINFO sections of Dir + "Lang/" + name + ".lang" to Table. Dir ends with a
    // separator. Ok becomes false only when the parameter file or the language file is in use.
    // The name is "English" unless a language file of that name was loaded, or something of that
    // name is there that is not a regular file, a broken link or a link loop included (the built-in
    // texts stay, the name is kept).
    // The file read is kept as LanguageFile for the windows' captions.
    TParamFiles LoadLanguage(bool &Ok, const QString &Dir);

private:
    void SetMsgText(const QString &Id, const QString &Text);
};

// The sections of a language file that the windows apply to their captions: the main window's seven,
// the spectrum window's and the print preview's. The catalogue's own sections (MSG, MSG_HEADERINFO) are
// applied once when the language is loaded.
inline constexpr std::array<const char *, 9> WindowLanguageSections = {
    "MAIN_MENU",     "MAIN_SENSOR",   "MAIN_PCTAB", "MAIN_MEAS_TAB",  "MAIN_MAKER_TAB",
    "MAIN_INFO_TAB", "MAIN_CTRL_PNL", "FFT_FORM",   "PRTPREVIEW_FORM"};

// A language name names a file in the Lang folder only: false for a name that could leave it
// (a separator, "..", a NUL character).
bool IsPlainLanguageName(const QString &name);

// The one catalogue; created by the main window, null before and after.
extern TLocale *g_Locale;

// A language file as parsed for a window's captions, its WindowLanguageSections only: the run's own
// parse (TLocale::LanguageFile) for the run's file, any other file parsed now, null for an empty name
// (the built-in texts).
std::shared_ptr<const IniFile> ParsedLanguageFile(const QString &fileName);

// The current text of a message id (exact, case-sensitive); empty when there is none.
QString GetMsg(const QString &Id);

// The built-in (id, text) pairs in slot order.
struct BuiltInMessage {
    const char *Id;
    const char *Text;
};
extern const std::array<BuiltInMessage, 134> BuiltInMessages;
