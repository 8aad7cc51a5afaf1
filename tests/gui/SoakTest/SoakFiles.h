#pragma once
// The recordings of a soak run: a few slots in a temporary folder, filled from a handful of kinds
// made once with make-recording, and the ways they are changed while the window has them open:
// cut short, grown, rewritten in place, replaced by another file, removed and put back.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <random>
#include <vector>

namespace soak {

class SoakFiles {
public:
    // Makes the kinds; false (with a message on standard error) when make-recording failed.
    bool make();

    int slotCount() const { return static_cast<int>(m_slots.size()); }
    QString slotPath(int slot) const { return m_slots.at(static_cast<size_t>(slot)); }
    QString csvDir() const { return m_csvDir; }

    // One change to a slot, chosen at random; returns what was done, for the log.
    QString mutate(int slot, std::mt19937_64 &rng);
    // Puts a fresh recording of a random kind into the slot (replacing whatever is there).
    QString refill(int slot, std::mt19937_64 &rng);

    // The messages File > Open may show for the file as it is now: each entry one acceptable
    // outcome, the messages in order (an empty list: none). One outcome, except for a header that
    // was overwritten by a cut and a growth: it may or may not still parse.
    QList<QStringList> expectedOpenMessages(const QString &path) const;

private:
    struct Kind {
        QString name;
        QByteArray bytes;
    };
    std::vector<Kind> m_kinds;
    std::vector<QString> m_slots;
    QString m_dir;
    QString m_csvDir;
    int m_renameCounter = 0;
};

} // namespace soak
