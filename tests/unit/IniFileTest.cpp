/*
 * Checks IniFile, which parses an INI file into sections and keys, looks them up without regard to
 * case, edits them in memory and writes the file back only on Flush. Each test writes raw bytes
 * into the test's temporary folder with WriteFile, builds an IniFile on that path, then compares
 * lookups, or the bytes ReadFile gets back, with expected values. Several tests share Sample.
 * Together they pin down ordering, trimming, quoting, text encodings and byte order marks, failed
 * or refused writes, and files reduced to some sections.
 */
#include "platform/IniFile.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

// Replaces any earlier file of that name. The path is returned even when opening fails; that
// failure is only recorded by EXPECT_TRUE.
QString WriteFile(const QString &name, const QByteArray &bytes)
{
    const QString path = QDir(testsupport::tempDir()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
}

// Returns every byte of the file, or an empty array plus a test failure when it cannot be opened.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

QByteArray Utf16Le(const QString &text)
{
    QStringEncoder encoder(QStringEncoder::Utf16LE);
    return QByteArray("\xFF\xFE", 2) + QByteArray(encoder.encode(text));
}

// Mixes CRLF and bare LF endings. It also holds a comment before any section, a line without '=',
// a padded key and value, and a value that itself contains '='. A second header differs from the
// first only in case, and the last line has no line ending.
const char *const Sample = "; comment before any section\r\n"
                           "[Window state]\r\n"
                           "MainLeft=10\r\n"
                           "  MainTop =  20  \r\n"
                           "not a key line\r\n"
                           "\r\n"
                           "[Unknown]\r\n"
                           "z=1\r\n"
                           "a = text with = sign \r\n"
                           "[window STATE]\r\n"
                           "MainLeft=99\r\n"
                           "[Last]\n"
                           "k=v";

} // namespace

TEST(IniFile, ListsSectionsAndKeysInFileOrder)
{
    const IniFile ini(WriteFile("order.ini", Sample));
    // Names come back as written, so both case variants of the window section are listed.
    EXPECT_EQ(ini.SectionNames(), (QStringList{"Window state", "Unknown", "window STATE", "Last"}));
    // Only the first section of a name is searched, so the later "[window STATE]" adds no key. The
    // padded "  MainTop =  20  " lists as "MainTop", and "not a key line" is no key.
    EXPECT_EQ(ini.SectionKeys("Window state"), (QStringList{"MainLeft", "MainTop"}));
    EXPECT_EQ(ini.SectionKeys("unknown"), (QStringList{"z", "a"}));
    EXPECT_EQ(ini.SectionKeys("Last"), (QStringList{"k"}));
    EXPECT_TRUE(ini.SectionKeys("Missing").isEmpty());

    // Keys that differ only in case are all listed, but a lookup returns the first match: "b"
    // finds "B=1".
    const IniFile dup(WriteFile("dup.ini", "[S]\nB=1\nA=2\nb=3\n"));
    EXPECT_EQ(dup.SectionKeys("s"), (QStringList{"B", "A", "b"}));
    EXPECT_EQ(dup.ReadString("S", "b", "?"), "1"); // the first match wins
}

TEST(IniFile, LookupsIgnoreCaseAndTrimValues)
{
    const IniFile ini(WriteFile("lookup.ini", Sample));
    struct Case {
        const char *section, *key, *expected;
    };
    // The value is split at the first '=' only. The default comes back for a line without '=', for
    // a key of another section, and for a missing section.
    const Case cases[] = {
        {"Window state", "MainLeft", "10"},
        {"WINDOW STATE", "mainleft", "10"},
        {"window state", "MainTop", "20"},
        {"Unknown", "A", "text with = sign"},
        {"Last", "k", "v"},
        {"Window state", "not a key line", "dflt"},
        {"Window state", "z", "dflt"},
        {"Nope", "MainLeft", "dflt"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.key, "dflt"), c.expected) << c.section << " / " << c.key;
    EXPECT_TRUE(ini.SectionExists("window state"));
    // Lookups ignore case by default; with Qt::CaseSensitive, "WINDOW STATE" matches neither
    // header.
    EXPECT_TRUE(ini.SectionExists("window STATE", Qt::CaseSensitive));
    EXPECT_FALSE(ini.SectionExists("WINDOW STATE", Qt::CaseSensitive));
    EXPECT_TRUE(ini.ValueExists("unknown", "Z"));
    EXPECT_FALSE(ini.ValueExists("unknown", "MainLeft"));
}

