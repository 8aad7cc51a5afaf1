// Throughput of make-recording on large recordings (target: several GB per minute).
// Usage: bench_MakeRecordingSpeed [pairs]   (default 2^29 pairs, 1 GiB of samples)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/make-recording");
    // The default is 2^29 pairs, as in the usage line; a count given on the command line goes to
    // the tool as it stands, unparsed.
    const QString pairs = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("536870912");
    QTemporaryDir dir;
    const QString out = dir.path() + QStringLiteral("/large.dat");

    // Each shape set is a separate timed run of the tool. Every run writes the same output file,
    // which is removed once it has been measured.
    const QList<QStringList> shapeSets = {
        {"--ch1-signal", "sine", "--ch1-period", "123.4", "--ch2-signal", "noise"},
        {"--ch1-signal", "sine", "--ch1-period", "1000", "--ch2-signal", "square", "--ch2-period", "77"},
        {"--ch1-signal", "bursts", "--ch1-period", "20", "--ch2-signal", "constant"},
    };
    constexpr double kTargetGBPerMinute = 3.0;
    bool met = true;
    for (const QStringList &shapes : shapeSets) {
        QProcess p;
        QElapsedTimer timer;
        timer.start();
        // The timer starts before the process is launched, so the tool's start-up counts in the
        // measured time.
        p.start(tool, QStringList{"--out", out, "--samples", pairs} + shapes);
        // The wait has no time limit. A failed run exits with 2, which keeps it apart from the 1
        // of a missed target.
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            std::fprintf(stderr, "make-recording failed: %s\n", p.readAllStandardError().constData());
            return 2;
        }
        const double seconds = timer.elapsed() / 1000.0;
        const double gb = QFileInfo(out).size() / 1e9;
        // Decimal gigabytes on disk per minute: for example, 1.07 GB in 15 s gives 1.07 / 15 * 60
        // = 4.28 GB/min, which meets the target of 3.
        const double perMinute = gb / seconds * 60.0;
        met = met && perMinute >= kTargetGBPerMinute;
        std::printf("%-60s %6.2f GB in %6.2f s: %6.2f GB/min\n", qPrintable(shapes.join(' ')), gb, seconds, perMinute);
        QFile::remove(out);
    }
    std::printf("target %.1f GB/min: %s\n", kTargetGBPerMinute, met ? "met" : "missed");
    return met ? 0 : 1;
}
