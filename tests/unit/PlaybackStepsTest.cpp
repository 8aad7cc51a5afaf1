// Playback and the trigger search without a window: the core steps and the run bookkeeping driven
// the way the main window drives them, over recordings held in memory.
#include "mainwindow/core/FrameReader.h"
#include "mainwindow/core/PlaybackControls.h"
#include "mainwindow/core/PlaybackRun.h"
#include "mainwindow/core/PlaybackSteps.h"
#include "mainwindow/core/TriggerScan.h"

#include <QBuffer>
#include <QByteArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

using namespace playback;

namespace {

constexpr qint64 kHeader = 72;
constexpr int kTrackMax = 1058; // the track bar's width in the window

// Samples in which every frame position has its own content.
QByteArray noiseSamples(qint64 bytes)
{
    std::mt19937 rng(17);
    QByteArray out(bytes, '\0');
    for (char &b : out) b = static_cast<char>(rng());
    return out;
}

// CH1 at 50 with pulses up to 150 of `width` samples starting at each of `starts`; CH2 at 10.
QByteArray pulseSamples(int samples, const std::vector<int> &starts, int width)
{
    QByteArray out(2 * samples, '\0');
    for (int i = 0; i < samples; ++i) {
        out[2 * i] = 50;
        out[2 * i + 1] = 10;
    }
    for (int s : starts)
        for (int i = s; i < std::min(samples, s + width); ++i) out[2 * i] = static_cast<char>(150);
    return out;
}

// One recording open the way the main window has it, driven the way the window drives the steps:
// the track bar is a position, the drawing keeps the frame shown.
class Player : public TStepView {
public:
    // `samples` are the bytes after the header; an odd trailing byte is not part of the data.
    explicit Player(const QByteArray &samples)
        : m_file(QByteArray(kHeader, 'H') + samples), m_device(&m_file),
          m_reader(&m_device, kHeader, samples.size() & ~qint64(1))
    {
        m_device.open(QIODevice::ReadOnly);
        rec.FDataSize = m_reader.DataSize();
        play.FBytesPerStep =
            rec.FDataSize == kFrameBytes ? 1.0 : static_cast<double>(rec.FDataSize - kFrameBytes) / kTrackMax;
        play.FViewState = TViewState::Normal;
        rewindAndShow();
    }

    TPlaybackState play;
    TTriggerSearchState search;
    TRecordingState rec;
    int speed = 0;
    int trackPos = 0;
    int selEnd = 0;
    trigscan::MissBlockSkipper *runAhead = nullptr;
    std::vector<TStepOutcome> outcomes; // of every step
    std::vector<qint64> shown; // data positions of the frames shown
    std::vector<bool> shownRight; // each of those frames is the data at its position
    int endMarks = 0;
    int endMessages = 0;
    std::vector<int> counts; // SINGLE counts shown
    int limitMarks = 0;

    void ShowFrame() override
    {
        rec.FFrame = rec.FReadBuf;
        m_frameShown = true;
    }
    void EndOfDataMarked() override { ++endMarks; }

    // The data part's frame at `pos`, zero levels past the data.
    QByteArray dataFrame(qint64 pos) const
    {
        QByteArray bytes = m_file.mid(kHeader + pos, std::min<qint64>(kFrameBytes, rec.FDataSize - pos));
        return bytes + QByteArray(kFrameBytes - bytes.size(), '\0');
    }
    bool shownFramesMatch() const
    {
        return std::all_of(shownRight.begin(), shownRight.end(), [](bool right) { return right; });
    }
    void clearShown()
    {
        shown.clear();
        shownRight.clear();
        outcomes.clear();
    }
    void cutFileTo(qint64 dataBytes) { m_file.truncate(kHeader + dataBytes); }

