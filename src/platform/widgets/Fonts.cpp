#include "platform/widgets/Fonts.h"

#include <QFontDatabase>

namespace {

// Regular and bold Tahoma of Debian's fonts-wine.
constexpr const char *kProgramFontFiles[] = {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"};

} // namespace

void LoadProgramFonts()
{
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    // A missing file leaves "Tahoma" to the system's font substitution.
    for (const char *file : kProgramFontFiles) QFontDatabase::addApplicationFont(QString::fromLatin1(file));
}

QFont UiFont(int pixelSize)
{
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(pixelSize);
    return font;
}

QFont SansFont(int pixelSize, bool bold)
{
    LoadProgramFonts();
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
