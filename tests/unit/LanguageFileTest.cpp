/*
 * Tests the language-file readers over IniFile objects built from text written to a temporary
 * file. MenuCaptions maps numbered key families onto MenuNames entries in order. PositionalValues
 * reads a section's values by position, CommaList splits a value into an exact count of items, and
 * ListLanguageNames lists the usable .lang files in a folder. IniOf, Family and Assigned build the
 * input and turn captions into readable "entry:value" strings.
 */
#include "settings/core/LanguageFile.h"

#include "TestSupport.h"
#include "common/MyTables.h"
#include "platform/IniFile.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

IniFile IniOf(const QString &text)
{
    const QString path = testsupport::tempDir() + "x.lang";
    EXPECT_TRUE(testsupport::writeFileBytes(path, text.toUtf8()));
    return IniFile(path);
}

// "KEY=KEY" lines for a family from 1 to last.
QString Family(const char *prefix, int last, int skip = 0)
{
    // %.4d pads to four digits: Family("MNUF", 3, 2) yields
    // "MNUF0001=MNUF0001\nMNUF0003=MNUF0003\n".
    QString text;
    for (int n = 1; n <= last; ++n)
        if (n != skip)
            text += QString::asprintf("%s%.4d=%s%.4d\n", prefix, n, prefix, n);
    return text;
}

// Which MenuNames entry each caption goes to, as "entry:value".
QStringList Assigned(const std::vector<TMenuCaption> &captions)
{
    QStringList out;
    // Position is used as an index into MenuNames.
    for (const TMenuCaption &c : captions) out.append(MenuNames[size_t(c.Position)] + ":" + c.Value);
    return out;
}

} // namespace

TEST(LanguageFile, MenuFamiliesFillMenuNamesInOrder)
{
    // The file holds 7 + 4 + 5 + 5 + 1 keys, but only 21 entries come back, because the MNUC
    // family stops after four. The section is asked for in lower case yet still found.
    const IniFile full = IniOf("[MAIN_MENU]\n" + Family("MNUF", 7) + Family("MNUW", 4) + Family("MNUA", 5) +
                               Family("MNUC", 5) + "MNUL0001=Lang\n");
    const QStringList all = Assigned(MenuCaptions(full, "main_menu"));
    ASSERT_EQ(all.size(), 21);
    EXPECT_EQ(all[0], "menuDataFile:MNUF0001");
    EXPECT_EQ(all[6], "mnuCSV:MNUF0007");
    EXPECT_EQ(all[7], "menuWavDisp:MNUW0001");
    EXPECT_EQ(all[19], "mnuXY1:MNUC0004"); // MNUC0005 is not read
    EXPECT_EQ(all[20], "mnuLang:Lang");

    // A gap ends its family; the later keys land one entry early.
    const IniFile gap = IniOf("[MAIN_MENU]\n" + Family("MNUF", 7, 3) + Family("MNUW", 4) + "MNUL0001=L\n");
    const QStringList shifted = Assigned(MenuCaptions(gap, "MAIN_MENU"));
    EXPECT_EQ(shifted,
              (QStringList{"menuDataFile:MNUF0001", "menuFileOpen:MNUF0002", "mnuPrint:MNUW0001", "mnuExit:MNUW0002",
                           "mnuPrtNormal:MNUW0003", "mnuPrtInverse:MNUW0004", "mnuCSV:L"}));

    // Keys in lower case count; an empty value still takes its entry.
    const IniFile lower = IniOf("[MAIN_MENU]\nmnuf0001=\nMnuF0002=Open\n");
    EXPECT_EQ(Assigned(MenuCaptions(lower, "MAIN_MENU")), (QStringList{"menuDataFile:", "menuFileOpen:Open"}));
    // An unknown section gives no captions.
    EXPECT_TRUE(MenuCaptions(lower, "NO_SUCH").empty());
}

TEST(LanguageFile, PositionalValuesAndCommaLists)
{
    // The section name is matched regardless of case. Values are trimmed, and the later duplicate
    // z still reads as the first value "1". The count caps the list, but four lines give at most
    // four values.
    const IniFile ini = IniOf("[S]\nz=1\na=\n  b  =  two words  \nz=dup\n");
    EXPECT_EQ(PositionalValues(ini, "s", 7), (QStringList{"1", "", "two words", "1"}));
    EXPECT_EQ(PositionalValues(ini, "S", 2), (QStringList{"1", ""}));
    EXPECT_TRUE(PositionalValues(ini, "T", 7).isEmpty());

    struct Case {
        const char *value;
        int count;
        std::optional<QStringList> expected;
    };
    // The item count must match exactly. Blanks after commas are kept, and a trailing comma adds
    // an empty item: "RISE,FALL,BOTH," has four items and fails, while "CH1," has two and passes.
    const Case cases[] = {
        {"RISE,FALL,BOTH", 3, QStringList{"RISE", "FALL", "BOTH"}},
        {"RISE, FALL, BOTH", 3, QStringList{"RISE", " FALL", " BOTH"}},
        {"RISE,FALL", 3, std::nullopt},
        {"RISE,FALL,BOTH,", 3, std::nullopt},
        {"CH1,", 2, QStringList{"CH1", ""}},
        {"", 2, std::nullopt},
    };
    for (const Case &c : cases) EXPECT_EQ(CommaList(QString::fromUtf8(c.value), c.count), c.expected) << c.value;
}

TEST(LanguageFile, LanguageNamesOfAFolder)
{
    const QString dir = testsupport::tempDir();
    // A missing folder gives an empty list rather than an error.
    EXPECT_TRUE(ListLanguageNames(dir + "Lang/").isEmpty()); // no folder
    // A folder whose name ends in .lang is not listed.
    QDir().mkpath(dir + "Lang/sub.lang"); // a folder is no language file
    // Names that could not stand as line 1 of the parameter file are left out too: control
    // characters and a leading byte-order mark. One further in does no harm.
    const QStringList files{"Japanese.lang",
                            "Deutsch.lang",
                            "Chinese.Simplified.lang",
                            "a b.lang",
                            "Lang.lang",
                            "notes.txt",
                            "UPPER.LANG",
                            ".lang",
                            "x..y.lang",
                            "Jp\nX.lang",
                            "Jp\rX.lang",
                            "Tab\tX.lang",
                            "Del\x7FX.lang",
                            QStringLiteral("Next\u0085X.lang"),
                            QStringLiteral("\uFEFFBom.lang"),
                            QStringLiteral("Mid\uFEFFBom.lang")};
    for (const QString &name : files) ASSERT_TRUE(testsupport::writeFileBytes(dir + "Lang/" + name, "[MSG]\n"));
    // Only regular files ending in lower-case ".lang" with a non-empty, well-formed name remain.
    // They are sorted by character code, so capitals come before "a b".
    EXPECT_EQ(
        ListLanguageNames(dir + "Lang/"),
        (QStringList{"Chinese.Simplified", "Deutsch", "Japanese", "Lang", QStringLiteral("Mid\uFEFFBom"), "a b"}));
}
