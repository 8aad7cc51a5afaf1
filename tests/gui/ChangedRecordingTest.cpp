// The open recording changed on disk while the main window shows it (rewritten, cut short), and a
// run that ends short of the track bar's end: what the window reads, shows and enables afterwards.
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
#include <QMenu>
#include <QPushButton>
#include <QtTest>

using namespace testsupport;

namespace {

QByteArray fileFrame(const QString &path, qint64 pos)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(72 + pos))
        return QByteArray();
    QByteArray bytes = f.read(2048);
    bytes.append(QByteArray(2048 - bytes.size(), '\0'));
    return bytes;
}

QByteArray shownFrame(const TForm1 &form)
{
    return QByteArray(reinterpret_cast<const char *>(form.FFrame.data()), 2048);
}

QStringList noise(int seed, int samples)
{
    return {QStringLiteral("--ch1-signal"), QStringLiteral("noise"),        QStringLiteral("--ch1-seed"),
            QString::number(seed),          QStringLiteral("--ch2-signal"), QStringLiteral("noise"),
            QStringLiteral("--samples"),    QString::number(samples)};
}

} // namespace

class ChangedRecordingTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void seekAfterARewriteShowsTheNewBytes();
    void seekAfterACutReportsTheReadError();
    void stopOnACutRecordingLeavesTheNoDataState_data();
    void stopOnACutRecordingLeavesTheNoDataState();
    void runResumedPastTheLastFullFrameEndsAtTheEnd();
    void sensorChangedDuringASearchLeavesTheTriggerChannelAlone();

private:
    void open(const QStringList &args);
    MainWindowFixture m_fixture;
    std::unique_ptr<TForm1> &m_form = m_fixture.owner();
    QString m_path;
};

void ChangedRecordingTest::init()
{
    m_fixture.setUp({.englishNumbers = true});
}

void ChangedRecordingTest::cleanup()
{
    m_fixture.tearDown();
}

void ChangedRecordingTest::open(const QStringList &args)
{
    m_path = openNewRecording(*m_form, QStringLiteral("changed.dat"), args);
    QVERIFY(!m_path.isEmpty());
}

void ChangedRecordingTest::seekAfterARewriteShowsTheNewBytes()
{
    open(noise(1, 100000));
    m_form->TrackBar1->setPosition(10);
    QCOMPARE(shownFrame(*m_form), fileFrame(m_path, m_form->FSavedPos));

    // Rewritten in place with other samples; the next seek lies past the frame just read but inside
    // what that read could have fetched ahead.
    const QString other = makeRecordingFile(QStringLiteral("other.dat"), noise(2, 100000));
    QVERIFY(writeFileBytes(m_path, fileBytes(other)));
    MessageBoxRecorder boxes;
    m_form->TrackBar1->setPosition(25);
    QVERIFY(m_form->FSavedPos > qint64(10 * m_form->FBytesPerStep) + 2048);
    QVERIFY(boxes.boxes().isEmpty());
    QCOMPARE(shownFrame(*m_form), fileFrame(m_path, m_form->FSavedPos));
}

void ChangedRecordingTest::seekAfterACutReportsTheReadError()
{
    open(noise(1, 100000));
    m_form->TrackBar1->setPosition(10);
    const qint64 shown = m_form->FSavedPos;
    QVERIFY(QFile::resize(m_path, 72 + shown + 2048 + 500));
    MessageBoxRecorder boxes;
    m_form->TrackBar1->setPosition(25);
    QCOMPARE(boxes.boxes().size(), 1);
    QCOMPARE(boxes.boxes().first().text, GetMsg(QString::fromLatin1(TForm1::kReadErrorMsgId)));
    QCOMPARE(m_form->FViewState, TViewState::NoData);
}

void ChangedRecordingTest::stopOnACutRecordingLeavesTheNoDataState_data()
{
    QTest::addColumn<bool>("search");
    QTest::newRow("plain") << false;
    QTest::newRow("search on") << true;
}

