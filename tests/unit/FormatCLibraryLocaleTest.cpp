// Number texts must not depend on the C library's number locale, which the application object takes
// from the environment (a German environment makes printf write "1,5").
#include "recording/FormatSettings.h"
#include "recording/ValueFormat.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Builds a German locale into a temporary folder with localedef, lets the C library find it
// through LOCPATH and switches LC_NUMERIC to it; the destructor undoes both.
class CommaNumberLocale {
public:
    CommaNumberLocale()
    {
        const QString name = QStringLiteral("de_DE.UTF-8");
        // Exit codes up to 1 go on; the negative value QProcess::execute gives when localedef
        // cannot start also passes, leaving setlocale to decide active().
        if (QProcess::execute(QStringLiteral("localedef"),
                              {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                               QStringLiteral("UTF-8"), m_dir.path() + QLatin1Char('/') + name}) > 1)
            return;
        setenv("LOCPATH", qPrintable(m_dir.path()), 1);
        // Copied into a std::string because the text setlocale returns may be overwritten by the
        // next setlocale call.
        m_previous = std::setlocale(LC_NUMERIC, nullptr);
        m_active = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    }
    ~CommaNumberLocale()
    {
        std::setlocale(LC_NUMERIC, m_previous.c_str());
        unsetenv("LOCPATH");
    }
    bool active() const { return m_active; }

private:
    QTemporaryDir m_dir;
    // "C" for a constructor that returns early, so the destructor still has a locale to restore.
    std::string m_previous = "C";
    bool m_active = false;
};

} // namespace

TEST(NumberTextLocale, ReadoutsIgnoreTheCLibraryNumberLocale)
{
    CommaNumberLocale comma;
    if (!comma.active())
        GTEST_SKIP() << "no German locale could be made here";
    char probe[16];
    // Proves the C library now writes a decimal comma, so the readouts below are tested against
    // it.
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5");

    const QLocale saved = g_FormatSettings;
    g_FormatSettings = QLocale(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(FormatSensorValue(0, 1234.5), QStringLiteral("1,234.50 V"));
    EXPECT_EQ(FormatSensorValue(1, -0.5), QStringLiteral("-500.00 mG"));
    EXPECT_EQ(FormatTime(1500), QStringLiteral("1.50 mSec"));
    EXPECT_EQ(FormatFreqMHz(0.000999), QStringLiteral("999.000 Hz"));
    g_FormatSettings = saved;
}
