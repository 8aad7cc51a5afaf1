// Every caption a language file gives the windows, recorded: the main window (menus, tabs, the
// label tabs, the marker tab, the control panel with its lists, the sensor list), the spectrum
// window, the X-Y window and the print preview, each made as at start-up. Only what differs from
// the design texts is recorded; labels with their geometry, lists with their selection.
#include "common/MyTables.h"
#include "mainwindow/Form1.h"
#include "platform/widgets/PageControl.h"
#include "output/PrtPreview.h"
#include "viewers/FFTViewer.h"
#include "viewers/XYViewer.h"

#include "TestSupport.h"
#include "gui/MainWindowFixture.h"
#include "gui/ProgramFolder.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QtTest>

using namespace testsupport;

namespace {

// Searches every descendant of the window, including actions and widgets nested inside pages, for
// the first object whose name matches without regard to case; returns null when nothing matches.
QObject *Named(QWidget &window, const QString &name)
{
    // findChildren recurses by default, so if two objects differ only in case, whichever it lists
    // first is the one returned.
    for (QObject *child : window.findChildren<QObject *>())
        if (child->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return child;
    return nullptr;
}

// One component as "name: text", a label with its geometry, a list with its items and selection.
QString Shown(QWidget &window, const QString &name)
{
    // A missing name gives null; qobject_cast of null is null, so every branch below fails and the
    // line reads "(none)" rather than crashing.
    QObject *component = Named(window, name);
    QString text;
    // The branches are tried in order and the first kind that fits decides what text is recorded:
    // a menu's title, an action's text, a label with its box, a button's text, a group's title, or
    // a list's items.
    if (auto *menu = qobject_cast<QMenu *>(component))
        text = menu->title();
    else if (auto *action = qobject_cast<QAction *>(component))
        text = action->text();
    else if (auto *label = qobject_cast<QLabel *>(component)) {
        // The geometry is recorded so that a caption which changes a label's size shows up, e.g.
        // "Label31: Eine laengere Beschriftung @18,62 142x12" where the design text is shorter.
        const QRect box = label->geometry();
        text = QStringLiteral("%1 @%2,%3 %4x%5")
                   .arg(label->text())
                   .arg(box.x())
                   .arg(box.y())
                   .arg(box.width())
                   .arg(box.height());
    } else if (auto *button = qobject_cast<QAbstractButton *>(component))
        text = button->text();
    else if (auto *group = qobject_cast<QGroupBox *>(component))
        text = group->title();
    else if (auto *combo = qobject_cast<QComboBox *>(component)) {
        // Items are joined with '|' and followed by the selected index, e.g. "cmbTrigEdge:
        // &Hoch|R&&unter|Beide& #2", so a relocalised list that loses its selection differs from
        // the design line.
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) items.append(combo->itemText(i));
        text = items.join(QLatin1Char('|')) + QStringLiteral(" #%1").arg(combo->currentIndex());
    } else
        text = QStringLiteral("(none)");
    // The name prefix lets a changed line name its component once Changed has dropped the lines
    // around it.
    return name + QStringLiteral(": ") + text;
}

// Templated on the array size so that each std::array of names can be passed without copying it
// into another container.
template <size_t N>
void AddShown(QStringList &out, QWidget &window, const std::array<QString, N> &names)
{
    // Lines are appended in array order; Changed compares by position, so this order must be the
    // same in both runs.
    for (const QString &name : names) out.append(Shown(window, name));
}

// Builds the main window's lines in a fixed order: title, menus, tab captions, then the label
// tabs, the marker tab, the info tab, the control panel and three single components.
QStringList MainWindowCaptions(TForm1 &form)
{
    QStringList out{QStringLiteral("title: ") + form.windowTitle()};
    AddShown(out, form, MenuNames);
    for (const QString &name : TabNames) {
        // A tab's caption belongs to the page control, not to the page widget, so the page is
        // looked up and its index is used to read the tab text.
        auto *page = qobject_cast<QWidget *>(Named(form, name));
        out.append(name + QStringLiteral(": ") + form.PageControl1->tabText(form.PageControl1->indexOf(page)));
    }
    AddShown(out, form, MeasTabNames);
    AddShown(out, form, MarkerTabNames);
    AddShown(out, form, InfoTabNames);
    AddShown(out, form, CtrlPanelNames);
    for (const char *name : {"cmbAttachedSensor", "lblAttachedSensor", "cmbSpeed"}) out.append(Shown(form, name));
    return out;
}

QStringList SpectrumCaptions(TfrmFFTViewer &view)
{
    // Records only the title and the component named by the second entry of FFTFormNames.
    return {QStringLiteral("title: ") + view.windowTitle(), Shown(view, FFTFormNames[1])};
}

QStringList PreviewCaptions(TfrmPrtPreview &preview)
{
    QStringList out;
    // The preview is recorded through its named components only; its window title is not included.
    AddShown(out, preview, PrtPreviewNames);
    return out;
}

// One list per window, filled in the same order in each run so that the lists can be compared line
// by line.
struct WindowsShown {
    QStringList main, spectrum, xy, preview;
};

// The windows as a start with this language (line 1 of "param.qzr") and language file (none when
// null) shows them.
WindowsShown StartAndRecord(const QString &language, const char *languageFile)
{
    // An empty language is used for the design run, and no language file is written for it.
    const ProgramFolder folder = FolderFor(language);
    // With a null text no file is added, which is how the "missing" row gets a language that names
    // a file that is not there.
    if (languageFile)
        folder.addLanguage(language, QString::fromUtf8(languageFile));
    MainWindowFixture fixture;
    TForm1 &form = fixture.setUp({.show = false, .hiddenWindows = true, .programDir = folder.dir});
    // Non-default selections are made before localising again, so the recorded "#2" and "#1" show
    // whether localisation keeps what the user chose.
    form.cmbTrigEdge->setCurrentIndex(2);
    form.cmbCursor->setCurrentIndex(1);
    form.LocalizeMainForm(); // again, over selections the user made
    // The spectrum, X-Y and preview windows are read through their globals here, while the fixture
    // is still set up; tearDown follows only after every list has been taken.
    WindowsShown shown{MainWindowCaptions(form),
                       SpectrumCaptions(*frmFFTViewer),
                       {QStringLiteral("title: ") + frmXY->windowTitle()},
                       PreviewCaptions(*frmPrtPreview)};
    fixture.tearDown();
    return shown;
}

// The lines of `shown` that are not in `design` at the same place.
QStringList Changed(const QStringList &shown, const QStringList &design)
{
    // Compares by position: a shown line at an index past the end of the design list always counts
    // as changed, and design lines past the end of shown are never reported.
    QStringList changed;
    for (qsizetype i = 0; i < shown.size(); ++i)
        if (i >= design.size() || shown[i] != design[i])
            changed.append(shown[i]);
    return changed;
}

// Every section full, with accelerator marks, doubled and trailing "&" and longer texts.
constexpr const char *kFullFile = R"([MSG]
CAPT0005=X && Y
CAPT0007=Analyse &Titel
[MAIN_MENU]
MNUF0001=&Datei
MNUF0002=Oe&&ffnen
MNUF0003=Drucken&
MNUF0004=F4
MNUF0005=F5
MNUF0006=F6
MNUF0007=C&SV
MNUW0001=W1
MNUW0002=W2
MNUW0003=W3
MNUW0004=W4
MNUA0001=A1
MNUA0002=A2
MNUA0003=A3
MNUA0004=A4
MNUA0005=A5
MNUC0001=C1
MNUC0002=C2
MNUC0003=C3
MNUC0004=C4
MNUC0005=not read
MNUL0001=&Sprache
[MAIN_SENSOR]
1=S&1
2=S&&2
3=S3
4=S4
5=S5
6=S6
7=S7
[MAIN_PCTAB]
PCTB0001=&Messung
PCTB0002=Mar&&ken
PCTB0007=Info&
[MAIN_MEAS_TAB]
1=&Max
2=M&&in
3=Ende&
4=Eine laengere Beschriftung
5=m5
6=m6
7=m7
8=m8
9=m9
10=m10
11=m11
12=&&
[MAIN_MAKER_TAB]
1=&L1
2=L&&2
3=dX&
4=Frequenz mit langem Text
5=L3
6=L4
7=dY
CMBCH=K&1,K&&2
[MAIN_INFO_TAB]
1=&i1
2=i&&2
3=i3&
4=i4
5=i5
6=i6
7=i7
8=i8
9=i9
10=i10
11=i11
12=Status &&
[MAIN_CTRL_PNL]
1=&Tempo
2=Check&1
3=Su&&che
4=Anzeige&
5=&Kanal
6=p6
7=p7
8=p8
9=p9
10=p10
11=&Los
CMBTRIGCH=K&1,K2
CMBTRIGEDGE=&Hoch,R&&unter,Beide&
CMBTRIGMODE=A,E
[FFT_FORM]
CAPT0001=Spek&trum && mehr
CAPT0002=&Fenster
[PRTPREVIEW_FORM]
1=&Drucker
2=D&&rucken
3=S&chliessen
4=Zurueck&
5=Weiter
6=Kom&&mentar &x
)";