TEST(IniFile, EmptyAndQuotedValues)
{
    const IniFile ini(WriteFile("values.ini",
                                "[MSG]\n"
                                "MSGI0100=\n"
                                "MSGI0101=   \n"
                                "q1=\" two  words \"\n"
                                "q2='single'\n"
                                "q3=\"\"\n"
                                "q4=\"unbalanced'\n"
                                "q5=\"\n"
                                "q6=a \"b\" c\n"));
    struct Case {
        const char *key, *expected;
    };
    // Values that are empty or only spaces read as empty. A pair of matching quotes of either kind
    // is stripped, and the spaces inside it are kept. An unbalanced or lone quote, and quotes
    // inside the text, stay as they are.
    const Case cases[] = {{"MSGI0100", ""}, {"MSGI0101", ""},        {"q1", " two  words "}, {"q2", "single"},
                          {"q3", ""},       {"q4", "\"unbalanced'"}, {"q5", "\""},           {"q6", "a \"b\" c"}};
    for (const Case &c : cases) EXPECT_EQ(ini.ReadString("MSG", c.key, "dflt"), QString(c.expected)) << c.key;
    // A key with an empty value still exists.
    EXPECT_TRUE(ini.ValueExists("MSG", "MSGI0100"));
}

TEST(IniFile, WritesInPlaceAndKeepsEverythingElse)
{
    const QString path = WriteFile("write.ini", Sample);
    {
        IniFile ini(path);
        ini.WriteString("WINDOW STATE", "mainTOP", "21"); // existing key, other case
        ini.WriteString("Window state", "FFTLeft", "5"); // new key in existing section
        ini.WriteInteger("FFT viewer", "MaxCmbIndex", -4); // new section
        ini.WriteString("Last", "k", "  spaced  ");
        // ErrorString is printed only when the flush fails.
        ASSERT_TRUE(ini.Flush()) << ini.ErrorString().toStdString();
    }
    // A rewritten line takes the key spelling given to WriteString and has no padding. A new key
    // goes right after the section's last key line, ahead of "not a key line". Untouched lines
    // stay byte for byte, while "[Last]\n" and the unterminated "k=v" end in CRLF. A new section
    // is appended at the end.
    const QByteArray expected = "; comment before any section\r\n"
                                "[Window state]\r\n"
                                "MainLeft=10\r\n"
                                "mainTOP=21\r\n"
                                "FFTLeft=5\r\n"
                                "not a key line\r\n"
                                "\r\n"
                                "[Unknown]\r\n"
                                "z=1\r\n"
                                "a = text with = sign \r\n"
                                "[window STATE]\r\n"
                                "MainLeft=99\r\n"
                                "[Last]\r\n"
                                "k=  spaced  \r\n"
                                "[FFT viewer]\r\n"
                                "MaxCmbIndex=-4\r\n";
    EXPECT_EQ(ReadFile(path), expected);
    const IniFile again(path);
    EXPECT_EQ(again.ReadString("Window state", "MainTop", ""), "21");
    // The spaces written into the value are stored raw but trimmed when read back.
    EXPECT_EQ(again.ReadString("last", "K", ""), "spaced");
    EXPECT_EQ(again.ReadString("FFT viewer", "MaxCmbIndex", ""), "-4");
}

TEST(IniFile, NewFileIsCreatedOnFlushOnly)
{
    const QString path = QDir(testsupport::tempDir()).filePath("new.ini");
    IniFile ini(path);
    // A missing file reads as empty, and nothing is made until Flush.
    EXPECT_TRUE(ini.SectionNames().isEmpty());
    ini.WriteInteger("Attached device", "deviceIndex", 3);
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_TRUE(ini.Flush());
    EXPECT_EQ(ReadFile(path), QByteArray("[Attached device]\r\ndeviceIndex=3\r\n"));

    // The parent folders do not exist, so Flush must fail and set an error text.
    IniFile unwritable(QDir(testsupport::tempDir()).filePath("no/such/folder/x.ini"));
    unwritable.WriteString("a", "b", "c");
    EXPECT_FALSE(unwritable.Flush());
    EXPECT_FALSE(unwritable.ErrorString().isEmpty());
}

