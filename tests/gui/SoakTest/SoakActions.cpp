/*
 * Builds the weighted table of soak actions, each an enabled test plus a run step that share one
 * SoakWorld. Enabled tests read widget state, so an action is offered only while its control could
 * be used. Run steps drive the real widgets of the main window and the viewers through clicks,
 * synthetic mouse events, key clicks or emitted signals. Each run step returns a short detail
 * string for the log. File actions prime the world before triggering: dialogAnswer and
 * expectedBoxes must be set before the menu item fires, because the dialog and any message boxes
 * appear inside that call.
 */
#include "SoakActions.h"

#include "TestSupport.h"
#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"
#include "platform/widgets/ImageBox.h"
#include "platform/widgets/TrackBar.h"
#include "viewers/FFTViewer.h"
#include "viewers/SpeedButton.h"
#include "viewers/XYViewer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace soak {

namespace {

// A control is usable only when it exists, is enabled and is visible; a null pointer gives false
// instead of being dereferenced.
bool usable(const QWidget *w)
{
    return w && w->isEnabled() && w->isVisible();
}

// A menu item the user can choose: the item and its menu are enabled (and the run loop does not
// hold the menu bar).
bool itemUsable(const QAction *item, const QMenu *menu)
{
    return item->isEnabled() && menu->menuAction()->isEnabled();
}

// Emits activated by hand after setting the index, since setCurrentIndex does not emit activated,
// the signal of a choice made by the user.
QString choose(SoakWorld &w, QComboBox *combo)
{
    const int index = w.pick(combo->count());
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    return QStringLiteral("%1 item %2").arg(combo->objectName()).arg(index);
}

// sendEvent delivers synchronously, so the widget has handled the event before this returns. The
// global position is mapped from the target, so both coordinates describe the same point.
void sendMouse(QWidget *target, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(pos), target->mapToGlobal(QPointF(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Press at the marker's centre, one move to a point anywhere around the graph, release there.
QString drag(SoakWorld &w, ImageBox *marker)
{
    const QPoint centre(marker->width() / 2, marker->height() / 2);
    // The end point is relative to the marker: x runs from -150 to 1149 and y from -150 to 349, so
    // a drag can end left of or above the marker and well outside it. For example, pick(1300) = 0
    // gives x = -150.
    const QPoint to(w.pick(1300) - 150, w.pick(500) - 150);
    // 85 drags in 100 use the left button and the rest use the right.
    const Qt::MouseButton button = w.chance(85) ? Qt::LeftButton : Qt::RightButton;
    // As in a real drag, the press holds the button, the move reports it only as held, and the
    // release reports it with nothing held.
    sendMouse(marker, QEvent::MouseButtonPress, centre, button, button);
    sendMouse(marker, QEvent::MouseMove, to, Qt::NoButton, button);
    sendMouse(marker, QEvent::MouseButtonRelease, to, button, Qt::NoButton);
    return QStringLiteral("%1 to (%2, %3)%4")
        .arg(marker->objectName())
        .arg(to.x())
        .arg(to.y())
        .arg(button == Qt::RightButton ? QStringLiteral(" with the right button") : QString());
}

QString trigger(QAction *item)
{
    item->trigger();
    return item->objectName();
}

// Matches by absolute path, so two spellings of the same file still match. Returns -1 when nothing
// is open or the open file is not one of the slots.
int openSlot(const SoakWorld &w)
{
    if (!g_FileOpened || !g_DataStream)
        return -1;
    for (int i = 0; i < w.files.slotCount(); ++i)
        if (QFileInfo(w.files.slotPath(i)).absoluteFilePath() == QFileInfo(g_DataStream->fileName()).absoluteFilePath())
            return i;
    return -1;
}

} // namespace

std::vector<SoakAction> soakActions()
{
    std::vector<SoakAction> a;
    // add moves both callbacks into the entry; the table keeps the order of the add calls.
    auto add = [&a](const char *name, int weight, std::function<bool(SoakWorld &)> enabled,
                    std::function<QString(SoakWorld &)> run) {
        a.push_back({QString::fromLatin1(name), weight, std::move(enabled), std::move(run)});
    };

    // ---------------------------------------------------------------- File
    add(
        "open", 8, [](SoakWorld &w) { return !w.inRun && itemUsable(w.form->menuFileOpen, w.form->menuDataFile); },
        [](SoakWorld &w) {
            // Draws over slotCount + 1 values. With three slots, 0 to 2 open a slot, and 3 opens
            // slot 0's path with ".missing" appended, a path no slot uses. So the missing-file
            // outcome comes up about one open in four.
            const int slot = w.pick(w.files.slotCount() + 1);
            const QString path =
                slot < w.files.slotCount() ? w.files.slotPath(slot) : w.files.slotPath(0) + QStringLiteral(".missing");
            // 5 opens in 100 are cancelled. Only the others predict messages, and they do so from
            // the file as it is just before the open.
            const bool cancel = w.chance(5);
            w.dialogAnswer = cancel ? QString() : path;
            if (!cancel)
                w.expectedBoxes = w.files.expectedOpenMessages(path);
            w.form->menuFileOpen->trigger();
            // Recorded only when a recording is open afterwards: the header size plus the data
            // size is where the opened data ends.
            if (g_FileOpened)
                w.openDataEnd = g_HeaderSize + w.form->FDataSize;
            return cancel ? QStringLiteral("cancelled") : QFileInfo(path).fileName();
        });
    add(
        "csv", 2, [](SoakWorld &w) { return !w.inRun && itemUsable(w.form->mnuCSV, w.form->menuDataFile); },
        [](SoakWorld &w) {
            const bool cancel = w.chance(10);
            // Now and then the same name again: the old file is replaced.
            const int n = w.chance(20) ? w.csvCount : ++w.csvCount;
            w.dialogAnswer = cancel ? QString() : w.files.csvDir() + QStringLiteral("frame%1").arg(n);
            if (!cancel)
                w.expectedBoxes = {{QStringLiteral("MSGI0100")}};
            w.form->mnuCSV->trigger();
            if (cancel)
                return QStringLiteral("cancelled");
            // A header line and one line per sample of the frame on screen, at least.
            const QString written = w.dialogAnswer + QStringLiteral(".csv");
            // The file is read back after the trigger returns. A short file is only logged in
            // problems; the run goes on.
            const QByteArray text = testsupport::fileBytes(written);
            if (text.count('\n') < 1024)
                w.problems.append(
                    QStringLiteral("%1 holds %2 lines").arg(QFileInfo(written).fileName()).arg(text.count('\n')));
            return QFileInfo(written).fileName();
        });
    add(
        "change a recording", 7, [](SoakWorld &) { return true; },
        [](SoakWorld &w) {
            // Mostly the one that is open.
            const int open = openSlot(w);
            // When a slot is open, 60 changes in 100 hit that slot, so its bytes change while the
            // window still holds it. Otherwise any slot is changed, open or not.
            const int slot = open >= 0 && w.chance(60) ? open : w.pick(w.files.slotCount());
            return w.files.mutate(slot, w.rng);
        });

    // ---------------------------------------------------------------- playback
    add(
        "run/pause", 9, [](SoakWorld &w) { return usable(w.form->btnRunStop); },
        [](SoakWorld &w) {
            // Stopped and outside a run: the whole run goes through startRun, and "run ended" is
            // logged once it comes back. In every other case the button is clicked directly and
            // logged as a pause.
            if (w.form->FStopped && !w.inRun) {
                w.startRun();
                return QStringLiteral("run ended");
            }
            w.form->btnRunStop->click();
            return QStringLiteral("pause");
        });
    add(
        "stop", 3, [](SoakWorld &w) { return usable(w.form->btnPlayFin); },
        [](SoakWorld &w) {
            w.form->btnPlayFin->click();
            return QString();
        });
    add(
        "seek", 7, [](SoakWorld &w) { return usable(w.form->TrackBar1); },
        [](SoakWorld &w) {
            TrackBar *bar = w.form->TrackBar1;
            const int r = w.pick(10);
            // One draw in ten each goes to max, to 0 and to max - 1, to hit the ends. The other
            // seven pick any position from 0 to max. For example, with max 50 and r = 2 the seek
            // goes to 49.
            const int to = r == 0 ? bar->max() : r == 1 ? 0 : r == 2 ? bar->max() - 1 : w.pick(bar->max() + 1);
            bar->setPosition(to);
            return QStringLiteral("to %1").arg(to);
        });
    add(
        "speed", 3, [](SoakWorld &w) { return usable(w.form->cmbSpeed); },
        [](SoakWorld &w) { return choose(w, w.form->cmbSpeed); });

    // ---------------------------------------------------------------- trigger
    add(
        "search on/off", 4, [](SoakWorld &w) { return usable(w.form->chkTrigSerch); },
        [](SoakWorld &w) {
            w.form->chkTrigSerch->click();
            return w.form->chkTrigSerch->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
        });
    add(
        "trigger channel", 2, [](SoakWorld &w) { return usable(w.form->cmbTrig); },
        [](SoakWorld &w) { return choose(w, w.form->cmbTrig); });
    add(
        "trigger edge", 2, [](SoakWorld &w) { return usable(w.form->cmbTrigEdge); },
        [](SoakWorld &w) { return choose(w, w.form->cmbTrigEdge); });
    add(
        "trigger mode", 2, [](SoakWorld &w) { return usable(w.form->cmbTrigMode); },
        [](SoakWorld &w) { return choose(w, w.form->cmbTrigMode); });
    add(
        "trigger count", 2, [](SoakWorld &w) { return usable(w.form->Edit2); },
        [](SoakWorld &w) {
            // A mix of good counts, zero, a negative number, letters, an empty text and a very
            // large number, so the handler that runs on exit sees bad input as well as good.
            static const QStringList texts = {"1", "2", "3", "0", "-4", "abc", "", "99999999", "7"};
            const QString text = texts.at(w.pick(static_cast<int>(texts.size())));
            w.form->Edit2->setText(text);
            w.form->Edit2Exit(); // the box loses the focus
            return QStringLiteral("\"%1\"").arg(text);
        });
    add(
        "drag trigger level", 2, [](SoakWorld &w) { return usable(w.form->imgTrig); },
        [](SoakWorld &w) { return drag(w, w.form->imgTrig); });

    // ---------------------------------------------------------------- cursors and sensor
    add(
        "cursor channel", 2, [](SoakWorld &w) { return usable(w.form->cmbCursor); },
        [](SoakWorld &w) { return choose(w, w.form->cmbCursor); });
    add(
        "drag cursor", 4,
        [](SoakWorld &w) {
            // Offered when at least one marker is usable, so the list built below is never empty
            // when the action runs.
            return usable(w.form->imgX1) || usable(w.form->imgX2) || usable(w.form->imgY1) || usable(w.form->imgY2);
        },
        [](SoakWorld &w) {
            std::vector<ImageBox *> markers;
            for (ImageBox *m : {w.form->imgX1, w.form->imgX2, w.form->imgY1, w.form->imgY2})
                if (usable(m))
                    markers.push_back(m);
            return drag(w, markers.at(static_cast<size_t>(w.pick(static_cast<int>(markers.size())))));
        });
    add(
        "sensor", 2, [](SoakWorld &w) { return usable(w.form->cmbAttachedSensor); },
        [](SoakWorld &w) { return choose(w, w.form->cmbAttachedSensor); });

    // ---------------------------------------------------------------- menus
    add(
        "Waveform", 3, [](SoakWorld &w) { return itemUsable(w.form->mnuDispBoth, w.form->menuWavDisp); },
        [](SoakWorld &w) {
            // Whether the action is offered depends on one item and its menu; the run then picks
            // any of the three items with equal chance.
            QAction *items[] = {w.form->mnuDispCh1, w.form->mnuDispCh2, w.form->mnuDispBoth};
            return trigger(items[w.pick(3)]);
        });
    add(
        "Measurement", 3, [](SoakWorld &w) { return itemUsable(w.form->mnuAMNone, w.form->menuAutoMeasure); },
        [](SoakWorld &w) {
            QAction *items[] = {w.form->mnuAMNone, w.form->mnuAMCh1, w.form->mnuAMCh2, w.form->mnuAMBoth};
            return trigger(items[w.pick(4)]);
        });
    add(
        "Calculation", 4, [](SoakWorld &w) { return itemUsable(w.form->mnuFFT1, w.form->menuWavCalc); },
        [](SoakWorld &w) {
            QAction *items[] = {w.form->mnuWCNone, w.form->mnuFFT1, w.form->mnuXY1};
            return trigger(items[w.pick(3)]);
        });

    // Shortcuts, also of menus that are disabled (they must then do nothing); Open is cancelled.
    add(
        "shortcut", 3, [](SoakWorld &w) { return w.form->isActiveWindow(); },
        [](SoakWorld &w) {
            // n runs from 0 to 10. The value 10 sends Ctrl+O with the dialog answer cleared, so
            // the open is cancelled. Values 0 to 9 send Shift+F1 to Shift+F10, because the F-key
            // codes follow each other from Key_F1; for example, n = 3 is logged as Shift+F4.
            const int n = w.pick(11);
            w.dialogAnswer.clear();
            if (n == 10) {
                QTest::keyClick(w.form, Qt::Key_O, Qt::ControlModifier);
                return QStringLiteral("Ctrl+O");
            }
            QTest::keyClick(w.form, static_cast<Qt::Key>(Qt::Key_F1 + n), Qt::ShiftModifier);
            return QStringLiteral("Shift+F%1").arg(n + 1);
        });

    // ---------------------------------------------------------------- viewers
    add(
        "close spectrum window", 1, [](SoakWorld &) { return frmFFTViewer && frmFFTViewer->isVisible(); },
        [](SoakWorld &) {
            // Closed through the window itself, not through the Calculation menu; the rules then
            // expect the FFT item to be unchecked.
            frmFFTViewer->close();
            return QString();
        });
    add(
        "close X-Y window", 1, [](SoakWorld &) { return frmXY && frmXY->isVisible(); },
        [](SoakWorld &) {
            frmXY->close();
            return QString();
        });
    add(
        "window function", 1, [](SoakWorld &) { return frmFFTViewer && usable(frmFFTViewer->cmbWndFunc); },
        [](SoakWorld &w) { return choose(w, frmFFTViewer->cmbWndFunc); });
    // Offered when the maximum list is usable; the run picks the maximum or the minimum list with
    // even chance.
    add(
        "dB range", 1, [](SoakWorld &) { return frmFFTViewer && usable(frmFFTViewer->cmbFFTRMax); },
        [](SoakWorld &w) { return choose(w, w.chance(50) ? frmFFTViewer->cmbFFTRMax : frmFFTViewer->cmbFFTRMin); });
    add(
        "band filter on/off", 2, [](SoakWorld &) { return frmFFTViewer && usable(frmFFTViewer->chkFilOn); },
        [](SoakWorld &) {
            frmFFTViewer->chkFilOn->click();
            return frmFFTViewer->chkFilOn->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
        });
    add(
        "band pass/stop", 1, [](SoakWorld &) { return frmFFTViewer && usable(frmFFTViewer->spdBPF); },
        [](SoakWorld &w) {
            // Only the pass button's state decides whether the action is offered; the pass and
            // stop buttons are then picked half and half.
            SpeedButton *b = w.chance(50) ? frmFFTViewer->spdBPF : frmFFTViewer->spdBEF;
            b->click();
            return b->objectName();
        });
    add(
        "drag spectrum knob", 2, [](SoakWorld &) { return frmFFTViewer && usable(frmFFTViewer->ImgFFTX1); },
        [](SoakWorld &w) {
            // Only the first knob decides whether the action is offered; any of the four is then
            // dragged.
            ImageBox *knobs[] = {frmFFTViewer->ImgFFTX1, frmFFTViewer->ImgFFTX2, frmFFTViewer->ImgFFTY1,
                                 frmFFTViewer->ImgFFTY2};
            return drag(w, knobs[w.pick(4)]);
        });
    add(
        "wave kind", 2, [](SoakWorld &w) { return usable(w.form->rdbRawW); },
        [](SoakWorld &w) {
            QRadioButton *kinds[] = {w.form->rdbRawW, w.form->rdbIFFTW, w.form->rdbBothW};
            QRadioButton *b = kinds[w.pick(3)];
            b->click();
            return b->objectName();
        });
    return a;
}

} // namespace soak
