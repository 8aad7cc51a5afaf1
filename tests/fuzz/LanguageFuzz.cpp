// The catalogue's language loading on arbitrary parameter-file names and language files: the catalogue
// keeps its ids, each id with a line in the MSG or MSG_HEADERINFO section reads the file's text (the
// later section winning), every other id keeps its built-in text, and nothing counts as "in use".
#include "FuzzSupport.h"

#include "common/Locale.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const QString dir = FuzzDir() + QLatin1Char('/');
    QDir().mkpath(dir + QStringLiteral("Lang"));

    // Mostly a fixed language name, so that the fuzzer works on the language file; now and then the
    // first line of the parameter file is the input's.
    QByteArray paramLine = "fz";
    if (in.take<uint8_t>() % 8 == 0) {
        paramLine = in.takeBytes(static_cast<size_t>(in.takeInt(0, 24)));
        paramLine.replace('\n', ' ');
    }
    WriteFuzzFile(dir + QStringLiteral("param.qzr"), paramLine + "\r\nsecond line\r\n");
    QByteArray nameBytes = paramLine;
    if (nameBytes.startsWith("\xEF\xBB\xBF"))
        nameBytes.remove(0, 3);
    const QString name = QString::fromUtf8(nameBytes);
    const bool plain = !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
        !name.contains(QLatin1String("..")) && !name.contains(QChar(0)) && name.toUtf8().size() < 200;
    const QString languagePath = dir + QStringLiteral("Lang/") + name + QStringLiteral(".lang");
    if (plain)
        WriteFuzzFile(languagePath, in.rest());

    // The built-in catalogue is built once; each run loads into a copy of it.
    static const TLocale initial = [] {
        TLocale built;
        built.InitCatalogue();
        return built;
    }();
    TLocale locale = initial;
    const QList<TFastMsg> builtIn = locale.Table;
    bool ok = true;
    const TParamFiles found = locale.LoadLanguage(ok, dir);
    FUZZ_CHECK(ok);
    FUZZ_CHECK(found.Loaded == plain);
    FUZZ_CHECK(locale.Table.size() == builtIn.size() && locale.Count == builtIn.size());

    if (plain) {
        FUZZ_CHECK(found.FileName == languagePath && found.Name == name);
        const IniFile ini(languagePath);
        for (qsizetype i = 0; i < builtIn.size(); ++i) {
            const QString &id = builtIn[i].Id;
            FUZZ_CHECK(locale.Table[i].Id == id);
            QString expected = builtIn[i].Text;
            for (const char *section : {"MSG", "MSG_HEADERINFO"})
                if (ini.SectionKeys(QLatin1String(section)).contains(id))
                    expected = ini.ReadString(QLatin1String(section), id, QString());
            FUZZ_CHECK(locale.Table[i].Text == expected);
        }
        QFile::remove(languagePath);
    } else {
        FUZZ_CHECK(found.Name == QStringLiteral("English") && found.FileName.isEmpty());
        for (qsizetype i = 0; i < builtIn.size(); ++i)
            FUZZ_CHECK(locale.Table[i].Id == builtIn[i].Id && locale.Table[i].Text == builtIn[i].Text);
    }
    return 0;
}