    TStepResult step()
    {
        TStepInput input;
        input.speedIndex = speed;
        input.trackAtMax = trackPos == kTrackMax;
        input.trigLevel = search.FTrigCh == 0 ? m_level[0] : m_level[1];
        input.runAhead = runAhead;
        input.runAheadDeadline = QDeadlineTimer(QDeadlineTimer::Forever);
        m_frameShown = false;
        const TStepResult r = ReadNextFrame({play, search, rec}, m_reader, *this, input);
        outcomes.push_back(r.outcome);
        EXPECT_EQ(m_frameShown, r.shownPos >= 0);
        if (r.shownPos >= 0) {
            shown.push_back(r.shownPos);
            shownRight.push_back(QByteArray(reinterpret_cast<const char *>(rec.FFrame.data()), kFrameBytes) ==
                                 dataFrame(r.shownPos));
        }
        if (r.outcome == TStepOutcome::ReadError) {
            StopForReadError(play);
            return r;
        }
        if (r.hitSelEnd)
            selEnd = *r.hitSelEnd;
        if (r.track.disable) {
            selEnd = 0;
            if (r.track.rewind)
                trackPos = 0;
        }
        if (r.track.setSelEnd)
            selEnd = r.track.selEnd;
        if (r.track.setPosition) {
            play.FTrackSetByCode = true;
            moveTrackTo(r.track.position);
            play.FTrackSetByCode = false;
        }
        return r;
    }

    void rewindAndShow()
    {
        moveTrackTo(0);
        Rewind(play, search, m_reader);
        BeginRewindShow(play);
        step();
        EndRewindShow(play);
    }

    // A move of the track bar by the user while stopped or running.
    void seek(int position) { moveTrackTo(position); }

    void setTrigger(int channel, int edge, int level, int mode = 0)
    {
        m_level[channel] = level;
        ChooseTriggerChannel(search, channel);
        ChooseTriggerEdge(search, edge);
        ChooseTriggerMode(search, mode);
    }
    // A click on the search check box (the track bar left where it is).
    void switchSearch(bool on)
    {
        m_searchChecked = on;
        SwitchSearch(search, on, search.FTrigEdge);
        if (!on)
            ReturnToResumePosition(play);
    }

    // A Run click; `onTurn` runs where the window processes its events, before each step.
    void run(const std::function<void(int turn)> &onTurn = {})
    {
        const TRunClick click = TakeRunClick(play, search, m_searchChecked, search.FTrigCh);
        if (click.ignored)
            return;
        if (!play.FStopped) {
            PauseRun(play);
            return;
        }
        StartRun(play, search);
        search.FFixedMark = false;
        PrepareRunLoop(search);
        int turn = 0;
        do {
            BeginTurn(play);
            if (onTurn)
                onTurn(++turn);
            step();
            const TSingleCount count = CountSingleHit(search, play);
            if (count.counted)
                counts.push_back(count.shownCount);
            if (count.limitReached) {
                ++limitMarks;
                search.FFixedMark = true;
            }
            if (SearchEndReached(search))
                ++endMessages;
        } while (RunGoesOn(play));
        EndRunLoop(play);
        if (play.FViewState != TViewState::NoData) {
            ReturnToResumePosition(play);
            if (m_reader.ReadBlockAt(play.FReadPos, rec.FReadBuf) < 0)
                StopForReadError(play);
        }
        EndRun(play);
        ReleaseRunButton(play);
    }
    void pause() { run(); } // the Run/Pause button clicked while the loop runs

private:
    void moveTrackTo(int position)
    {
        const int clamped = std::clamp(position, 0, kTrackMax);
        if (clamped == trackPos)
            return; // the control notifies only a change
        trackPos = clamped;
        const TTrackMove move = MoveTrack(play, search, rec.FDataSize, trackPos);
        if (move == TTrackMove::Ignored)
            return;
        if (move == TTrackMove::Seek) {
            step();
            selEnd = trackPos;
        }
        EndTrackMove(play);
    }

