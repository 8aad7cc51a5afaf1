#include "output/core/PreviewRules.h"

#include "common/MyTables.h"
#include "platform/IniFile.h"

PageButtons PageButtonsAfterPaging(int curPage, int pageCount)
{
    return PageButtons{curPage != 1, curPage != pageCount};
}

PageButtons PageButtonsAfterPrint(int curPage, int pageCount)
{
    if (pageCount < 2)
        return PageButtons{};
    switch (curPage) {
    case 1:
        return PageButtons{false, true};
    case 2:
        return PageButtons{true, true};
    default:
        return PageButtons{true, false};
    }
}

QStringList PrtPreviewCaptions(const QString &languageFile, const QString &section)
{
    QStringList captions;
    if (languageFile.isEmpty())
        return captions;
    const IniFile ini(languageFile);
    const QStringList keys = ini.SectionKeys(section);
    if (keys.size() != static_cast<qsizetype>(PrtPreviewNames.size()))
        return captions;
    for (const QString &key : keys) {
        const QString value = ini.ReadString(section, key, QString());
        if (value.isEmpty())
            break;
        captions.append(value);
    }
    return captions;
}
