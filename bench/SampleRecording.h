#pragma once
// The benchmarks' sample recording: a sine on CH1 and a square wave on CH2 (BENCH_NOISE=1: noise on
// CH2, the costliest trace to draw), made by make-recording beside the benchmark.
#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdio>

inline bool MakeSampleRecording(const QString &path, qint64 samples)
{
    QStringList args = {QStringLiteral("--out"),        path,
                        QStringLiteral("--samples"),    QString::number(samples),
                        QStringLiteral("--ch1-period"), QStringLiteral("250"),
                        QStringLiteral("--ch2-signal"), QStringLiteral("square"),
                        QStringLiteral("--ch2-period"), QStringLiteral("400")};
    if (qEnvironmentVariableIsSet("BENCH_NOISE"))
        args << QStringLiteral("--ch2-signal") << QStringLiteral("noise");
    if (QProcess::execute(QCoreApplication::applicationDirPath() + QStringLiteral("/make-recording"), args) != 0) {
        std::fprintf(stderr, "make-recording failed\n");
        return false;
    }
    return true;
}
