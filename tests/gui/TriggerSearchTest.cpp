// Trigger search on the real main window, over recordings with level crossings at known samples:
// RISE/FALL/BOTH at the level, hits centred on column 512, the skipped first 512 samples, the
// samples compared after a hit, SINGLE counting with its limit, the end message and Edit2.
#include "common/Locale.h"
#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"
#include "platform/widgets/ImageBox.h"
#include "platform/widgets/TrackBar.h"
#include "recording/FormatSettings.h"

#include "TestSupport.h"
#include "gui/Form1Harness.h"
#include "gui/MainWindowFixture.h"
#include "gui/LoopTurns.h"
#include "gui/MessageBoxRecorder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

#include <cmath>

using namespace testsupport;

namespace {

// One channel of pulses on a base of 50: samples k with (k mod every) below `high` are at 150
// (with `period` 2 and `pulses` 2 the burst is high, low, high, low).
QStringList bursts(int ch, int every, int period = 20, int pulses = 1)
{
    const QString c = QStringLiteral("--ch%1-").arg(ch);
    return {c + QStringLiteral("signal"),       QStringLiteral("bursts"),
            c + QStringLiteral("burst-every"),  QString::number(every),
            c + QStringLiteral("period"),       QString::number(period),
            c + QStringLiteral("burst-pulses"), QString::number(pulses),
            c + QStringLiteral("offset"),       QStringLiteral("50"),
            c + QStringLiteral("amp"),          QStringLiteral("100")};
}

QStringList constant(int ch, int level)
{
    const QString c = QStringLiteral("--ch%1-").arg(ch);
    return {c + QStringLiteral("signal"), QStringLiteral("constant"), c + QStringLiteral("offset"),
            QString::number(level)};
}

} // namespace

class TriggerSearchTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void edgesAtTheLevel_data();
    void edgesAtTheLevel();
    void hitsAreCentredAndTheSearchGoesOnAfterThem();
    void firstFiveHundredTwelveSamplesAreNotSearched();
    void pairAcrossTheEndOfAFreshBlockIsNotCompared();
    void hitNearTheEndShowsZeroLevelsPastTheData_data();
    void hitNearTheEndShowsZeroLevelsPastTheData();
    void hitsFarApartAreFoundExactly();
    void pauseLetsTheSearchScanOneMoreBlock();
    void searchOnTheSecondChannel();
    void singleStopsAtTheCountLimit();
    void changedLimitRestartsTheCount();
    void singleCountsAgainstTheBoxBeforeAnyEntry();
    void noCrossingEndsWithTheMessageAndKeepsTheFrame();
    void countLimitEntry_data();
    void countLimitEntry();
    void positionsBeyondTwoGiB();
    void recordingCutShortDuringASearch();

private:
    void open(const QStringList &args);
    void startSearch(int channel, int edge, int level);
    // Runs once; returns the sample at column 512 of every hit frame, in order, and the boxes.
    QList<qint64> run(int maxTurns = 100000);

    MainWindowFixture m_fixture;
    std::unique_ptr<TForm1> &m_form = m_fixture.owner();
    QList<ShownMessageBox> m_boxes;
};

void TriggerSearchTest::init()
{
    m_fixture.setUp({.englishNumbers = true});
    m_boxes.clear();
}

void TriggerSearchTest::cleanup()
{
    m_fixture.tearDown();
}

void TriggerSearchTest::open(const QStringList &args)
{
    const QString path = makeRecordingFile(QStringLiteral("trig.dat"), args);
    QVERIFY(!path.isEmpty());
    chooseInOpenDialog(*m_form, path);
    QVERIFY(g_FileOpened);
}

