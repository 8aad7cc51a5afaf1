// Playback on the real main window: the Run/Pause loop with its event turns, the speeds, Pause,
// the end of the data, seeking while stopped and while running, closing during a run and a
// recording that is cut short while it plays.
#include "common/Locale.h"
#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"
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
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <cmath>

using namespace testsupport;

namespace {

// The 2048 bytes of the data part at `pos`, zero-filled past the end of the file.
QByteArray fileFrame(const QString &path, qint64 header, qint64 pos)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(header + pos))
        return QByteArray();
    QByteArray bytes = f.read(2048);
    bytes.append(QByteArray(2048 - bytes.size(), '\0'));
    return bytes;
}

QByteArray shownFrame(const TForm1 &form)
{
    return QByteArray(reinterpret_cast<const char *>(form.FFrame.data()), 2048);
}

// Noise on both channels: every frame position has its own content.
const QStringList kNoise = {QStringLiteral("--ch1-signal"), QStringLiteral("noise"),
                            QStringLiteral("--ch2-signal"), QStringLiteral("noise"),
                            QStringLiteral("--ch2-seed"),   QStringLiteral("9")};

} // namespace

class PlaybackTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstStepShowsTheFirstFrameAndPauseTakesOneMoreStep();
    void clicksWhilePausingAreIgnored();
    void eachSpeedMovesByItsStep_data();
    void eachSpeedMovesByItsStep();
    void endOfDataShowsTheLastFullFrameAndStops();
    void oddDataPartEndsOnAPairBoundary();
    void seekWhileStoppedShowsTheFrameAtTheEvenPosition();
    void seekWhileRunningShowsTheFrameThereAndGoesOn();
    void stopRewindsToTheFirstFrame();
    void closingDuringARunEndsIt();
    void recordingCutShortDuringARunEndsTheRunWithAnError();

private:
    void open(const QStringList &args);
    MainWindowFixture m_fixture;
    std::unique_ptr<TForm1> &m_form = m_fixture.owner();
    QString m_path;
};

void PlaybackTest::init()
{
    m_fixture.setUp({.englishNumbers = true});
}

void PlaybackTest::cleanup()
{
    m_fixture.tearDown();
}

void PlaybackTest::open(const QStringList &args)
{
    m_path = openNewRecording(*m_form, QStringLiteral("play.dat"), args);
    QVERIFY(!m_path.isEmpty());
}

void PlaybackTest::firstStepShowsTheFirstFrameAndPauseTakesOneMoreStep()
{
    open(kNoise);
    QCOMPARE(shownFrame(*m_form), fileFrame(m_path, 72, 0));

    QList<qint64> saved;
    QList<bool> frameMatchesSaved;
    QString statusWhileRunning;
    bool stopGlyphWhileRunning = false;
    LoopTurns turns([&](int turn) {
        if (turn == 1)
            return;
        // Step turn-1 has run: it showed the frame before the resume position.
        saved.append(m_form->FSavedPos);
        frameMatchesSaved.append(shownFrame(*m_form) == fileFrame(m_path, 72, m_form->FSavedPos - 2));
        if (turn == 4) {
            statusWhileRunning = m_form->StatBarPanel1->text();
            stopGlyphWhileRunning = m_form->btnRunStop->property("glyph").toString() == QLatin1String("stop");
            m_form->btnRunStopClick(); // Pause, nested inside the run
        }
    });
    turns.start();
    m_form->btnRunStopClick();
    turns.stop();

    // Step 1 showed frame 0 again, steps 2 and 3 advanced by one pair each.
    QCOMPARE(saved, (QList<qint64>{2, 4, 6}));
    QCOMPARE(frameMatchesSaved, (QList<bool>{true, true, true}));
    QCOMPARE(statusWhileRunning, GetMsg(QStringLiteral("MSGI0751")));
    QVERIFY(stopGlyphWhileRunning);
    // The pause still let step 4 run: frame 6 is on screen, the next run resumes at 8.
    QCOMPARE(shownFrame(*m_form), fileFrame(m_path, 72, 6));
    QCOMPARE(m_form->FSavedPos, qint64(8));
    QCOMPARE(m_form->FReadPos, qint64(8));
    QVERIFY(m_form->FStopped);
    QVERIFY(!m_form->FStopRequested);
    QCOMPARE(m_form->StatBarPanel1->text(), GetMsg(QStringLiteral("MSGI0750")));
    QCOMPARE(m_form->btnRunStop->property("glyph").toString(), QStringLiteral("run"));
    QVERIFY(m_form->menuFileOpen->isEnabled());

    // The next run continues with the frame after the last one shown.
    LoopTurns again([&](int turn) {
        if (turn == 2) {
            QCOMPARE(shownFrame(*m_form), fileFrame(m_path, 72, 8));
            m_form->btnRunStopClick();
        }
    });
    again.start();
    m_form->btnRunStopClick();
    again.stop();
    QCOMPARE(shownFrame(*m_form), fileFrame(m_path, 72, 10));
}

