/*
 * Builds the recordings a soak run opens and changes them between actions. make generates each
 * kind once with make-recording and keeps its bytes in memory. It then adds a kind of random bytes
 * whose first two bytes match neither header signature, and fills three slot files from the first
 * three kinds. mutate and refill rewrite slot files from those in-memory kinds.
 * expectedOpenMessages predicts, from the bytes now on disk, which message sequences opening a
 * slot may show. refill draws from the first three kinds most of the time, so their order in make
 * matters.
 */
#include "SoakFiles.h"

#include "TestSupport.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace soak {

namespace {

// Both channels carry noise with fixed seeds 3 and 7; several kinds share these arguments.
const QStringList kNoiseBoth = {
    QStringLiteral("--ch1-signal"), QStringLiteral("noise"), QStringLiteral("--ch1-seed"), QStringLiteral("3"),
    QStringLiteral("--ch2-signal"), QStringLiteral("noise"), QStringLiteral("--ch2-seed"), QStringLiteral("7")};

// The first two bytes choose the header length: 72 for "DL" and 26 for "PT". Anything else gives
// -1, which callers treat as an unknown header.
qint64 headerSizeOf(const QByteArray &bytes)
{
    if (bytes.startsWith("DL"))
        return 72;
    if (bytes.startsWith("PT"))
        return 26;
    return -1;
}

int pick(std::mt19937_64 &rng, int count)
{
    return static_cast<int>(std::uniform_int_distribution<int>(0, count - 1)(rng));
}

// The range is inclusive. An empty or inverted range returns lo, so pickIn(rng, 0, -1) for an
// empty file gives 0 rather than building a distribution with lo above hi.
qint64 pickIn(std::mt19937_64 &rng, qint64 lo, qint64 hi)
{
    return hi <= lo ? lo : std::uniform_int_distribution<qint64>(lo, hi)(rng);
}

// Each byte is the low eight bits of one draw, so the bytes depend only on the generator's state.
QByteArray randomBytes(std::mt19937_64 &rng, qint64 count)
{
    QByteArray bytes(count, '\0');
    for (char &c : bytes) c = static_cast<char>(rng() & 0xff);
    return bytes;
}

} // namespace

bool SoakFiles::make()
{
    m_dir = testsupport::tempDir();
    m_csvDir = testsupport::tempDir();
    struct Made {
        const char *name;
        QStringList args;
    };
    const std::vector<Made> made = {
        {"noise-dl", kNoiseBoth + QStringList{QStringLiteral("--samples"), QStringLiteral("40000")}},
        {"square-dl",
         {QStringLiteral("--samples"), QStringLiteral("30000"), QStringLiteral("--ch1-signal"),
          QStringLiteral("square"), QStringLiteral("--ch1-period"), QStringLiteral("700"),
          QStringLiteral("--ch2-signal"), QStringLiteral("noise"), QStringLiteral("--index"), QStringLiteral("5")}},
        {"bursts-pt",
         {QStringLiteral("--kind"), QStringLiteral("PT"), QStringLiteral("--samples"), QStringLiteral("20000"),
          QStringLiteral("--ch1-signal"), QStringLiteral("bursts"), QStringLiteral("--ch1-burst-every"),
          QStringLiteral("5000"), QStringLiteral("--ch2-signal"), QStringLiteral("noise")}},
        {"probe-dl",
         kNoiseBoth +
             QStringList{QStringLiteral("--samples"), QStringLiteral("9000"), QStringLiteral("--ch1-probe"),
                         QStringLiteral("1")}},
        {"short-dl", kNoiseBoth + QStringList{QStringLiteral("--samples"), QStringLiteral("700")}},
        {"one-frame-dl", kNoiseBoth + QStringList{QStringLiteral("--samples"), QStringLiteral("1024")}},
        {"odd-pt",
         kNoiseBoth +
             QStringList{QStringLiteral("--kind"), QStringLiteral("PT"), QStringLiteral("--samples"),
                         QStringLiteral("3001"), QStringLiteral("--odd-byte")}},
    };
    for (const Made &m : made) {
        const QString path = m_dir + QString::fromLatin1(m.name) + QStringLiteral(".src");
        // The generator writes each kind to a .src file, which is read into memory and deleted. A
        // non-zero exit stops make with false, keeping the kinds made so far.
        if (testsupport::makeRecording(QStringList{QStringLiteral("--out"), path} + m.args) != 0)
            return false;
        m_kinds.push_back({QString::fromLatin1(m.name), testsupport::fileBytes(path)});
        QFile::remove(path);
    }
    // A fixed seed gives the garbage kind the same bytes in every run, and its leading "XX" keeps
    // headerSizeOf from recognising it.
    std::mt19937_64 garbage(99);
    m_kinds.push_back({QStringLiteral("garbage"), QByteArray("XX") + randomBytes(garbage, 3000)});

    // Slots rec0 to rec2 start as copies of noise-dl, square-dl and bursts-pt, in that order.
    for (int i = 0; i < 3; ++i) {
        m_slots.push_back(m_dir + QStringLiteral("rec%1.dat").arg(i));
        testsupport::writeFileBytes(m_slots.back(), m_kinds.at(static_cast<size_t>(i)).bytes);
    }
    return true;
}