void TriggerSearchTest::startSearch(int channel, int edge, int level)
{
    m_form->FCursors[channel].TrigLevel = level;
    m_form->cmbTrig->setCurrentIndex(channel);
    m_form->cmbTrigSelect();
    m_form->cmbTrigEdge->setCurrentIndex(edge);
    m_form->cmbTrigEdgeSelect();
    QVERIFY(m_form->chkTrigSerch->isEnabled());
    m_form->chkTrigSerch->setChecked(true); // runs its click handler
    QVERIFY(m_form->FTrigSearch);
    QVERIFY(m_form->imgTrig->isVisible());
}

QList<qint64> TriggerSearchTest::run(int maxTurns)
{
    QList<qint64> hits;
    qint64 lastSaved = m_form->FSavedPos;
    MessageBoxRecorder boxes;
    auto note = [&] {
        if (m_form->FSavedPos != lastSaved) {
            lastSaved = m_form->FSavedPos;
            // A hit frame starts 4 bytes before the resume position; column 512 is its sample.
            hits.append((m_form->FSavedPos - 4) / 2 + 512);
            const int ch = m_form->FTrigCh;
            const auto level = [&](int i) { return ch == 0 ? m_form->FFrame[i].CH1 : m_form->FFrame[i].CH2; };
            const int L = m_form->FCursors[ch].TrigLevel;
            const bool rise = level(511) <= L && level(512) > L;
            const bool fall = level(511) >= L && level(512) < L;
            QVERIFY2(rise || fall, "the crossing is not at column 512");
        }
    };
    LoopTurns turns([&](int turn) {
        note();
        if (turn == maxTurns)
            m_form->btnRunStopClick();
    });
    turns.start();
    m_form->btnRunStopClick();
    turns.stop();
    note();
    m_boxes = boxes.boxes();
    return hits;
}

void TriggerSearchTest::edgesAtTheLevel_data()
{
    QTest::addColumn<int>("edge");
    QTest::addColumn<int>("level");
    QTest::addColumn<QList<qint64>>("hits");
    // CH1 is 150 for samples 3000 j .. 3000 j + 9 and 50 elsewhere (and at 0..9, unsearched).
    const QList<qint64> rises = {3000, 6000, 9000, 12000, 15000, 18000};
    const QList<qint64> falls = {3010, 6010, 9010, 12010, 15010, 18010};
    QList<qint64> both;
    for (int j = 0; j < 6; ++j) both << rises[j] << falls[j];
    QTest::newRow("RISE leaving the level") << 0 << 50 << rises;
    QTest::newRow("RISE below the top") << 0 << 149 << rises;
    QTest::newRow("RISE arriving at the level only") << 0 << 150 << QList<qint64>{};
    QTest::newRow("FALL leaving the level") << 1 << 150 << falls;
    QTest::newRow("FALL above the bottom") << 1 << 51 << falls;
    QTest::newRow("FALL arriving at the level only") << 1 << 50 << QList<qint64>{};
    QTest::newRow("BOTH") << 2 << 100 << both;
    QTest::newRow("RISE at 255") << 0 << 255 << QList<qint64>{};
    QTest::newRow("FALL at 0") << 1 << 0 << QList<qint64>{};
}

void TriggerSearchTest::edgesAtTheLevel()
{
    QFETCH(int, edge);
    QFETCH(int, level);
    QFETCH(QList<qint64>, hits);
    open(bursts(1, 3000, 20) + constant(2, 10) + QStringList{QStringLiteral("--samples"), QStringLiteral("20000")});
    startSearch(0, edge, level);
    QCOMPARE(run(), hits);
    // AUTO runs to the end of the data and says so once.
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.first().text, GetMsg(QStringLiteral("MSGI0705")));
    QCOMPARE(m_boxes.first().caption, GetMsg(QStringLiteral("CAPT0007")));
    QVERIFY(m_form->FSearchAtEnd);
    QVERIFY(m_form->FStopped);
}