TEST(IniFile, ReadsEveryEncodingAndKeepsItWhenWriting)
{
    const QString text = QString::fromUtf8("[MSG]\r\nMSGI0100=CSV出力完了\r\n");
    struct Case {
        const char *name;
        QByteArray bytes;
        IniFile::Encoding encoding;
    };
    // Each encoding must be detected, and the file must be rewritten in the same encoding.
    const Case cases[] = {
        {"utf8.ini", text.toUtf8(), IniFile::Encoding::Utf8},
        {"utf8bom.ini", QByteArray("\xEF\xBB\xBF") + text.toUtf8(), IniFile::Encoding::Utf8Bom},
        {"utf16.ini", Utf16Le(text), IniFile::Encoding::Utf16LeBom},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = WriteFile(c.name, c.bytes);
        IniFile ini(path);
        EXPECT_EQ(ini.FileEncoding(), c.encoding);
        EXPECT_EQ(ini.SectionNames(), QStringList{"MSG"});
        EXPECT_EQ(ini.ReadString("msg", "MSGI0100", ""), QString::fromUtf8("CSV出力完了"));
        ini.WriteString("MSG", "MSGI0101", QString::fromUtf8("印刷"));
        ASSERT_TRUE(ini.Flush());
        const QString written = text + QString::fromUtf8("MSGI0101=印刷\r\n");
        // The expected bytes are rebuilt with the same mark and encoding as the input.
        const QByteArray expected = c.encoding == IniFile::Encoding::Utf16LeBom ? Utf16Le(written)
            : c.encoding == IniFile::Encoding::Utf8Bom ? QByteArray("\xEF\xBB\xBF") + written.toUtf8()
                                                       : written.toUtf8();
        EXPECT_EQ(ReadFile(path), expected);
    }
}

TEST(IniFile, KeepsExactlyOneByteOrderMarkThroughReadAndWrite)
{
    const QByteArray mark8("\xEF\xBB\xBF");
    const QByteArray mark16("\xFF\xFE", 2);
    struct Case {
        const char *name;
        QByteArray bytes;
        QByteArray expectedStart;
    };
    // "three8" starts with three UTF-8 marks. "two16" has the FF FE mark followed by an encoded
    // U+FEFF. In both cases, one mark and then "[A]" must remain.
    const Case cases[] = {
        {"one8.ini", mark8 + "[A]\r\nk=1\r\n", mark8 + "[A]"},
        {"three8.ini", mark8 + mark8 + mark8 + "[A]\r\nk=1\r\n", mark8 + "[A]"},
        {"two16.ini", mark16 + Utf16Le(QString(QChar(0xFEFF)) + "[A]\r\nk=1\r\n").mid(2), Utf16Le("[A]")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = WriteFile(c.name, c.bytes);
        // Several read-write cycles: the first line stays the section header, never anything else.
        for (int cycle = 0; cycle < 3; ++cycle) {
            IniFile ini(path);
            EXPECT_EQ(ini.SectionNames(), QStringList{"A"});
            EXPECT_EQ(ini.ReadString("A", "k", ""), "1");
            ini.WriteInteger("A", "k", 1);
            ASSERT_TRUE(ini.Flush());
            // Checked on every cycle, so a mark that comes back with each rewrite would show.
            EXPECT_TRUE(ReadFile(path).startsWith(c.expectedStart));
        }
    }
}

TEST(IniFile, FailedWriteLeavesTheOldFileWhole)
{
    const QByteArray old = "[A]\r\nk=old\r\n";
    const QString path = WriteFile("full.ini", old);
    IniFile ini(path);
    // 4000 characters cannot fit under the 100-byte limit set below, so the write must fail.
    ini.WriteString("A", "k", QString(4000, QLatin1Char('x')));
    {
        const testsupport::FileSizeLimit diskFull(100);
        EXPECT_FALSE(ini.Flush());
    }
    EXPECT_FALSE(ini.ErrorString().isEmpty());
    EXPECT_EQ(ReadFile(path), old);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList{"full.ini"});
    // With the limit lifted, the same object flushes again, so the pending change survived the
    // failed flush.
    ASSERT_TRUE(ini.Flush());
    EXPECT_EQ(IniFile(path).ReadString("A", "k", "").size(), 4000);
}

TEST(IniFile, LaterWritesSeeEarlierOnes)
{
    // "[B]" is empty. "[a]" comes before "[A]", so all lookups of either case land in "[a]".
    const QString path = WriteFile("index.ini", "[B]\r\n[a]\r\nx=1\r\n[A]\r\ny=2\r\n");
    IniFile ini(path);
    ini.WriteString("b", "first", "1"); // into the empty section
    ini.WriteString("B", "second", "2"); // after the key just added
    ini.WriteString("A", "z", "3"); // the first section named A in any case
    EXPECT_EQ(ini.SectionKeys("B"), (QStringList{"first", "second"}));
    EXPECT_EQ(ini.SectionKeys("A"), (QStringList{"x", "z"}));
    EXPECT_TRUE(ini.SectionExists("A", Qt::CaseSensitive));
    EXPECT_EQ(ini.ReadString("a", "Z", ""), "3");
    // "y" sits in the second "[A]", which lookups never reach.
    EXPECT_EQ(ini.ReadString("a", "y", "none"), "none");
}