QString SoakFiles::refill(int slot, std::mt19937_64 &rng)
{
    // Mostly recordings that play; now and then one of the odd ones.
    const int kind = pick(rng, 10) < 7 ? pick(rng, 3) : pick(rng, static_cast<int>(m_kinds.size()));
    const Kind &k = m_kinds.at(static_cast<size_t>(kind));
    // Removing first means the name is written as a new file rather than the old one overwritten.
    QFile::remove(slotPath(slot));
    testsupport::writeFileBytes(slotPath(slot), k.bytes);
    return QStringLiteral("refill %1 with %2").arg(slot).arg(k.name);
}

QString SoakFiles::mutate(int slot, std::mt19937_64 &rng)
{
    const QString path = slotPath(slot);
    const QString name = QFileInfo(path).fileName();
    // A slot whose file was removed is refilled rather than changed.
    if (!QFileInfo(path).isFile())
        return refill(slot, rng);
    const qint64 size = QFileInfo(path).size();
    switch (pick(rng, 6)) {
    case 0: {
        // Cut short: somewhere in the data, or right at the header's edges.
        QFile head(path);
        const qint64 header = head.open(QIODevice::ReadOnly) ? headerSizeOf(head.read(2)) : -1;
        // For example, a DL file of 5000 bytes is cut to any length from 0 to 4999, or, one time
        // in three, to 70 through 74 bytes around the 72-byte header. When the header cannot be
        // read only the random cut applies, and max keeps a cut near a short header from going
        // below zero.
        qint64 to = pickIn(rng, 0, size - 1);
        if (header > 0 && pick(rng, 3) == 0)
            to = std::max<qint64>(0, header + pickIn(rng, -2, 2));
        QFile::resize(path, to);
        return QStringLiteral("cut %1 from %2 to %3").arg(name).arg(size).arg(to);
    }
    case 1: {
        // The appended bytes are random, so a file first cut inside its header and then grown can
        // end up with a header that matches no kind.
        const qint64 more = pickIn(rng, 1, 6000);
        QFile f(path);
        if (f.open(QIODevice::Append))
            f.write(randomBytes(rng, more));
        return QStringLiteral("grow %1 by %2").arg(name).arg(more);
    }
    case 2: {
        // Written again in place: an open handle sees the new bytes.
        const Kind &k = m_kinds.at(static_cast<size_t>(pick(rng, static_cast<int>(m_kinds.size()))));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(k.bytes);
        return QStringLiteral("rewrite %1 in place with %2").arg(name, k.name);
    }
    case 3: {
        // Replaced by another file: an open handle keeps the old one.
        const Kind &k = m_kinds.at(static_cast<size_t>(pick(rng, static_cast<int>(m_kinds.size()))));
        // The counter gives each temporary file its own name. The rename then moves the path onto
        // that new file.
        const QString temp = m_dir + QStringLiteral("new%1.tmp").arg(++m_renameCounter);
        testsupport::writeFileBytes(temp, k.bytes);
        std::rename(qPrintable(temp), qPrintable(path));
        return QStringLiteral("replace %1 by a new %2").arg(name, k.name);
    }
    case 4:
        QFile::remove(path);
        return QStringLiteral("remove %1").arg(name);
    // pick(rng, 6) gives 0 to 5; 5 lands here and refills the slot.
    default:
        return refill(slot, rng);
    }
}

QList<QStringList> SoakFiles::expectedOpenMessages(const QString &path) const
{
    // The checks run in order: no file, empty file, unknown signature, then data length. The first
    // that applies decides the answer.
    const QFileInfo info(path);
    if (!info.isFile())
        return {{QStringLiteral("MSGE0734")}};
    const QByteArray bytes = testsupport::fileBytes(path);
    if (bytes.isEmpty())
        return {{QStringLiteral("MSGE0731")}};
    const qint64 header = headerSizeOf(bytes);
    if (header < 0)
        return {{QStringLiteral("MSGE0700")}};
    // Data is what follows the header, trimmed to an even byte count. A 73-byte DL file has 1 data
    // byte, trimmed to 0, and gets the same message as an empty file. A 70-byte DL file has -2 and
    // gets the short-file message.
    qint64 data = bytes.size() - header;
    if (data > 0 && data % 2 == 1)
        data -= 1;
    if (data == 0)
        return {{QStringLiteral("MSGE0731")}};
    if (data < 0)
        return {{QStringLiteral("MSGE0730")}};
    // Up to 2048 data bytes one further message is expected; beyond that, none.
    const QStringList accepted = data <= 2048 ? QStringList{QStringLiteral("MSGE0733")} : QStringList{};
    // A header equal to some kind's header gives a single outcome. Otherwise the header was
    // changed, and three outcomes are allowed: either error message, or the outcome of a header
    // that still parses.
    for (const Kind &k : m_kinds)
        if (k.bytes.left(header) == bytes.left(header))
            return {accepted};
    return {{QStringLiteral("MSGE0730")}, {QStringLiteral("MSGE0700")}, accepted};
}

} // namespace soak