// Empty values that keep the design caption, sections with a wrong number of keys or items, a gap
// in a menu family, key and section names in another case.
constexpr const char *kGapsFile = R"([msg]
capt0007=
[MAIN_MENU]
MNUF0001=
MNUF0002=Oeffnen
MNUF0004=after the gap
mnuw0001=w1
[main_sensor]
1=
2=S2
3=S3
4=S4
5=S5
6=S6
7=S7
8=S8
[MAIN_PCTAB]
pctb0002=
PCTB0007=Info
[MAIN_MEAS_TAB]
1=m1
2=m2
3=m3
4=m4
5=m5
6=m6
7=m7
8=m8
9=m9
10=m10
11=m11
[MAIN_MAKER_TAB]
CMBCH=C1,C2,C3
1=
2=L2
[MAIN_INFO_TAB]
1=i1
2=i2
3=i3
4=i4
5=i5
6=i6
7=i7
8=i8
9=i9
10=i10
11=i11
12=i12
13=i13
[MAIN_CTRL_PNL]
1=
2=
3=Suche
CMBTRIGEDGE=H,R
CMBTRIGCH=K1,K2
[fft_form]
capt0001=
CAPT0002=W&&F
[PRTPREVIEW_FORM]
1=Drucker
2=DRUCKEN
3=
4=ZURUECK
5=WEITER
6=Kommentar
)";

} // namespace