void PlaybackTest::clicksWhilePausingAreIgnored()
{
    open(kNoise + QStringList{QStringLiteral("--samples"), QStringLiteral("100000")});
    int nestedRuns = 0;
    LoopTurns turns([&](int turn) {
        if (turn == 3) {
            // The button itself, clicked twice before the loop gets back to its test.
            QTest::mouseClick(m_form->btnRunStop, Qt::LeftButton);
            QVERIFY(m_form->FStopRequested);
            QTest::mouseClick(m_form->btnRunStop, Qt::LeftButton);
            QVERIFY(m_form->FStopped);
        }
        if (turn > 3)
            ++nestedRuns; // a second run started inside the first would keep turning
        if (turn > 50)
            m_form->btnRunStopClick();
    });
    turns.start();
    QTest::mouseClick(m_form->btnRunStop, Qt::LeftButton);
    turns.stop();
    QCOMPARE(nestedRuns, 0);
    QCOMPARE(m_form->FSavedPos, qint64(6)); // steps 1..3 at x1
    QVERIFY(m_form->FStopped);
    QVERIFY(!m_form->FStopRequested);
}

void PlaybackTest::eachSpeedMovesByItsStep_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<qint64>("step");
    QTest::newRow("x1") << 0 << qint64(2);
    QTest::newRow("x10") << 1 << qint64(20);
    QTest::newRow("x50") << 2 << qint64(100);
    QTest::newRow("x100") << 3 << qint64(200);
    QTest::newRow("x500") << 4 << qint64(1000);
    QTest::newRow("x1000") << 5 << qint64(2000);
}

void PlaybackTest::eachSpeedMovesByItsStep()
{
    QFETCH(int, speed);
    QFETCH(qint64, step);
    open(kNoise + QStringList{QStringLiteral("--samples"), QStringLiteral("100000")});
    m_form->cmbSpeed->setCurrentIndex(speed);
    m_form->cmbSpeedSelect();

    QList<qint64> shown;
    LoopTurns turns([&](int turn) {
        if (turn >= 2) {
            const qint64 pos = m_form->FSavedPos - step;
            QCOMPARE(shownFrame(*m_form), fileFrame(m_path, 72, pos));
            shown.append(pos);
        }
        if (turn == 4)
            m_form->btnRunStopClick();
    });
    turns.start();
    m_form->btnRunStopClick();
    turns.stop();
    QCOMPARE(shown, (QList<qint64>{0, step, 2 * step}));
    // The track bar follows the next read position.
    QCOMPARE(m_form->TrackBar1->position(), int(std::floor(double(m_form->FReadPos - step) / m_form->FBytesPerStep)));
}