TEST(IniFile, WhatIsNotARegularFileIsNeitherReadNorReplaced)
{
    using testsupport::OddFile;
    // A folder, a pipe and a link to a device stand at the path. Each must read as empty, refuse
    // the flush and stay as it was.
    for (const OddFile kind : {OddFile::Folder, OddFile::Pipe, OddFile::DeviceLink}) {
        SCOPED_TRACE(testsupport::oddFileName(kind));
        const QString path = QDir(testsupport::tempDir()).filePath("odd.ini");
        ASSERT_TRUE(testsupport::makeOddFile(path, kind));
        const testsupport::Watchdog watchdog(testsupport::oddFileName(kind));
        IniFile ini(path);
        EXPECT_TRUE(ini.SectionNames().isEmpty());
        ini.WriteInteger("Attached device", "deviceIndex", 3);
        EXPECT_FALSE(ini.Flush());
        EXPECT_FALSE(ini.ErrorString().isEmpty());
        // The odd file at the path must still be of its kind after the refused flush.
        EXPECT_TRUE(testsupport::isOddFile(path, kind));
        // Nothing is left beside it either.
        const QDir folder(QFileInfo(path).absolutePath());
        EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{"odd.ini"});
    }
}

TEST(IniFile, AFileReducedToSomeSectionsReadsTheSameInThem)
{
    // The header "[ main_menu ]" has spaces inside, and "[Last" has no closing bracket. Both still
    // name sections, "main_menu" and "Last". The key "orphan=1" comes before any section.
    const QByteArray text = "; notes before any section\r\n"
                            "orphan=1\r\n"
                            "[MSG]\r\n"
                            "; a note\r\n"
                            "\r\n"
                            "MSGI0750 = Abspielen \r\n"
                            "not a key line\r\n"
                            "MSGI0751=\"quoted\"\r\n"
                            "[ main_menu ]\r\n"
                            "MNUF0001=Datei\r\n"
                            "[Other]\r\n"
                            "MSGI0750=elsewhere\r\n"
                            "[msg]\r\n"
                            "MSGI0750=second\r\n"
                            "MSGI0752=only in the second\n"
                            "[Last\n"
                            "k=v";
    // "Main_Menu" is meant to match "main_menu" without regard to case.
    const QStringList kept{"MSG", "Main_Menu", "Last"};
    // The same text is checked as UTF-8 and as UTF-16 with a mark.
    for (const auto &[name, bytes] : {std::pair{"UTF-8", text}, {"UTF-16", Utf16Le(QString::fromUtf8(text))}}) {
        SCOPED_TRACE(name);
        const QString path = WriteFile("reduced.lang", bytes);
        const IniFile whole(path);
        // ReadSections reads the path directly, while SectionsOnly filters an object already read.
        // Both must agree with the whole file in every kept section.
        const IniFile read = IniFile::ReadSections(path, kept);
        const IniFile reduced = whole.SectionsOnly(kept);
        for (const IniFile *ini : {&read, &reduced}) {
            // Every header matching a kept name stays, the second "msg" included; "Other" is
            // dropped.
            EXPECT_EQ(ini->SectionNames(), (QStringList{"MSG", "main_menu", "msg", "Last"}));
            EXPECT_EQ(ini->FileEncoding(), whole.FileEncoding());
            for (const QString &section : kept) {
                EXPECT_EQ(ini->SectionKeys(section), whole.SectionKeys(section)) << section.toStdString();
                for (const QString &key : whole.SectionKeys(section))
                    EXPECT_EQ(ini->ReadString(section, key, "missing"), whole.ReadString(section, key, "missing"));
            }
            EXPECT_EQ(ini->ReadString("MSG", "MSGI0750", QString()), "Abspielen");
            EXPECT_EQ(ini->ReadString("msg", "msgi0751", QString()), "quoted");
            EXPECT_FALSE(ini->SectionExists("Other"));
            EXPECT_FALSE(ini->ValueExists("MSG", "MSGI0752")); // the first section of a name counts
        }
        // Never written back: the file stays as it is.
        IniFile changed = IniFile::ReadSections(path, kept);
        changed.WriteString("MSG", "MSGI0750", "new");
        // An object reduced to some sections refuses to flush, so the partial content cannot
        // overwrite the file.
        EXPECT_FALSE(changed.Flush());
        EXPECT_FALSE(changed.ErrorString().isEmpty());
        EXPECT_EQ(ReadFile(path), bytes);
    }
    // A missing file reads as an empty result.
    EXPECT_TRUE(
        IniFile::ReadSections(QDir(testsupport::tempDir()).filePath("missing.lang"), kept).SectionNames().isEmpty());
}
