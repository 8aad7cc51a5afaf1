#include "common/Locale.h"
#include "platform/IniFile.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringEncoder>
#include <gtest/gtest.h>

#include <memory>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A program folder with an optional "param.qzr" and language files.
struct ProgramDir {
    QString dir = testsupport::tempDir();

    void write(const QString &relative, const QByteArray &bytes) const
    {
        const QString path = dir + relative;
        // mkpath creates parent folders such as Lang/ or Lang/sub/ first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // Truncate makes a rewrite replace older, longer contents, which the changed-on-disk check
        // relies on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    void param(const QByteArray &firstLine) const { write("param.qzr", firstLine + "\r\n1\r\n0\r\n"); }
};

// Installs a fresh catalogue as g_Locale for one test.
class LocaleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // m_locale owns the catalogue and g_Locale only borrows it. TearDown therefore clears the
        // pointer, and a repeated SetUp repoints g_Locale before the old catalogue is released.
        m_locale = std::make_unique<TLocale>();
        g_Locale = m_locale.get();
        // Without InitCatalogue the catalogue is empty, as the first test shows.
        g_Locale->InitCatalogue();
    }
    void TearDown() override { g_Locale = nullptr; }

    TParamFiles load(const ProgramDir &program, bool &ok) { return g_Locale->LoadLanguage(ok, program.dir); }

    std::unique_ptr<TLocale> m_locale;
};

// The default outcome: nothing loaded, no file name, and the name "English".
void ExpectDefault(const TParamFiles &files)
{
    EXPECT_TRUE(files.FileName.isEmpty());
    EXPECT_FALSE(files.Loaded);
    EXPECT_EQ(files.Name, "English");
}

} // namespace

TEST(LocaleCatalogue, EmptyBeforeInitAndWithoutCatalogue)
{
    // With no catalogue installed, or one never initialised, GetMsg returns an empty string.
    g_Locale = nullptr;
    EXPECT_EQ(GetMsg("CAPT0007"), "");
    TLocale empty;
    g_Locale = &empty;
    EXPECT_EQ(empty.Count, 0);
    EXPECT_EQ(GetMsg("CAPT0007"), "");
    g_Locale = nullptr;
}

TEST_F(LocaleTest, CatalogueHoldsTheBuiltInTextsInSlotOrder)
{
    const TLocale &locale = *g_Locale;
    EXPECT_EQ(locale.Count, 134);
    ASSERT_EQ(locale.Table.size(), 134);
    EXPECT_EQ(locale.Table.first().Id, "MSGI0000");
    EXPECT_EQ(locale.Table.last().Id, "MHIE0003");

    // Slots gives every id of a family range its own index, whether or not it has a text: MSGI
    // from 0, MSGE from 1000, CAPT from 2000, and MHIE up to 2059. MHIC0004 at 2044 has no
    // built-in text, and its slot has Flag -1.
    EXPECT_EQ(locale.Slots[0].Id, "MSGI0000");
    EXPECT_EQ(locale.Slots[999].Id, "MSGI0999");
    EXPECT_EQ(locale.Slots[1000].Id, "MSGE0000");
    EXPECT_EQ(locale.Slots[2009].Id, "CAPT0009");
    EXPECT_EQ(locale.Slots[2043].Id, "MHIC0003");
    EXPECT_EQ(locale.Slots[2059].Id, "MHIE0009");
    EXPECT_EQ(locale.Slots[2044].Flag, -1);

    // Families in the slot order, with their numbers of texts; every text non-empty and unique id.
    const QStringList families{"MSGI", "MSGE", "CAPT", "DLGF", "DLGT", "MHIS", "MHIC", "MHIE"};
    const int perFamily[] = {65, 40, 8, 5, 6, 4, 3, 3};
    int counts[8] = {};
    // lastFamily starts at 0, so an unknown prefix (indexOf -1) fails the ASSERT_GE before
    // counts[-1] could be touched. A family that reappears after a later one also fails.
    int lastFamily = 0;
    QSet<QString> ids;
    for (const TFastMsg &entry : locale.Table) {
        const int family = int(families.indexOf(entry.Id.left(4)));
        ASSERT_GE(family, lastFamily) << entry.Id.toStdString();
        lastFamily = family;
        ++counts[family];
        EXPECT_FALSE(entry.Text.isEmpty()) << entry.Id.toStdString();
        EXPECT_FALSE(ids.contains(entry.Id)) << entry.Id.toStdString();
        ids.insert(entry.Id);
    }
    // The per-family counts 65 + 40 + 8 + 5 + 6 + 4 + 3 + 3 add up to the 134 table entries.
    for (int f = 0; f < 8; ++f) EXPECT_EQ(counts[f], perFamily[f]) << families[f].toStdString();
}