void TriggerSearchTest::hitsAreCentredAndTheSearchGoesOnAfterThem()
{
    // Bursts high, low, high at 3000, 3001, 3002: after the hit at 3000 the next pair compared is
    // (3001, 3002); the fall between samples 512 and 513 of the hit frame is not looked at.
    open(bursts(1, 3000, 2, 2) + constant(2, 10) +
         QStringList{QStringLiteral("--kind"), QStringLiteral("PT"), QStringLiteral("--samples"),
                     QStringLiteral("9500")});
    startSearch(0, 2, 100);
    QCOMPARE(run(), (QList<qint64>{3000, 3002, 6000, 6002, 9000, 9002}));
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.first().caption, GetMsg(QStringLiteral("CAPT0008")));
    // The closing re-read takes the resume point of the last hit; the selection shows it.
    QCOMPARE(m_form->FSavedPos, 2 * (9002 - 512) + 4);
    QCOMPARE(m_form->TrackBar1->selEnd(),
             std::min(m_form->TrackBar1->max(), int(std::floor(double(m_form->FSavedPos) / m_form->FBytesPerStep))));
}

void TriggerSearchTest::firstFiveHundredTwelveSamplesAreNotSearched()
{
    open(bursts(1, 400, 20) + constant(2, 10) + QStringList{QStringLiteral("--samples"), QStringLiteral("1700")});
    startSearch(0, 0, 100);
    QCOMPARE(run(), (QList<qint64>{800, 1200, 1600}));
}

void TriggerSearchTest::pairAcrossTheEndOfAFreshBlockIsNotCompared()
{
    // Rises at every 1024th sample. The fresh block at 0 ends with sample 1023 and the next block
    // starts with 1024, so the rise at 1024 lies between them and is never looked at; the blocks
    // after that overlap by one sample and find the rises at 2048, 3072 and 4096.
    open(bursts(1, 1024, 20) + constant(2, 10) + QStringList{QStringLiteral("--samples"), QStringLiteral("5000")});
    startSearch(0, 0, 100);
    QCOMPARE(run(), (QList<qint64>{2048, 3072, 4096}));
    QCOMPARE(m_boxes.size(), 1);
}

void TriggerSearchTest::hitNearTheEndShowsZeroLevelsPastTheData_data()
{
    QTest::addColumn<QStringList>("extra");
    QTest::newRow("even file") << QStringList{};
    // The trailing byte is not part of the data: it must not show as a CH1 sample.
    QTest::newRow("odd trailing byte") << QStringList{QStringLiteral("--odd-byte")};
}

void TriggerSearchTest::hitNearTheEndShowsZeroLevelsPastTheData()
{
    // Rises at 4000 and 4020, 300 samples before the end. The second is found in the short
    // fresh block that starts after the first hit, and its frame starts later than that block:
    // every column past the last sample must read zero, not what the block left behind.
    QFETCH(QStringList, extra);
    open(bursts(1, 4000, 20, 2) + constant(2, 10) + QStringList{QStringLiteral("--samples"), QStringLiteral("4300")} +
         extra);
    startSearch(0, 0, 100);
    QCOMPARE(run(), (QList<qint64>{4000, 4020}));
    QCOMPARE(m_boxes.size(), 1);
    const int lastColumn = 4299 - (4020 - 512);
    QCOMPARE(m_form->FFrame[lastColumn].CH2, quint8(10));
    for (int col = lastColumn + 1; col < 1024; ++col)
        QVERIFY2(m_form->FFrame[col].CH1 == 0 && m_form->FFrame[col].CH2 == 0, qPrintable(QString::number(col)));
}

void TriggerSearchTest::hitsFarApartAreFoundExactly()
{
    // Thousands of blocks without a crossing between the hits, over several read chunks.
    open(bursts(1, 700001, 20) + constant(2, 10) + QStringList{QStringLiteral("--samples"), QStringLiteral("2200000")});
    startSearch(0, 0, 100);
    QCOMPARE(run(), (QList<qint64>{700001, 1400002, 2100003}));
    QCOMPARE(m_boxes.size(), 1);
}