void PlaybackTest::endOfDataShowsTheLastFullFrameAndStops()
{
    // 3072 pairs: the last full frame starts at 4096; x1000 steps pass it.
    open(kNoise + QStringList{QStringLiteral("--samples"), QStringLiteral("3072")});
    m_form->cmbSpeed->setCurrentIndex(5);
    m_form->cmbSpeedSelect();

    int turnsTaken = 0;
    LoopTurns turns([&](int turn) {
        turnsTaken = turn;
        if (turn > 50)
            m_form->btnRunStopClick(); // never reached when the run stops by itself
    });
    turns.start();
    m_form->btnRunStopClick();
    turns.stop();

    QCOMPARE(turnsTaken, 4);
    QCOMPARE(shownFrame(*m_form), fileFrame(m_path, 72, 4096));
    QCOMPARE(m_form->FSavedPos, qint64(4096));
    QVERIFY(m_form->FAtEnd);
    QVERIFY(m_form->FRestartPending);
    QCOMPARE(m_form->TrackBar1->position(), m_form->TrackBar1->max());
    QVERIFY(m_form->menuFileOpen->isEnabled());
    QVERIFY(m_form->mnuCSV->isEnabled());
    QVERIFY(m_form->menuWavDisp->menuAction()->isEnabled());

    // Another run shows that frame again and stops at once; it starts with a fresh AVG history.
    m_form->FMeanHist[0][5] = 123.0;
    int again = 0;
    LoopTurns second([&](int turn) { again = turn; });
    second.start();
    m_form->btnRunStopClick();
    second.stop();
    QCOMPARE(again, 1);
    QCOMPARE(shownFrame(*m_form), fileFrame(m_path, 72, 4096));
    QCOMPARE(m_form->FMeanHist[0][5], 0.0);
}

void PlaybackTest::oddDataPartEndsOnAPairBoundary()
{
    // 3072 pairs and one stray byte: the data part counts as 6144 bytes, so the last full frame
    // starts at 4096 and not at 4097.
    m_path = makeRecordingFile(QStringLiteral("odd.dat"),
                               kNoise + QStringList{QStringLiteral("--samples"), QStringLiteral("3072")});
    QVERIFY(!m_path.isEmpty());
    {
        QFile f(m_path);
        QVERIFY(f.open(QIODevice::Append));
        QCOMPARE(f.write("\x7f", 1), qint64(1));
    }
    MessageBoxRecorder boxes;
    chooseInOpenDialog(*m_form, m_path);
    QVERIFY(g_FileOpened);
    QCOMPARE(m_form->FDataSize, qint64(6144));
    m_form->cmbSpeed->setCurrentIndex(5);
    m_form->cmbSpeedSelect();
    LoopTurns turns([&](int turn) {
        if (turn > 50)
            m_form->btnRunStopClick();
    });
    turns.start();
    m_form->btnRunStopClick();
    turns.stop();
    QVERIFY(turns.turns() <= 50);
    QVERIFY(boxes.boxes().isEmpty());
    QCOMPARE(m_form->FSavedPos, qint64(4096));
    QCOMPARE(shownFrame(*m_form), fileFrame(m_path, 72, 4096));
    QVERIFY(m_form->FAtEnd);
}

void PlaybackTest::seekWhileStoppedShowsTheFrameAtTheEvenPosition()
{
    // 2048 + 1058 * 101 bytes: 101 bytes per position, so odd products are rounded down.
    open(kNoise + QStringList{QStringLiteral("--samples"), QString::number((2048 + 1058 * 101) / 2)});
    QCOMPARE(m_form->FBytesPerStep, 101.0);
    for (int position : {1, 2, 517, 1057}) {
        m_form->TrackBar1->setPosition(position);
        const qint64 expected = (qint64(position) * 101) & ~qint64(1);
        QCOMPARE(m_form->FReadPos, expected);
        QCOMPARE(m_form->FSavedPos, expected);
        QCOMPARE(shownFrame(*m_form), fileFrame(m_path, 72, expected));
        QCOMPARE(m_form->TrackBar1->selEnd(), position);
    }
    // The far end shows the last full frame.
    m_form->TrackBar1->setPosition(m_form->TrackBar1->max());
    QCOMPARE(m_form->FReadPos, m_form->FDataSize - 2048);
    QCOMPARE(shownFrame(*m_form), fileFrame(m_path, 72, m_form->FDataSize - 2048));
    QVERIFY(m_form->FAtEnd);
}