TEST_F(LocaleTest, ShownTextsAndLookupRules)
{
    struct Case {
        const char *id;
        const char *text;
    };
    const Case cases[] = {
        {"MSGI0100", "CSV output completion"},
        {"MSGI0705", "The trigger retrieval ended"},
        {"MSGE0000", "this program has already been started"},
        {"MSGE0104", "The CSV file was not written"},
        {"MSGE0700", "The selected file cannot be playing because the selected file is collapsd"},
        {"MSGE0735", "It can not print because screen size is 1280*768 or less"},
        {"CAPT0007", "VELTRASCAN - Waveform Analyzer"},
        {"CAPT0008", "VELTRASCAN - Waveform Analyzer(Pre-trigger)"},
        {"DLGF0001", "data file|*.dat"},
        {"DLGF0004", "csv file|*.csv"},
        {"MHIS0004", "Start && end trigger"},
        {"MHIE0003", "BOTH"},
        {"MHIC0004", ""}, // in the channel table but without a text
        {"msge0730", ""}, // ids are case-sensitive
        {"MSGE0730 ", ""},
        {"MSGI1000", ""},
        {"", ""},
    };
    // Lookup is exact: another case, a trailing blank, an id past the family's 1000 slots, or an
    // empty id all give "".
    for (const Case &c : cases) EXPECT_EQ(GetMsg(c.id), QString::fromUtf8(c.text)) << c.id;
    EXPECT_EQ(GetMsg("MSGE0730"), GetMsg("MSGE0731"));
}