void TriggerSearchTest::pauseLetsTheSearchScanOneMoreBlock()
{
    // A rise every 200000 samples: close enough to be within one read of the search.
    open(bursts(1, 200000, 20) + constant(2, 10) + QStringList{QStringLiteral("--samples"), QStringLiteral("700000")});
    startSearch(0, 0, 100);
    // Paused at the second turn: step 1 scanned the fresh block at the start, and the pause lets
    // exactly one more block (samples 1024..2047) be scanned. No hit, so the run resumes at the start.
    QVERIFY(run(2).isEmpty());
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(m_form->FSavedPos, qint64(0));
    QCOMPARE(m_form->FReadPos, qint64(0));
    QCOMPARE(m_form->TrackBar1->selEnd(), int(std::floor(2048 / m_form->FBytesPerStep)));
    QCOMPARE(run(), (QList<qint64>{200000, 400000, 600000}));
}

void TriggerSearchTest::searchOnTheSecondChannel()
{
    open(constant(1, 200) + bursts(2, 2500, 20) + QStringList{QStringLiteral("--samples"), QStringLiteral("8000")});
    startSearch(1, 0, 100);
    QCOMPARE(run(), (QList<qint64>{2500, 5000, 7500}));
}

void TriggerSearchTest::singleStopsAtTheCountLimit()
{
    open(bursts(1, 3000, 20) + constant(2, 10) + QStringList{QStringLiteral("--samples"), QStringLiteral("20000")});
    startSearch(0, 0, 100);
    m_form->cmbTrigMode->setCurrentIndex(1);
    m_form->cmbTrigModeSelect();
    m_form->Edit2->setText(QStringLiteral("3"));
    m_form->Edit2Exit();
    QCOMPARE(m_form->FTrigCountLimit, 3);

    QStringList counts;
    LoopTurns watch([&](int) {
        if (counts.isEmpty() || counts.last() != m_form->lblTrigSerched->text())
            counts << m_form->lblTrigSerched->text();
    });
    watch.start();
    QCOMPARE(run(), (QList<qint64>{3000, 6000, 9000}));
    watch.stop();
    QVERIFY(m_boxes.isEmpty());
    // Hits 1 and 2 went on; hit 3 stopped the run with the red mark and the counter at 3.
    QVERIFY(counts.contains(QStringLiteral("1")));
    QVERIFY(counts.contains(QStringLiteral("2")));
    QCOMPARE(m_form->lblTrigSerched->text(), QStringLiteral("3"));
    QVERIFY(m_form->Label12->autoFillBackground());
    QCOMPARE(m_form->FTrigCount, 0);
    QVERIFY(m_form->Edit2->isEnabled());
    QVERIFY(m_form->chkTrigSerch->isEnabled());

    // The next run hides the mark and counts from 0 again.
    QCOMPARE(run(), (QList<qint64>{12000, 15000, 18000}));
    QCOMPARE(m_form->lblTrigSerched->text(), QStringLiteral("3"));
    QVERIFY(m_form->Label12->autoFillBackground());
}

void TriggerSearchTest::singleCountsAgainstTheBoxBeforeAnyEntry()
{
    // No parameter file was read and the box was never touched: the limit is the box's 9999, so a
    // SINGLE run counts every hit and goes on to the end of the data.
    QCOMPARE(m_form->Edit2->text(), QStringLiteral("9999"));
    QCOMPARE(m_form->FTrigCountLimit, 9999);
    open(bursts(1, 3000, 20) + constant(2, 10) + QStringList{QStringLiteral("--samples"), QStringLiteral("11000")});
    startSearch(0, 0, 100);
    m_form->cmbTrigMode->setCurrentIndex(1);
    m_form->cmbTrigModeSelect();
    QCOMPARE(run(), (QList<qint64>{3000, 6000, 9000}));
    QCOMPARE(m_form->lblTrigSerched->text(), QStringLiteral("3"));
    QCOMPARE(m_form->FTrigCount, 3);
    QCOMPARE(m_boxes.size(), 1); // the end of the search
    QCOMPARE(m_form->Edit2->text(), QStringLiteral("9999"));
}