void PlaybackTest::seekWhileRunningShowsTheFrameThereAndGoesOn()
{
    open(kNoise + QStringList{QStringLiteral("--samples"), QStringLiteral("200000")});
    const qint64 target = qint64(std::floor(500 * m_form->FBytesPerStep)) & ~qint64(1);
    QList<qint64> shown;
    LoopTurns turns([&](int turn) {
        if (turn >= 2) {
            // Which frame is on screen, as a data position.
            for (qint64 p : {m_form->FSavedPos, m_form->FSavedPos - 2}) {
                if (shownFrame(*m_form) == fileFrame(m_path, 72, p)) {
                    shown.append(p);
                    break;
                }
            }
        }
        if (turn == 3)
            m_form->TrackBar1->setPosition(500); // a user move while the run goes on
        if (turn == 6)
            m_form->btnRunStopClick();
    });
    turns.start();
    m_form->btnRunStopClick();
    turns.stop();
    // Steps 1, 2 from the start; step 3 shows the frame at the new place without advancing;
    // step 4 reads it again and advances; step 5 continues from there.
    QCOMPARE(shown, (QList<qint64>{0, 2, target, target, target + 2}));
}

void PlaybackTest::stopRewindsToTheFirstFrame()
{
    open(kNoise + QStringList{QStringLiteral("--samples"), QStringLiteral("100000")});
    m_form->cmbSpeed->setCurrentIndex(3);
    m_form->cmbSpeedSelect();
    LoopTurns turns([&](int turn) {
        if (turn == 5)
            m_form->btnPlayFinClick(); // Stop, nested inside the run
        if (turn > 50)
            m_form->btnRunStopClick();
    });
    turns.start();
    m_form->btnRunStopClick();
    turns.stop();
    QVERIFY(turns.turns() <= 6);
    QCOMPARE(shownFrame(*m_form), fileFrame(m_path, 72, 0));
    QCOMPARE(m_form->FSavedPos, qint64(0));
    QCOMPARE(m_form->TrackBar1->position(), 0);
    QCOMPARE(m_form->lblTrigSerched->text(), QStringLiteral("--"));
    QVERIFY(m_form->FStopped);
}

void PlaybackTest::closingDuringARunEndsIt()
{
    open(kNoise + QStringList{QStringLiteral("--samples"), QStringLiteral("100000")});
    LoopTurns turns([&](int turn) {
        if (turn == 5)
            m_form->close();
        if (turn > 50)
            m_form->btnRunStopClick();
    });
    turns.start();
    m_form->btnRunStopClick();
    turns.stop();
    QVERIFY(turns.turns() <= 6);
    QVERIFY(m_form->FStopped);
    QVERIFY(!m_form->FPaused);
    QVERIFY(!m_form->isVisible());
    // The run's closing re-read took the resume position.
    QCOMPARE(m_form->FReadPos, m_form->FSavedPos);
}

void PlaybackTest::recordingCutShortDuringARunEndsTheRunWithAnError()
{
    open(kNoise + QStringList{QStringLiteral("--samples"), QStringLiteral("200000")});
    m_form->cmbSpeed->setCurrentIndex(5);
    m_form->cmbSpeedSelect();
    MessageBoxRecorder boxes;
    LoopTurns turns([&](int turn) {
        if (turn == 3)
            QVERIFY(QFile::resize(m_path, 72 + 1000));
        if (turn > 200)
            m_form->btnRunStopClick();
    });
    turns.start();
    m_form->btnRunStopClick();
    turns.stop();
    QVERIFY(turns.turns() < 200);
    QCOMPARE(boxes.boxes().size(), 1);
    QCOMPARE(boxes.boxes().first().text, GetMsg(QString::fromLatin1(TForm1::kReadErrorMsgId)));
    QCOMPARE(boxes.boxes().first().icon, QMessageBox::Critical);
    // Back in the no-data state, stopped, ready for the next recording.
    QCOMPARE(m_form->FViewState, TViewState::NoData);
    QVERIFY(!g_FileOpened);
    QVERIFY(m_form->FStopped);
    QVERIFY(!m_form->btnRunStop->isEnabled());
    QVERIFY(!m_form->chkTrigSerch->isEnabled());
    QVERIFY(!m_form->mnuCSV->isEnabled());
    QVERIFY(!m_form->menuWavDisp->menuAction()->isEnabled());
    QVERIFY(m_form->menuFileOpen->isEnabled());
}

QTEST_MAIN(PlaybackTest)
#include "PlaybackTest.moc"