    QByteArray m_file;
    QBuffer m_device;
    TDeviceFrameReader m_reader;
    bool m_frameShown = false;
    int m_level[2] = {0, 0};
    bool m_searchChecked = false;
};

// 2048 + 1058 * k data bytes: k bytes per track-bar position.
qint64 dataForBytesPerPosition(int k)
{
    return kFrameBytes + qint64(kTrackMax) * k;
}

} // namespace

// ------------------------------------------------------------------ plain playback

TEST(PlaybackSteps, FirstFrameAfterOpeningAtEachSpeedAndDataSize)
{
    struct Case {
        const char *name;
        qint64 bytes;
    } cases[] = {
        {"shorter than a frame", 1000},
        {"one frame", kFrameBytes},
        {"one frame and an odd byte", kFrameBytes + 1},
        {"odd-sized", dataForBytesPerPosition(3) + 1},
        {"large", dataForBytesPerPosition(100)},
    };
    for (const Case &c : cases) {
        for (int speed = 0; speed < 6; ++speed) {
            SCOPED_TRACE(testing::Message() << c.name << ", speed " << speed);
            Player p(noiseSamples(c.bytes));
            p.speed = speed;
            p.rewindAndShow(); // a rewind never advances, whatever the speed
            ASSERT_EQ(p.outcomes.back(), TStepOutcome::Shown);
            EXPECT_EQ(p.shown, (std::vector<qint64>{0, 0}));
            EXPECT_TRUE(p.shownFramesMatch()); // a short one ends in zero levels, never in the odd byte
            EXPECT_EQ(p.play.FReadPos, 0);
            EXPECT_EQ(p.play.FSavedPos, 0);
            EXPECT_TRUE(p.play.FStopped);
            EXPECT_FALSE(p.play.FAtEnd);
            EXPECT_EQ(p.play.FViewState, TViewState::Normal);
            EXPECT_EQ(p.endMarks, 0);
        }
    }
}