void TriggerSearchTest::changedLimitRestartsTheCount()
{
    open(bursts(1, 3000, 20) + constant(2, 10) + QStringList{QStringLiteral("--samples"), QStringLiteral("20000")});
    startSearch(0, 0, 100);
    m_form->cmbTrigMode->setCurrentIndex(1);
    m_form->cmbTrigModeSelect();
    m_form->Edit2->setText(QStringLiteral("3"));
    m_form->Edit2Exit();

    // Pause right after the first hit has been counted.
    MessageBoxRecorder boxes;
    LoopTurns turns([&](int) {
        if (m_form->FTrigCount == 1 && !m_form->FStopRequested)
            m_form->btnRunStopClick();
    });
    turns.start();
    m_form->btnRunStopClick();
    turns.stop();
    QCOMPARE(m_form->FTrigCount, 1);

    // The same limit: the count carries over to the next run.
    LoopTurns carry([&](int) {
        if (m_form->FTrigCount == 2 && !m_form->FStopRequested)
            m_form->btnRunStopClick();
    });
    carry.start();
    m_form->btnRunStopClick();
    carry.stop();
    QCOMPARE(m_form->lblTrigSerched->text(), QStringLiteral("2"));

    // A new limit: the next run counts from 0.
    m_form->Edit2->setText(QStringLiteral("5"));
    m_form->Edit2Exit();
    LoopTurns fresh([&](int) {
        if (m_form->FTrigCount >= 1 && !m_form->FStopRequested)
            m_form->btnRunStopClick();
    });
    fresh.start();
    m_form->btnRunStopClick();
    fresh.stop();
    QCOMPARE(m_form->lblTrigSerched->text(), QStringLiteral("1"));
}

void TriggerSearchTest::noCrossingEndsWithTheMessageAndKeepsTheFrame()
{
    open(constant(1, 60) + constant(2, 70) + QStringList{QStringLiteral("--samples"), QStringLiteral("50000")});
    m_form->TrackBar1->setPosition(10); // a frame away from the start
    const qint64 start = m_form->FSavedPos;
    const QByteArray frameBefore(reinterpret_cast<const char *>(m_form->FFrame.data()), 2048);
    startSearch(0, 2, 100);
    QVERIFY(run().isEmpty());
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.first().text, GetMsg(QStringLiteral("MSGI0705")));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(m_form->FFrame.data()), 2048), frameBefore);
    QCOMPARE(m_form->FSavedPos, start);
    QCOMPARE(m_form->FReadPos, start);
    QVERIFY(m_form->FAtEnd);
    // A new run searches the same stretch again and ends the same way.
    QVERIFY(run().isEmpty());
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_form->FSavedPos, start);
}

void TriggerSearchTest::countLimitEntry_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("countCleared");
    QTest::newRow("zero") << QStringLiteral("0") << QStringLiteral("1") << 1 << true;
    QTest::newRow("negative") << QStringLiteral("-5") << QStringLiteral("1") << 1 << true;
    QTest::newRow("empty") << QString() << QStringLiteral("1") << 1 << true;
    QTest::newRow("not a number") << QStringLiteral("x7") << QStringLiteral("1") << 1 << true;
    QTest::newRow("leading zeros") << QStringLiteral("0012") << QStringLiteral("12") << 12 << false;
    QTest::newRow("largest") << QStringLiteral("9999999") << QStringLiteral("9999999") << 9999999 << false;
}