class WindowCaptionsTest : public QObject {
    Q_OBJECT

private slots:
    void everyCaptionOfEveryWindow_data();
    void everyCaptionOfEveryWindow();
    void windowsMadeLaterTakeTheTextsOfTheRun();
};

// An empty expected list means that window reads exactly as the design run recorded it.
void WindowCaptionsTest::everyCaptionOfEveryWindow_data()
{
    QTest::addColumn<QString>("file"); // "missing": "param.qzr" names a file that is not there
    QTest::addColumn<QStringList>("main");
    QTest::addColumn<QStringList>("spectrum");
    QTest::addColumn<QStringList>("xy");
    QTest::addColumn<QStringList>("preview");

    // With no language file, no caption may differ from the design texts.
    QTest::newRow("missing file") << QStringLiteral("missing") << QStringList() << QStringList() << QStringList()
                                  << QStringList();
    QTest::newRow("every section full")
        << QStringLiteral("full")
        << QStringList{
            "title: Analyse &Titel",
            "menuDataFile: &Datei",
            "menuFileOpen: Oe&&ffnen",
            "mnuPrint: Drucken&",
            "mnuExit: F4",
            "mnuPrtNormal: F5",
            "mnuPrtInverse: F6",
            "mnuCSV: C&SV",
            "menuWavDisp: W1",
            "mnuDispCh1: W2",
            "mnuDispCh2: W3",
            "mnuDispBoth: W4",
            "menuAutoMeasure: A1",
            "mnuAMNone: A2",
            "mnuAMCH1: A3",
            "mnuAMCH2: A4",
            "mnuAMBoth: A5",
            "menuWavCalc: C1",
            "mnuWCNone: C2",
            "mnuFFT1: C3",
            "mnuXY1: C4",
            "mnuLang: &Sprache",
            "TabMeasurement: &Messung",
            "TabMarkers: Mar&&ken",
            "TabInfo: Info&",
            "Label28: Max @18,9 22x12",
            "Label29: M&in @18,26 27x12",
            "Label22: Ende& @18,44 36x12",
            "Label31: Eine laengere Beschriftung @18,62 142x12",
            "Label32: m5 @18,98 17x12",
            "Label30: m6 @18,116 17x12",
            "Label21: m7 @209,9 17x12",
            "Label23: m8 @209,26 17x12",
            "Label24: m9 @209,44 17x12",
            "Label25: m10 @209,62 24x12",
            "Label26: m11 @209,98 24x12",
            "Label27: & @209,116 10x12",
            "lblL1: L1 @18,44 13x12",
            "lblL2: L&2 @18,62 21x12",
            "lblDX: dX& @18,81 23x12",
            "lblFreq: Frequenz mit langem Text @18,101 139x12",
            "lblL3: L3 @236,44 13x12",
            "lblL4: L4 @236,62 13x12",
            "lblDY: dY @236,81 14x12",
            "cmbCursor: K&1|K&&2 #1",
            "Label19: i1 @16,9 11x13",
            "Label20: i&2 @16,27 20x13",
            "Label10: i3& @234,9 21x13",
            "Label2: i4 @234,27 11x13",
            "Label33: i5 @16,45 11x13",
            "Label15: i6 @16,63 11x13",
            "Label13: i7 @16,81 11x13",
            "Label14: i8 @16,99 11x13",
            "Label16: i9 @234,63 11x13",
            "Label17: i10 @234,81 19x13",
            "Label18: i11 @234,99 19x13",
            "label35: Status & @234,45 48x13",
            "Label1: Tempo @4,6 40x13",
            "CheckBox1: Check&1",
            "chkTrigSerch: Su&&che",
            "chkTrigDisp: Anzeige&",
            "Label3: Kanal @8,8 32x13",
            "Label7: p6 @158,8 15x13",
            "Label8: p7 @8,36 15x13",
            "Label9: p8 @158,36 15x13",
            "Label12: p9 @158,64 15x13",
            "Label11: p10 @8,13 23x13",
            "Button2: &Los",
            "cmbTrig: K&1|K2 #0",
            "cmbTrigEdge: &Hoch|R&&unter|Beide& #2",
            "cmbTrigMode: A|E #0",
            "cmbAttachedSensor: S&1|S&&2|S3|S4|S5|S6|S7 #0",
            "lblAttachedSensor: S&1 @808,3 200x13",
        }
        << QStringList{
            "title: Spek&trum && mehr",
            "Label1: Fenster @28,9 42x11",
        }
        << QStringList{
            "title: X && Y",
        }
        << QStringList{
            "GroupBox1: &Drucker",
            "btnPrint: D&&rucken",
            "btnCancel: S&chliessen",
            "btnBack: Zurueck&",
            "btnNext: Weiter",
            "lblComment: Kom&&mentar &x @49,632 104x13",
        };
    // A component missing from these lists kept its design text, e.g. the empty MNUF0001 value
    // leaves menuDataFile out.
    QTest::newRow("gaps and wrong counts")
        << QStringLiteral("gaps")
        << QStringList{
            "title: VELTRASCAN - Waveform Analyzer",
            "menuFileOpen: Oeffnen",
            "mnuPrint: w1",
            "lblL1: C1,C2,C3 @18,44 49x12",
            "lblDX: L2 @18,81 13x12",
            "chkTrigSerch: Suche",
            "chkTrigDisp: H,R",
            "Label3: K1,K2 @8,8 34x13",
            "cmbTrig: K1|K2 #0",
            "cmbAttachedSensor: |S2|S3|S4|S5|S6|S7 #0",
            "lblAttachedSensor:  @808,3 200x13",
        }
        << QStringList{
            "Label1: W&F @28,9 27x11",
        }
        << QStringList()
        << QStringList{
            "GroupBox1: Drucker",
            "btnPrint: DRUCKEN",
        };
}