TEST(PlaybackSteps, RunAtEachSpeedFromEachTrackPositionEndsOnTheLastFullFrame)
{
    struct Case {
        const char *name;
        qint64 bytes;
        int speed;
        int track; // seek there before the run; -1: run from the start
        qint64 firstRead; // where the run's first step reads
        int steps; // until the run stops by itself
    } cases[] = {
        // Large: 100 bytes per position, the last full frame at 105800.
        {"large x1", dataForBytesPerPosition(100), 0, -1, 0, 52901},
        {"large x10", dataForBytesPerPosition(100), 1, -1, 0, 5291},
        {"large x50", dataForBytesPerPosition(100), 2, -1, 0, 1059},
        {"large x100", dataForBytesPerPosition(100), 3, -1, 0, 530},
        {"large x500", dataForBytesPerPosition(100), 4, -1, 0, 107},
        {"large x1000", dataForBytesPerPosition(100), 5, -1, 0, 54},
        {"large x500 from 1", dataForBytesPerPosition(100), 4, 1, 100, 107},
        {"large x500 from 517", dataForBytesPerPosition(100), 4, 517, 51700, 56},
        {"large x1000 from 1057", dataForBytesPerPosition(100), 5, 1057, 105700, 2},
        {"large x1 from the far end", dataForBytesPerPosition(100), 0, kTrackMax, 105800, 1},
        // Odd-sized: 3 bytes per position and a stray byte; the last full frame at 3174.
        {"odd x1", dataForBytesPerPosition(3) + 1, 0, -1, 0, 1588},
        {"odd x10", dataForBytesPerPosition(3) + 1, 1, -1, 0, 160},
        {"odd x50", dataForBytesPerPosition(3) + 1, 2, -1, 0, 33},
        {"odd x100", dataForBytesPerPosition(3) + 1, 3, -1, 0, 17},
        {"odd x500", dataForBytesPerPosition(3) + 1, 4, -1, 0, 5},
        {"odd x1000", dataForBytesPerPosition(3) + 1, 5, -1, 0, 3},
        {"odd x50 from 517 (an odd product)", dataForBytesPerPosition(3) + 1, 2, 517, 1550, 18},
        {"odd x1000 from the far end", dataForBytesPerPosition(3) + 1, 5, kTrackMax, 3174, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Player p(noiseSamples(c.bytes));
        const qint64 last = p.rec.FDataSize - kFrameBytes;
        const qint64 step = kSpeedStepBytes[static_cast<size_t>(c.speed)];
        p.speed = c.speed;
        if (c.track >= 0) {
            p.seek(c.track); // shows the frame there at once
            EXPECT_EQ(p.shown.back(), std::min(c.firstRead, last));
            EXPECT_EQ(p.play.FSavedPos, c.firstRead);
            EXPECT_EQ(p.selEnd, c.track);
        }
        p.clearShown();
        p.run();

        ASSERT_EQ(static_cast<int>(p.shown.size()), c.steps);
        for (int i = 0; i + 1 < c.steps; ++i) {
            ASSERT_EQ(p.shown[static_cast<size_t>(i)], c.firstRead + i * step) << "step " << i;
            ASSERT_EQ(p.outcomes[static_cast<size_t>(i)], TStepOutcome::Shown);
        }
        EXPECT_EQ(p.shown.back(), last);
        EXPECT_EQ(p.outcomes.back(), TStepOutcome::LastShown);
        EXPECT_TRUE(p.shownFramesMatch());
        EXPECT_EQ(p.play.FSavedPos, last);
        EXPECT_EQ(p.play.FReadPos, last);
        EXPECT_TRUE(p.play.FAtEnd);
        EXPECT_TRUE(p.play.FRestartPending);
        EXPECT_TRUE(p.play.FStopped);
        EXPECT_FALSE(p.play.FStopRequested);
        EXPECT_GE(p.endMarks, 1);

        // Another Run shows that frame again and stops at once.
        p.clearShown();
        p.run();
        EXPECT_EQ(p.shown, (std::vector<qint64>{last}));
        EXPECT_EQ(p.trackPos, kTrackMax);
    }
}

TEST(PlaybackSteps, PauseTakesOneMoreStepAndTheNextRunGoesOnFromThere)
{
    for (int speed = 0; speed < 6; ++speed) {
        SCOPED_TRACE(testing::Message() << "speed " << speed);
        const qint64 step = kSpeedStepBytes[static_cast<size_t>(speed)];
        Player p(noiseSamples(dataForBytesPerPosition(100)));
        p.speed = speed;
        p.clearShown();
        p.run([&](int turn) {
            if (turn == 3)
                p.pause(); // nested in the run, like a click handled between two steps
            if (turn == 3)
                p.pause(); // ignored until the loop has finished
        });
        EXPECT_EQ(p.shown, (std::vector<qint64>{0, step, 2 * step}));
        EXPECT_EQ(p.play.FSavedPos, 3 * step);
        EXPECT_EQ(p.play.FReadPos, 3 * step);
        EXPECT_TRUE(p.play.FStopped);
        EXPECT_FALSE(p.play.FPaused);
        EXPECT_FALSE(p.play.FStopRequested);
        // The step after the pause leaves the track bar where the one before put it.
        EXPECT_EQ(p.trackPos, TrackPositionOf(2 * step, p.play.FBytesPerStep));
        EXPECT_EQ(p.selEnd, p.trackPos);

        p.run([&](int turn) {
            if (turn == 2)
                p.pause();
        });
        EXPECT_EQ(p.shown, (std::vector<qint64>{0, step, 2 * step, 3 * step, 4 * step}));
        EXPECT_TRUE(p.shownFramesMatch());
    }
}

TEST(PlaybackSteps, SeekWhileRunningShowsThatFrameOnceAndGoesOnFromIt)
{
    Player p(noiseSamples(dataForBytesPerPosition(100)));
    p.speed = 4;
    p.clearShown();
    p.run([&](int turn) {
        if (turn == 3)
            p.seek(500);
        if (turn == 5)
            p.pause();
    });
    // The step after the move shows the frame there without advancing; the next reads it again.
    EXPECT_EQ(p.shown, (std::vector<qint64>{0, 1000, 50000, 50000, 51000}));
    EXPECT_TRUE(p.shownFramesMatch());
}

TEST(PlaybackSteps, RecordingCutShortEndsTheRunWhereTheReadFailed)
{
    for (bool search : {false, true}) {
        SCOPED_TRACE(search ? "search" : "plain");
        Player p(pulseSamples(200000, {}, 0));
        p.speed = 5;
        p.setTrigger(0, trigscan::EdgeRise, 100);
        p.switchSearch(search);
        qint64 savedBefore = -1;
        p.run([&](int turn) {
            if (turn == 4) {
                savedBefore = p.play.FSavedPos;
                p.cutFileTo(1000);
            }
        });
        EXPECT_EQ(p.outcomes.back(), TStepOutcome::ReadError);
        EXPECT_EQ(p.outcomes.size(), 1u + 4u); // the rewind's step, then the run's four
        EXPECT_EQ(p.play.FSavedPos, savedBefore);
        EXPECT_TRUE(p.play.FStopped);
        EXPECT_FALSE(p.play.FPaused);
        EXPECT_EQ(p.endMarks, 0);
    }
}

// ------------------------------------------------------------------ trigger search

TEST(SearchSteps, HitsOfASearchRunWithAndWithoutTheRunAhead)
{
    struct Case {
        const char *name;
        QByteArray samples;
        int edge;
        int level;
        int startTrack; // seek there before the search; -1: from the start
        std::vector<qint64> hits; // sample at column 512 of each hit frame
    } cases[] = {
        {"rises",
         pulseSamples(20000, {0, 3000, 6000, 9000, 12000, 15000, 18000}, 10),
         trigscan::EdgeRise,
         100,
         -1,
         {3000, 6000, 9000, 12000, 15000, 18000}},
        {"falls",
         pulseSamples(20000, {0, 3000, 6000, 9000, 12000, 15000, 18000}, 10),
         trigscan::EdgeFall,
         100,
         -1,
         {3010, 6010, 9010, 12010, 15010, 18010}},
        {"arriving at the level is no rise", pulseSamples(20000, {3000, 6000}, 10), trigscan::EdgeRise, 150, -1, {}},
        {"both, the next pair compared after a hit is (513, 514)",
         pulseSamples(9500, {3000, 3002, 6000, 6002}, 1),
         trigscan::EdgeBoth,
         100,
         -1,
         {3000, 3002, 6000, 6002}},
        {"the first 512 samples are not searched",
         pulseSamples(1700, {400, 800, 1200, 1600}, 20),
         trigscan::EdgeRise,
         100,
         -1,
         {800, 1200, 1600}},
        {"the pair across the end of a fresh block is not compared",
         pulseSamples(5000, {1024, 2048, 3072, 4096}, 20),
         trigscan::EdgeRise,
         100,
         -1,
         {2048, 3072, 4096}},
        {"hits near the end", pulseSamples(4300, {4000, 4020}, 10), trigscan::EdgeRise, 100, -1, {4000, 4020}},
        // Position 300 stands for data position 56128, sample 28064.
        {"from a track position",
         pulseSamples(100000, {3000, 30000, 60000, 90000}, 10),
         trigscan::EdgeRise,
         100,
         300,
         {30000, 60000, 90000}},
    };
    for (const Case &c : cases) {
        for (bool withRunAhead : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (withRunAhead ? ", run-ahead" : ", block by block"));
            trigscan::MissBlockSkipper skipper(0); // its smallest chunks
            Player p(c.samples);
            if (c.startTrack >= 0)
                p.seek(c.startTrack);
            p.runAhead = withRunAhead ? &skipper : nullptr;
            p.setTrigger(0, c.edge, c.level);
            p.switchSearch(true);
            p.clearShown();
            p.run();

            std::vector<qint64> hits;
            for (qint64 pos : p.shown) hits.push_back(pos / 2 + 512);
            EXPECT_EQ(hits, c.hits);
            EXPECT_TRUE(p.shownFramesMatch()); // past the data: zero levels
            EXPECT_EQ(p.endMessages, 1);
            EXPECT_EQ(p.outcomes.back(), TStepOutcome::SearchEnded);
            EXPECT_TRUE(p.search.FSearchAtEnd);
            EXPECT_TRUE(p.play.FAtEnd);
            EXPECT_TRUE(p.play.FRestartPending);
            if (!c.hits.empty()) {
                EXPECT_EQ(p.play.FSavedPos, 2 * (c.hits.back() - 512) + 4); // the resume point after the last hit
            }
            EXPECT_EQ(p.play.FReadPos, p.play.FSavedPos);
        }
    }
}