void TriggerSearchTest::countLimitEntry()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, limit);
    QFETCH(bool, countCleared);
    open(bursts(1, 3000, 20) + constant(2, 10));
    startSearch(0, 0, 100);
    m_form->cmbTrigMode->setCurrentIndex(1);
    m_form->cmbTrigModeSelect();
    m_form->FTrigCount = 2;
    m_form->Edit2->setText(typed);
    m_form->Edit2Exit();
    QCOMPARE(m_form->Edit2->text(), shown);
    QCOMPARE(m_form->FTrigCountLimit, limit);
    QCOMPARE(m_form->FTrigCount, countCleared ? 0 : 2);
}

void TriggerSearchTest::positionsBeyondTwoGiB()
{
    // A 5 GiB data part, sparse: zero levels except where written below.
    const QString path = makeRecordingFile(QStringLiteral("huge.dat"),
                                           constant(1, 0) + constant(2, 0) +
                                               QStringList{QStringLiteral("--samples"), QStringLiteral("1024")});
    QVERIFY(!path.isEmpty());
    const qint64 dataSize = qint64(5) << 30;
    QVERIFY(QFile::resize(path, 72 + dataSize));
    const double bytesPerStep = double(dataSize - 2048) / 1058;
    const qint64 seekPos = qint64(std::floor(1000 * bytesPerStep)) & ~qint64(1);
    QVERIFY(seekPos > (qint64(1) << 32));
    const qint64 riseSample = seekPos / 2 + 5000;
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek(72 + seekPos));
        QVERIFY(f.write(QByteArray("\x11\x22", 2)) == 2); // marks the frame at the seek position
        QVERIFY(f.seek(72 + 2 * riseSample));
        QVERIFY(f.write(QByteArray(40, char(200))) == 40); // both channels rise at riseSample
    }
    chooseInOpenDialog(*m_form, path);
    QVERIFY(g_FileOpened);
    QCOMPARE(m_form->FDataSize, dataSize);

    m_form->TrackBar1->setPosition(1000);
    QCOMPARE(m_form->FReadPos, seekPos);
    QCOMPARE(m_form->FFrame[0].CH1, quint8(0x11));
    QCOMPARE(m_form->FFrame[0].CH2, quint8(0x22));

    startSearch(0, 0, 100);
    m_form->cmbTrigMode->setCurrentIndex(1);
    m_form->cmbTrigModeSelect();
    m_form->Edit2->setText(QStringLiteral("1"));
    m_form->Edit2Exit();
    QCOMPARE(run(), (QList<qint64>{riseSample}));
    QCOMPARE(m_form->FSavedPos, 2 * (riseSample - 512) + 4);
    QVERIFY(m_form->Label12->autoFillBackground());
}

void TriggerSearchTest::recordingCutShortDuringASearch()
{
    const QString path = makeRecordingFile(QStringLiteral("cut.dat"),
                                           constant(1, 60) + constant(2, 70) +
                                               QStringList{QStringLiteral("--samples"), QStringLiteral("20000000")});
    QVERIFY(!path.isEmpty());
    chooseInOpenDialog(*m_form, path);
    QVERIFY(g_FileOpened);
    startSearch(0, 2, 100);
    MessageBoxRecorder boxes;
    LoopTurns turns([&](int turn) {
        if (turn == 2)
            QVERIFY(QFile::resize(path, 72 + 4096));
    });
    turns.start();
    m_form->btnRunStopClick();
    turns.stop();
    // One error box, no end-of-search message, and the window in its no-data state.
    QCOMPARE(boxes.boxes().size(), 1);
    QCOMPARE(boxes.boxes().first().text, GetMsg(QString::fromLatin1(TForm1::kReadErrorMsgId)));
    QCOMPARE(m_form->FViewState, TViewState::NoData);
    QVERIFY(!m_form->FTrigSearch);
    QVERIFY(!m_form->chkTrigSerch->isEnabled());
    QVERIFY(m_form->FStopped);
}

QTEST_MAIN(TriggerSearchTest)
#include "TriggerSearchTest.moc"