TEST_F(LocaleTest, LanguageFileReplacesTextsByExactIdOnly)
{
    ProgramDir program;
    program.param("Deutsch");
    // The values are trimmed, and an empty value still replaces. A lower-case key and the [OTHER]
    // section are ignored. [msg_headerinfo] is applied even in lower case, and being later, its
    // MSGE0733 wins.
    program.write("Lang/Deutsch.lang",
                  "[MSG]\r\n"
                  "MSGI0100=  CSV-Ausgabe fertig  \r\n"
                  "MSGI0101=\r\n" // an empty value replaces too
                  "msgi0750=ignored\r\n" // another case: no entry
                  "MHIC0004=Extern2\r\n" // an id without a built-in text
                  "MSGI1234=nothing\r\n" // outside the slots
                  "CAPT0007=Analysator\r\n"
                  "MSGE0733=from MSG\r\n"
                  "[OTHER]\r\n"
                  "MSGI0751=not a catalogue section\r\n"
                  "[msg_headerinfo]\r\n"
                  "MHIE0001=STEIGEND\r\n"
                  "MSGE0733=from MSG_HEADERINFO\r\n");
    // ok starts true so that only LoadLanguage can clear it.
    bool ok = true;
    const TParamFiles files = load(program, ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(files.Loaded);
    EXPECT_EQ(files.Name, "Deutsch");
    EXPECT_EQ(files.FileName, program.dir + "Lang/Deutsch.lang");

    struct Case {
        const char *id;
        const char *text;
    };
    // MSGI0750 keeps "Play" because the lower-case key did not match. MHIC0004 stays empty because
    // an id without a built-in text is not filled, and MSGI1234 has no slot.
    const Case cases[] = {
        {"MSGI0100", "CSV-Ausgabe fertig"},
        {"MSGI0101", ""},
        {"MSGI0750", "Play"},
        {"MSGI0751", "Pause"},
        {"MHIC0004", ""},
        {"CAPT0007", "Analysator"},
        {"MHIE0001", "STEIGEND"},
        {"MSGE0733", "from MSG_HEADERINFO"},
        {"MSGI1234", ""},
    };
    for (const Case &c : cases) EXPECT_EQ(GetMsg(c.id), QString::fromUtf8(c.text)) << c.id;
    // Loading replaces texts but never adds entries.
    EXPECT_EQ(g_Locale->Count, 134);
    EXPECT_EQ(g_Locale->Table.size(), 134);
}

TEST_F(LocaleTest, Utf16LanguageFile)
{
    ProgramDir program;
    program.param("Japanese");
    // The FF FE byte-order mark is written by hand, followed by the text in UTF-16 little-endian.
    QStringEncoder encoder(QStringEncoder::Utf16LE);
    const QString text = QString::fromUtf8("[MSG]\r\nMSGI0100=CSV出力完了\r\nCAPT0007=波形解析\r\n");
    program.write("Lang/Japanese.lang", QByteArray("\xFF\xFE", 2) + QByteArray(encoder.encode(text)));
    bool ok = true;
    const TParamFiles files = load(program, ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(files.Loaded);
    EXPECT_EQ(GetMsg("MSGI0100"), QString::fromUtf8("CSV出力完了"));
    EXPECT_EQ(GetMsg("CAPT0007"), QString::fromUtf8("波形解析"));
}

TEST_F(LocaleTest, LanguageNameFromTheFirstLine)
{
    struct Case {
        const char *name;
        QByteArray paramFile; // empty: no parameter file
        bool loaded;
    };
    // Only the exact first line names the file: any line end or none is accepted, but blanks are
    // kept and case matters. English needs no file, and any path separator is refused even though
    // Lang/sub/Deutsch.lang and Deutsch.lang exist.
    const Case cases[] = {
        {"no parameter file", QByteArray(), false},
        {"empty first line", "\r\nDeutsch\r\n", false},
        {"empty file", "", false},
        {"CR LF line end", "Deutsch\r\nrest\r\n", true},
        {"LF line end", "Deutsch\nrest\n", true},
        {"no line end", "Deutsch", true},
        {"blank kept", "Deutsch \r\n", false},
        {"other case of a name is another file", "deutsch\r\n", false},
        {"language without a file", "Klingon\r\n", false},
        {"English has no file", "English\r\n", false},
        {"path separator", "../Lang/Deutsch\r\n", false},
        {"sub folder", "sub/Deutsch\r\n", false},
        {"backslash", "sub\\Deutsch\r\n", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting drops texts a previous case may have loaded.
        SetUp();
        ProgramDir program;
        // This case writes no param.qzr at all, unlike "empty file", which writes zero bytes.
        if (c.name != std::string("no parameter file"))
            program.write("param.qzr", c.paramFile);
        program.write("Lang/Deutsch.lang", "[MSG]\r\nMSGI0750=Abspielen\r\n");
        program.write("Lang/sub/Deutsch.lang", "[MSG]\r\nMSGI0750=Abspielen\r\n");
        program.write("Deutsch.lang", "[MSG]\r\nMSGI0750=Abspielen\r\n");
        bool ok = true;
        const TParamFiles files = load(program, ok);
        EXPECT_TRUE(ok);
        if (c.loaded) {
            EXPECT_TRUE(files.Loaded);
            EXPECT_EQ(files.Name, "Deutsch");
            EXPECT_EQ(GetMsg("MSGI0750"), "Abspielen");
        } else {
            ExpectDefault(files);
            EXPECT_EQ(GetMsg("MSGI0750"), "Play");
        }
    }
}

TEST_F(LocaleTest, FilesInUseClearOkAndKeepEnglish)
{
    ProgramDir program;
    program.param("Deutsch");
    program.write("Lang/Deutsch.lang", "[MSG]\r\nMSGI0750=Abspielen\r\n");

    struct Case {
        const char *name;
        QString lockedFile;
    };
    const Case cases[] = {
        {"parameter file", program.dir + "param.qzr"},
        {"language file", program.dir + "Lang/Deutsch.lang"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // An exclusive flock holds the file in use. LoadLanguage then clears ok and falls back to
        // English, and closing fd afterwards releases the lock.
        const int fd = ::open(QFile::encodeName(c.lockedFile).constData(), O_RDWR);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX), 0);
        bool ok = true;
        const TParamFiles files = load(program, ok);
        ::close(fd);
        EXPECT_FALSE(ok);
        ExpectDefault(files);
        EXPECT_EQ(GetMsg("MSGI0750"), "Play");
    }

    // A parameter file that is a folder cannot be opened either; one that is missing is fine.
    SetUp();
    ProgramDir folder;
    // A folder named param.qzr gives the default result but leaves ok true, as a missing file
    // does.
    QDir().mkpath(folder.dir + "param.qzr");
    bool ok = true;
    ExpectDefault(load(folder, ok));
    EXPECT_TRUE(ok);
}

TEST_F(LocaleTest, ReadOnlyLanguageFileStillLoads)
{
    ProgramDir program;
    program.param("Deutsch");
    program.write("Lang/Deutsch.lang", "[MSG]\r\nMSGI0750=Abspielen\r\n");
    // With read-only permissions the language file still loads.
    ASSERT_TRUE(QFile::setPermissions(program.dir + "Lang/Deutsch.lang",
                                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // Another reader holding a shared lock does not stop reading either.
    const int fd = ::open(QFile::encodeName(program.dir + "Lang/Deutsch.lang").constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // A shared lock does not block loading, unlike the exclusive one above.
    ASSERT_EQ(::flock(fd, LOCK_SH), 0);
    bool ok = true;
    const TParamFiles files = load(program, ok);
    ::close(fd);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(files.Loaded);
    EXPECT_EQ(GetMsg("MSGI0750"), "Abspielen");
}

TEST_F(LocaleTest, LanguageFileThatIsNotAFileKeepsTheNameButNotItsTexts)
{
    using testsupport::OddFile;
    // For each non-regular kind of path, ok stays true and the name Deutsch is kept. Unlike a
    // locked file, though, nothing is loaded and FileName stays empty.
    for (const OddFile kind :
         {OddFile::Folder, OddFile::Pipe, OddFile::DeviceLink, OddFile::BrokenLink, OddFile::LinkLoop}) {
        SCOPED_TRACE(testsupport::oddFileName(kind));
        SetUp();
        ProgramDir program;
        program.param("Deutsch");
        QDir().mkpath(program.dir + "Lang");
        ASSERT_TRUE(testsupport::makeOddFile(program.dir + "Lang/Deutsch.lang", kind));
        const testsupport::Watchdog watchdog(testsupport::oddFileName(kind));
        bool ok = true;
        const TParamFiles files = load(program, ok);
        EXPECT_TRUE(ok);
        EXPECT_FALSE(files.Loaded);
        EXPECT_TRUE(files.FileName.isEmpty());
        EXPECT_EQ(files.Name, "Deutsch");
        EXPECT_EQ(GetMsg("MSGI0750"), "Play");
    }
}

TEST_F(LocaleTest, TheRunsLanguageFileIsParsedOnceForEveryWindow)
{
    ProgramDir program;
    program.param("Deutsch");
    // The file holds a comment line and four sections; after loading, the run keeps only FFT_FORM
    // and MAIN_MENU.
    program.write("Lang/Deutsch.lang",
                  "; notes\r\n[MSG]\r\nMSGI0750=Abspielen\r\n[FFT_FORM]\r\nCAPT0001=Spektrum\r\n"
                  "[NOTES]\r\nn=1\r\n[MAIN_MENU]\r\nMNUF0001=Datei\r\n");
    program.write("Lang/Other.lang", "[FFT_FORM]\r\nCAPT0001=Other\r\n[MSG]\r\nMSGI0750=x\r\n");
    bool ok = true;
    const TParamFiles files = load(program, ok);
    ASSERT_TRUE(files.Loaded);
    EXPECT_EQ(GetMsg("MSGI0750"), "Abspielen");
    // The run keeps only the sections that windows apply, the catalogue's being applied already.
    EXPECT_EQ(g_Locale->LanguageFile->SectionNames(), (QStringList{"FFT_FORM", "MAIN_MENU"}));
    const auto caption = [](const std::shared_ptr<const IniFile> &ini) {
        return ini->ReadString("FFT_FORM", "CAPT0001", QString());
    };

    // Changed on disk after start-up: the run keeps what it read.
    program.write("Lang/Deutsch.lang", "[FFT_FORM]\r\nCAPT0001=changed\r\n");
    // For the run's own file name, ParsedLanguageFile returns the shared object already held, so
    // the later edit on disk is not seen.
    const std::shared_ptr<const IniFile> run = ParsedLanguageFile(files.FileName);
    EXPECT_EQ(run, g_Locale->LanguageFile);
    EXPECT_EQ(caption(run), "Spektrum");
    // Another file, or any file without a catalogue, is read when asked for; no name is no file.
    EXPECT_EQ(caption(ParsedLanguageFile(program.dir + "Lang/Other.lang")), "Other");
    EXPECT_EQ(ParsedLanguageFile(program.dir + "Lang/Other.lang")->SectionNames(), QStringList{"FFT_FORM"});
    EXPECT_EQ(ParsedLanguageFile(QString()), nullptr);
    // With no catalogue installed, the same name is read from disk and shows the new contents.
    g_Locale = nullptr;
    EXPECT_EQ(caption(ParsedLanguageFile(files.FileName)), "changed");
    g_Locale = m_locale.get();

    // With the built-in texts the run keeps no file.
    program.param("Missing");
    load(program, ok);
    EXPECT_EQ(g_Locale->LanguageFile, nullptr);
    EXPECT_EQ(caption(ParsedLanguageFile(files.FileName)), "changed");
}