void ChangedRecordingTest::stopOnACutRecordingLeavesTheNoDataState()
{
    QFETCH(bool, search);
    open(noise(1, 20000));
    m_form->TrackBar1->setPosition(500);
    if (search)
        m_form->chkTrigSerch->click();
    QCOMPARE(m_form->FTrigSearch, search);
    QVERIFY(QFile::resize(m_path, 72 + 100));

    MessageBoxRecorder boxes;
    m_form->btnPlayFin->click();
    QCOMPARE(boxes.boxes().size(), 1);
    QCOMPARE(boxes.boxes().first().text, GetMsg(QString::fromLatin1(TForm1::kReadErrorMsgId)));
    QCOMPARE(m_form->FViewState, TViewState::NoData);
    QVERIFY(!g_FileOpened);
    QVERIFY(!m_form->mnuCSV->isEnabled());
    QVERIFY(!m_form->mnuPrint->menuAction()->isEnabled());
    QVERIFY(!m_form->menuWavDisp->menuAction()->isEnabled());
    QVERIFY(!m_form->menuWavCalc->menuAction()->isEnabled());
    QVERIFY(!m_form->btnRunStop->isEnabled());
    QVERIFY(m_form->menuFileOpen->isEnabled());
}

void ChangedRecordingTest::runResumedPastTheLastFullFrameEndsAtTheEnd()
{
    // 6144 data bytes: the last full frame starts at 4096. At x1000 the third step reads the frame at
    // 4000 and moves on to 6000, past it; a pause in that step leaves the track bar short of its end.
    open(noise(1, 3072));
    m_form->cmbSpeed->setCurrentIndex(5);
    m_form->cmbSpeedSelect();
    LoopTurns turns([&](int turn) {
        if (turn == 3)
            m_form->btnRunStopClick();
    });
    turns.start();
    m_form->btnRunStopClick();
    turns.stop();
    QCOMPARE(m_form->FSavedPos, qint64(6000));
    QVERIFY(m_form->TrackBar1->position() < m_form->TrackBar1->max());

    // The next run finds less than a frame there: it shows the last full frame and stops at the end,
    // with Print and CSV Output available again.
    MessageBoxRecorder boxes;
    m_form->btnRunStopClick();
    QVERIFY(boxes.boxes().isEmpty());
    QCOMPARE(shownFrame(*m_form), fileFrame(m_path, 4096));
    QVERIFY(m_form->FAtEnd);
    QVERIFY(m_form->FRestartPending);
    QVERIFY(m_form->mnuCSV->isEnabled());
    QVERIFY(m_form->mnuPrint->menuAction()->isEnabled());
    QVERIFY(m_form->menuWavDisp->menuAction()->isEnabled());
}

void ChangedRecordingTest::sensorChangedDuringASearchLeavesTheTriggerChannelAlone()
{
    open(noise(1, 200000));
    m_form->mnuDispCh1->trigger();
    m_form->chkTrigSerch->click();
    QVERIFY(!m_form->cmbTrig->isEnabled());

    bool enabledDuringRun = true;
    LoopTurns turns([&](int turn) {
        if (turn == 2) {
            // An accelerometer: the display switches to both channels.
            m_form->cmbAttachedSensor->setCurrentIndex(1);
            emit m_form->cmbAttachedSensor->activated(1);
            QVERIFY(m_form->mnuDispBoth->isChecked());
            enabledDuringRun = m_form->cmbTrig->isEnabled();
        }
        if (turn == 3)
            m_form->btnRunStopClick();
    });
    turns.start();
    MessageBoxRecorder boxes;
    m_form->btnRunStopClick();
    turns.stop();
    QVERIFY(!enabledDuringRun);
    // Once stopped, the channel of a search over both channels can be chosen again.
    QVERIFY(m_form->cmbTrig->isEnabled());
}

QTEST_MAIN(ChangedRecordingTest)
#include "ChangedRecordingTest.moc"