void WindowCaptionsTest::everyCaptionOfEveryWindow()
{
    QFETCH(QString, file);
    QFETCH(QStringList, main);
    QFETCH(QStringList, spectrum);
    QFETCH(QStringList, xy);
    QFETCH(QStringList, preview);
    // The design run comes first and in its own fixture, so its lists give the baseline that
    // Changed subtracts.
    const WindowsShown design = StartAndRecord(QString(), nullptr);
    // Any name other than "full" or "gaps" gives a null text and so no language file at all.
    const char *text = file == "full" ? kFullFile : (file == "gaps" ? kGapsFile : nullptr);
    const WindowsShown shown = StartAndRecord(QStringLiteral("Test"), text);
    const std::tuple<const char *, QStringList, QStringList> windows[] = {
        {"main window", Changed(shown.main, design.main), main},
        {"spectrum window", Changed(shown.spectrum, design.spectrum), spectrum},
        {"X-Y window", Changed(shown.xy, design.xy), xy},
        {"print preview", Changed(shown.preview, design.preview), preview}};
    // Every window that differs is shown before the first difference fails the case.
    for (const auto &[window, changed, expected] : windows) {
        // Windows that match are skipped so the warning output holds only the differences.
        if (changed == expected)
            continue;
        // Each line is quoted and its inner quotes escaped, so the printed block can be pasted
        // back into the data table as string literals.
        QStringList quoted;
        for (const QString &line : changed)
            quoted.append(QLatin1Char('"') + QString(line).replace(QLatin1Char('"'), QStringLiteral("\\\"")) +
                          QLatin1Char('"'));
        qWarning().noquote() << window << "shows:\n" << quoted.join(QStringLiteral(",\n"));
    }
    // The window's name is the failure message, so the first mismatching window is named.
    for (const auto &[window, changed, expected] : windows) QVERIFY2(changed == expected, window);
}