TEST(SearchSteps, SingleCountsUpToItsLimitAndStops)
{
    Player p(pulseSamples(20000, {3000, 6000, 9000, 12000, 15000, 18000}, 10));
    p.setTrigger(0, trigscan::EdgeRise, 100, 1);
    p.search.FTrigCountLimit = 3;
    p.switchSearch(true);
    p.clearShown();
    p.run();
    EXPECT_EQ(p.counts, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p.limitMarks, 1);
    EXPECT_EQ(p.shown, (std::vector<qint64>{2 * (3000 - 512), 2 * (6000 - 512), 2 * (9000 - 512)}));
    EXPECT_EQ(p.search.FTrigCount, 0);
    EXPECT_EQ(p.endMessages, 0);
    EXPECT_TRUE(p.play.FStopped);

    // The next run starts the count afresh (the limit mark was showing) and goes on after the last hit.
    p.run();
    EXPECT_EQ(p.counts, (std::vector<int>{1, 2, 3, 1, 2, 3}));
    EXPECT_EQ(p.shown.back(), 2 * (18000 - 512));
}

TEST(SearchSteps, TheCountLastsOnlyWhileTheSearchIsOnInSingleMode)
{
    const std::vector<std::pair<const char *, std::function<void(Player &)>>> ends = {
        {"mode AUTO chosen", [](Player &p) { ChooseTriggerMode(p.search, 0); }},
        {"search box unchecked", [](Player &p) { p.switchSearch(false); }},
        {"switched off by Stop or a load", [](Player &p) { SearchOff(p.search); }},
        {"a Run with the box unchecked", [](Player &p) { TakeRunClick(p.play, p.search, false, 0); }},
    };
    for (const auto &[name, end] : ends) {
        SCOPED_TRACE(name);
        Player p(pulseSamples(20000, {3000, 6000}, 10));
        p.setTrigger(0, trigscan::EdgeRise, 100, 1);
        p.search.FTrigCountLimit = 5;
        p.switchSearch(true);
        p.run(); // both hits counted, then the end of the data
        EXPECT_EQ(p.counts, (std::vector<int>{1, 2}));
        p.run(); // the count carries over from run to run
        EXPECT_EQ(p.search.FTrigCount, 2);
        end(p);
        EXPECT_EQ(p.search.FTrigCount, 0);
    }
}

TEST(SearchSteps, APlainRunAfterASearchThatReachedTheEndFirstReadsNothing)
{
    Player p(pulseSamples(20000, {}, 0));
    p.setTrigger(0, trigscan::EdgeRise, 100);
    p.switchSearch(true);
    p.run();
    ASSERT_EQ(p.outcomes.back(), TStepOutcome::SearchEnded);
    p.switchSearch(false);
    EXPECT_EQ(p.play.FReadPos, 0); // no hit: back where the search started
    p.clearShown();
    p.run([&](int turn) {
        if (turn == 2)
            p.pause();
    });
    EXPECT_EQ(p.outcomes, (std::vector<TStepOutcome>{TStepOutcome::NothingRead, TStepOutcome::Shown}));
    EXPECT_EQ(p.shown, (std::vector<qint64>{0}));
    EXPECT_FALSE(p.search.FSearchAtEnd);
}