void WindowCaptionsTest::windowsMadeLaterTakeTheTextsOfTheRun()
{
    // The language file is read once at start-up: a change on disk afterwards is not seen.
    const ProgramFolder folder = FolderFor(QStringLiteral("Test"));
    // Builds a language file with a spectrum caption and six preview entries; only the first
    // preview entry is checked below.
    const auto file = [](const char *fft, const char *preview) {
        return QStringLiteral("[FFT_FORM]\nCAPT0001=%1\n[PRTPREVIEW_FORM]\n1=%2\n2=b\n3=c\n4=d\n5=e\n6=f\n")
            .arg(QLatin1String(fft), QLatin1String(preview));
    };
    // The first contents are written before the fixture starts, so they are the ones the start-up
    // can read.
    folder.addLanguage(QStringLiteral("Test"), file("Spektrum", "Drucker"));
    MainWindowFixture fixture;
    TForm1 &form = fixture.setUp({.show = false, .programDir = folder.dir});
    // Overwritten after start-up; the windows made below must still show the first texts.
    folder.addLanguage(QStringLiteral("Test"), file("changed", "changed"));

    // Both windows are created only now, after the file on disk has changed, so they can only have
    // the texts read during start-up.
    frmFFTViewer = new TfrmFFTViewer;
    frmPrtPreview = new TfrmPrtPreview(&form);
    QCOMPARE(frmFFTViewer->windowTitle(), QStringLiteral("Spektrum"));
    QCOMPARE(frmPrtPreview->GroupBox1->title(), QStringLiteral("Drucker"));
    fixture.tearDown();
}

// QTEST_MAIN supplies main(), and the .moc include is needed because the class with Q_OBJECT is
// declared in this .cpp file.
QTEST_MAIN(WindowCaptionsTest)
#include "WindowCaptionsTest.moc"
