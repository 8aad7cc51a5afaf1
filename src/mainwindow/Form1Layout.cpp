// Every component of the main window at its fixed place, with its colours, captions, items and fonts.
#include "mainwindow/Form1.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/FormUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

#include "common/Colours.h"
#include "common/Utils.h"
#include "mainwindow/MeasReadouts.h"
#include "mainwindow/core/TimeAxis.h"
#include "platform/widgets/DigitsOnlyKeys.h"
#include "platform/widgets/ImageBox.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/Pictures.h"
#include "platform/widgets/TrackBar.h"

namespace {

// Colours of the window ($00BBGGRR).
constexpr quint32 kNavy = 0x800000;
// Background of the cursor panel, its tab pages and its sub-panels, so that they read as one grey
// area below the graph.
constexpr quint32 kPanelGrey = 0x1E1E1E;
constexpr quint32 kComboText = 0xF0F0F0;
constexpr quint32 kFixedRed = 0x0000F0;

// Labels that keep their right edge fixed reach this far to the left (a long text grows leftwards,
// over whatever stands there, and is never cut off before).
constexpr int kRightLabelWidth = 200;
// Height given to right-aligned labels; left-anchored labels take their height from adjustSize
// instead.
constexpr int kLabelHeight = 13;

// Creates a borderless frame at a fixed place and size inside parent and paints its background
// with the given colour. Every panel in the window is made this way, so none of them has a visible
// frame.
QFrame *makePanel(QWidget *parent, const char *name, int x, int y, int w, int h, quint32 colour)
{
    auto *panel = named(new QFrame(parent), name);
    panel->setGeometry(x, y, w, h);
    panel->setFrameShape(QFrame::NoFrame);
    setBackground(panel, colour);
    return panel;
}

// A label that grows to its text from its left edge.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, int x, int y, quint32 colour)
{
    auto *label = named(new QLabel(text, parent), name);
    // Plain text, so a reading that contains '<' or '&' is shown as it is and never taken as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    setTextColour(label, colour);
    label->move(x, y);
    // The size is worked out once, from the text given here; later texts keep this size unless the
    // caller sets a width, as CreateSettingLine does.
    label->adjustSize();
    return label;
}

// A label whose text ends at x (its right edge stays put when the text changes).
QLabel *makeRightLabel(QWidget *parent, const char *name, const QString &text, int rightX, int y, quint32 colour)
{
    auto *label = named(new QLabel(text, parent), name);
    label->setTextFormat(Qt::PlainText);
    setTextColour(label, colour);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The box spans up to kRightLabelWidth pixels left of rightX and never starts left of the
    // parent's edge. For example, rightX 795 gives left 595 and width 200, while rightX 146 gives
    // left 0 and width 146.
    const int left = std::max(0, rightX - kRightLabelWidth);
    label->setGeometry(left, y, rightX - left, kLabelHeight);
    return label;
}

// Places an ImageBox; its picture is set later, mostly by ApplyPictures.
ImageBox *makeImage(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    auto *image = named(new ImageBox(parent), name);
    image->setGeometry(x, y, w, h);
    return image;
}

// Every combo is 20 pixels high and starts on its first item. Handlers connected to activated do
// not run for this setting, because it is made by code.
QComboBox *makeCombo(QWidget *parent, const char *name, int x, int y, int w, const QStringList &items)
{
    auto *combo = named(new QComboBox(parent), name);
    combo->addItems(items);
    combo->setCurrentIndex(0);
    combo->setGeometry(x, y, w, 20);
    return combo;
}

} // namespace

// Builds the whole window. The order matters: ClientArea must exist before anything is placed on
// it. ApplyPictures needs the images, buttons and StatBarPanel0 made by the Create calls above it.
// ConnectHandlers needs the menu actions, Timer1 and every control. The final size is set last,
// because it depends on the menu bar's height.
void TForm1::CreateComponents()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("VELTRASCAN Data Analyzer"));
    // Single fixed border, system menu and minimize button only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(UiFont());
    setTextColour(this, kNavy);
    // Fixed screen position of the window at start.
    move(137, 150);

    ClientArea = named(new QWidget(this), "ClientArea");
    // The client area has a fixed size, and every child below is placed at absolute pixel
    // positions inside it, with no layouts.
    ClientArea->setFixedSize(kClientWidth, kClientHeight);
    setBackground(ClientArea, kBlackBgr);
    setCentralWidget(ClientArea);

    ImageGraph = makeImage(ClientArea, "ImageGraph", 34, 35, 1024, 257);
    // The graph's picture is exactly the box's 1024 x 257 pixels. A new QImage holds uninitialised
    // pixels, so it is filled black before anything is drawn on it.
    ImageGraph->setPicture(QImage(1024, 257, QImage::Format_RGB32));
    ImageGraph->picture().fill(Qt::black);
    // The X markers sit at y 292, directly under the graph (35 + 257). The Y and trigger markers
    // sit at x 1064, just right of the graph's right edge at 1058 (34 + 1024).
    Image2 = makeImage(ClientArea, "Image2", 540, 292, 13, 25);
    imgX1 = makeImage(ClientArea, "imgX1", 473, 292, 13, 25);
    imgX2 = makeImage(ClientArea, "imgX2", 217, 292, 13, 25);
    imgY1 = makeImage(ClientArea, "imgY1", 1064, 51, 25, 13);
    imgY2 = makeImage(ClientArea, "imgY2", 1064, 204, 25, 13);
    imgTrig = makeImage(ClientArea, "imgTrig", 1064, 113, 25, 13);
    // The trigger marker starts hidden.
    imgTrig->hide();
    // These markers respond to drag handlers bound in ConnectHandlers, so they show a
    // pointing-hand cursor.
    for (ImageBox *marker : {imgX1, imgX2, imgY1, imgY2, imgTrig}) marker->setCursor(Qt::PointingHandCursor);
    imgCh1 = makeImage(ClientArea, "imgCh1", 44, 72, 25, 13);
    imgCh2 = makeImage(ClientArea, "imgCh2", 44, 104, 25, 13);
    imgCh1->hide();
    imgCh2->hide();
    // ImgRun and ImgStop are never shown here. ImgRun's picture is also the source of btnRunStop's
    // icon in ApplyPictures.
    ImgRun = makeImage(ClientArea, "ImgRun", 8, 424, 168, 42);
    ImgStop = makeImage(ClientArea, "ImgStop", 8, 463, 168, 42);
    ImgRun->hide();
    ImgStop->hide();

    CreateSettingLine();
    CreateTimePanel();
    CreateCursorPanel();
    CreateStatusBar();

    CreateOpenDialog();
    // The timer is created without an interval and is not started here; its timeout is bound in
    // ConnectHandlers.
    Timer1 = named(new QTimer(this), "Timer1");

    ApplyPictures();
    CreateMenu();
    ConnectHandlers();

    // Fixed outer size: the client area under the menu bar.
    setFixedSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
}

void TForm1::CreateSettingLine()
{
    // The settings header runs along the top, from y 10 to 29, above the graph, which starts at y
    // 35.
    pnlSetting = makePanel(ClientArea, "pnlSetting", 1, 10, 1100, 19, kBlackBgr);
    const int y = 3;
    lblCh1 = makeLabel(pnlSetting, "lblCh1", QStringLiteral("CH1:"), 8, y, kCh1Bgr);
    lblCh1Div = makeLabel(pnlSetting, "lblCh1Div", QStringLiteral("--V/div"), 40, y, kCh1Bgr);
    lblCh1Att = makeLabel(pnlSetting, "lblCh1Att", QStringLiteral("--"), 120, y, kCh1Bgr);
    lblCh1Cpl = makeLabel(pnlSetting, "lblCh1Cpl", QStringLiteral("--"), 160, y, kCh1Bgr);
    lblCh2 = makeLabel(pnlSetting, "lblCh2", QStringLiteral("CH2:"), 218, y, kCh2Bgr);
    lblCh2Div = makeLabel(pnlSetting, "lblCh2Div", QStringLiteral("--V/div"), 250, y, kCh2Bgr);
    lblCh2Att = makeLabel(pnlSetting, "lblCh2Att", QStringLiteral("--"), 330, y, kCh2Bgr);
    lblCh2Cpl = makeLabel(pnlSetting, "lblCh2Cpl", QStringLiteral("--"), 370, y, kCh2Bgr);
    Label6 = makeLabel(pnlSetting, "Label6", QStringLiteral("TIME:"), 428, y, kLimeBgr);
    lblTimeDiv = makeLabel(pnlSetting, "lblTimeDiv", QStringLiteral("--S/div"), 466, y, kLimeBgr);
    lblSample = makeLabel(pnlSetting, "lblSample", QStringLiteral("--S"), 556, y, kLimeBgr);
    lblTrig = makeLabel(pnlSetting, "lblTrig", QStringLiteral("TRIG:"), 646, y, kWhiteBgr);
    // The trigger value's text ends at x 795, so a longer value grows leftwards towards the TRIG
    // caption.
    lblTrigVal = makeRightLabel(pnlSetting, "lblTrigVal", QStringLiteral("--V"), 795, y, kWhiteBgr);
    // Starts as "Probe", which is also cmbAttachedSensor's first item.
    lblAttachedSensor = makeRightLabel(pnlSetting, "lblAttachedSensor", QStringLiteral("Probe"), 1008, y, kWhiteBgr);
    // Div and sample labels are 80 pixels wide and attenuation and coupling labels 40, so each box
    // ends where the next one begins. For example, lblCh1Div runs 40–120, lblCh1Att 120–160 and
    // lblCh1Cpl 160–200. Together with the right alignment below, this lets readings of different
    // lengths line up.
    for (QLabel *label : {lblCh1Div, lblCh1Att, lblCh1Cpl, lblCh2Div, lblCh2Att, lblCh2Cpl, lblTimeDiv, lblSample})
        label->setFixedWidth(label == lblCh1Att || label == lblCh1Cpl || label == lblCh2Att || label == lblCh2Cpl ? 40
                                                                                                                  : 80);
    // The header's texts end at the right of their boxes.
    for (QLabel *label : {lblCh1Div, lblCh1Att, lblCh1Cpl, lblCh2Div, lblCh2Att, lblCh2Cpl, lblTimeDiv, lblSample})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TForm1::CreateTimePanel()
{
    // The time panel starts at y 323, just below the marker row, which ends at 292 + 25 = 317.
    Panel6 = makePanel(ClientArea, "Panel6", 20, 323, 1078, 42, kBlackBgr);
    TrackBar1 = named(new TrackBar(Panel6), "TrackBar1");
    TrackBar1->setGeometry(0, 0, 1058, 22);
    // The track bar starts disabled.
    TrackBar1->setEnabled(false);
    TrackBar1->setCursor(Qt::PointingHandCursor);
    imgTimeRuler = makeImage(Panel6, "imgTimeRuler", 8, 15, 1041, 14);
    for (int i = 0; i < timeaxis::kLabelCount; ++i) {
        // Object names count from 1: entry 0 is "lblTime1".
        const QByteArray name = "lblTime" + QByteArray::number(i + 1);
        const int left = timeaxis::kLabelLefts[static_cast<std::size_t>(i)];
        // Each time label starts at a fixed x from timeaxis::kLabelLefts, below the ruler picture.
        lblTime[i] = makeLabel(Panel6, name.constData(), QStringLiteral("--"), left, 29, kWhiteBgr);
    }
    // Copies the first nine entries of lblTime into named members. These entries are only set by
    // the loop when kLabelCount is at least 9.
    lblTime1 = lblTime[0];
    lblTime2 = lblTime[1];
    lblTime3 = lblTime[2];
    lblTime4 = lblTime[3];
    lblTime5 = lblTime[4];
    lblTime6 = lblTime[5];
    lblTime7 = lblTime[6];
    lblTime8 = lblTime[7];
    lblTime9 = lblTime[8];
}

void TForm1::CreateCursorPanel()
{
    // The cursor panel spans y 371 to 566, where the status bar begins.
    pnlCursor = makePanel(ClientArea, "pnlCursor", 0, 371, 1102, 195, kPanelGrey);
    PageControl1 = named(new PageControl(pnlCursor), "PageControl1");
    PageControl1->setGeometry(32, 13, 502, 166);
    PageControl1->setFont(SansFont(11));
    TabMeasurement = named(new QWidget, "TabMeasurement");
    TabMarkers = named(new QWidget, "TabMarkers");
    TabInfo = named(new QWidget, "TabInfo");
    TabSheet1 = named(new QWidget, "TabSheet1");
    // Tab order is Measurement, Markers, Info, #debug; these are the tab indices that
    // PageControl1DrawTab receives.
    PageControl1->addTab(TabMeasurement, QStringLiteral("Measurement"));
    PageControl1->addTab(TabMarkers, QStringLiteral("Markers"));
    PageControl1->addTab(TabInfo, QStringLiteral("Info"));
    PageControl1->addTab(TabSheet1, QStringLiteral("#debug"));
    // Each page first gets the default font and the grey background. The two Tahoma overrides
    // below must come after this loop, or it would reset them.
    for (QWidget *page : {TabMeasurement, TabMarkers, TabInfo, TabSheet1}) {
        page->setFont(UiFont());
        setBackground(page, kPanelGrey);
    }
    // The measurements and the cursor readouts are in Tahoma.
    TabMeasurement->setFont(SansFont(12));
    TabMarkers->setFont(SansFont(12));
    CreateMeasurementTab();
    CreateMarkersTab();
    CreateInfoTab();
    CreateDebugTab();
    // The window opens on the Info tab.
    PageControl1->setCurrentWidget(TabInfo);

    // The playback panel and the wave-kind group are placed in pnlCursor beside the page control,
    // not on a tab.
    CreatePlaybackPanel();
    CreateWaveKindGroup();
}

// Places the seven measurement rows of CH1 and CH2. Each row index is cast to TMeasKind, so the
// order of captions must match the order of the kinds. MeasReadout supplies the object names and
// the member pointers through which the new labels are stored.
void TForm1::CreateMeasurementTab()
{
    const int rows[kMeasKindCount] = {9, 26, 44, 62, 80, 98, 116};
    const QString captions[kMeasKindCount] = {QStringLiteral("MAX"),   QStringLiteral("MIN"), QStringLiteral("P-P"),
                                              QStringLiteral("MEAN"),  QStringLiteral("AVG"), QStringLiteral("FPEAK"),
                                              QStringLiteral("FFTMAX")};
    const int captionLeft[2] = {18, 209};
    // Value texts end at x 146 for CH1 and 336 for CH2. With the 200-pixel span, CH1's box runs
    // from 0 to 146 and CH2's from 136 to 336.
    const int valueRight[2] = {146, 336};
    const quint32 colour[2] = {kCh1Bgr, kCh2Bgr};
    // Row by row, CH1's labels before CH2's.
    for (int row = 0; row < kMeasKindCount; ++row) {
        for (int channel = 0; channel < 2; ++channel) {
            const TMeasReadout &r = MeasReadout(channel, static_cast<TMeasKind>(row));
            this->*r.Caption = makeLabel(TabMeasurement, r.CaptionName, captions[row], captionLeft[channel], rows[row],
                                         colour[channel]);
            this->*r.Value =
                makeRightLabel(TabMeasurement, r.ValueName, QString(), valueRight[channel], rows[row], colour[channel]);
            (this->*r.Value)->hide();
        }
    }
}

void TForm1::CreateMarkersTab()
{
    // The cursor combo chooses between the two channels.
    cmbCursor = makeCombo(TabMarkers, "cmbCursor", 18, 7, 64, {QStringLiteral("CH1"), QStringLiteral("CH2")});
    lblL1 = makeLabel(TabMarkers, "lblL1", QStringLiteral("Cursor X1"), 18, 44, kWhiteBgr);
    lblL2 = makeLabel(TabMarkers, "lblL2", QStringLiteral("Cursor X2"), 18, 62, kWhiteBgr);
    lblDX = makeLabel(TabMarkers, "lblDX", QStringLiteral("\u22BFX"), 18, 81, kWhiteBgr);
    lblFreq = makeLabel(TabMarkers, "lblFreq", QStringLiteral("Freq"), 18, 101, kWhiteBgr);
    // X readouts end at x 216, and the Y readouts further down end at x 434, so digits of
    // different widths stay right-aligned.
    lblX1 = makeRightLabel(TabMarkers, "lblX1", QStringLiteral("--"), 216, 44, kWhiteBgr);
    lblX2 = makeRightLabel(TabMarkers, "lblX2", QStringLiteral("--"), 216, 62, kWhiteBgr);
    lblDX1 = makeRightLabel(TabMarkers, "lblDX1", QStringLiteral("--"), 216, 81, kWhiteBgr);
    lblFreqVal = makeRightLabel(TabMarkers, "lblFreqVal", QStringLiteral("--"), 216, 101, kWhiteBgr);
    lblL3 = makeLabel(TabMarkers, "lblL3", QStringLiteral("Cursor Y1"), 236, 44, kWhiteBgr);
    lblL4 = makeLabel(TabMarkers, "lblL4", QStringLiteral("Cursor Y2"), 236, 62, kWhiteBgr);
    lblDY = makeLabel(TabMarkers, "lblDY", QStringLiteral("\u22BFY"), 236, 81, kWhiteBgr);
    lblY1 = makeRightLabel(TabMarkers, "lblY1", QStringLiteral("--"), 434, 44, kWhiteBgr);
    lblY2 = makeRightLabel(TabMarkers, "lblY2", QStringLiteral("--"), 434, 62, kWhiteBgr);
    lblDY1 = makeRightLabel(TabMarkers, "lblDY1", QStringLiteral("--"), 434, 81, kWhiteBgr);
}

void TForm1::CreateInfoTab()
{
    // One caption label and one value label per row. The fields are addresses of TForm1 members,
    // and the loop writes the new labels through them.
    struct Row {
        const char *caption;
        QLabel **captionField;
        const char *text;
        const char *value;
        QLabel **valueField;
    };
    // Rows are 18 pixels apart.
    const int rows[6] = {9, 27, 45, 63, 81, 99};
    // The value labels are laid out from x 207 and 471 with the text "--" (8 pixels in the tab's
    // 12-pixel font) and keep that right edge.
    constexpr int kInfoLeftValueRight = 207 + 8;
    constexpr int kInfoRightValueRight = 471 + 8;
    const Row left[6] = {
        {"Label19", &Label19, "CH1 Position", "lblHdrCh1Pos", &lblHdrCh1Pos},
        {"Label20", &Label20, "CH2 Position", "lblHdrCh2Pos", &lblHdrCh2Pos},
        {"Label33", &Label33, "Trigger Setting", "lblHdrTrigSetting", &lblHdrTrigSetting},
        {"Label15", &Label15, "Start trigger CH", "lblHdrStartCh", &lblHdrStartCh},
        {"Label13", &Label13, "Start trigger Edge", "lblHdrStartEdge", &lblHdrStartEdge},
        {"Label14", &Label14, "Start trigger Level", "lblHdrStartLevel", &lblHdrStartLevel},
    };
    const Row right[6] = {
        {"Label10", &Label10, "Measurement time", "lblHdrMesTime", &lblHdrMesTime},
        {"Label2", &Label2, "Sampling", "lblHdrSampleTime", &lblHdrSampleTime},
        {"Label35", &Label35, "Measurement Status", "lblHdrMeasStat", &lblHdrMeasStat},
        {"Label16", &Label16, "End trigger CH", "lblHdrEndCh", &lblHdrEndCh},
        {"Label17", &Label17, "End trigger Edge", "lblHdrEndEdge", &lblHdrEndEdge},
        {"Label18", &Label18, "End trigger Level", "lblHdrEndLevel", &lblHdrEndLevel},
    };
    // Left captions start at x 16 and right captions at 234. The value labels keep the fixed right
    // edges computed above.
    for (int i = 0; i < 6; ++i) {
        *left[i].captionField =
            makeLabel(TabInfo, left[i].caption, QString::fromLatin1(left[i].text), 16, rows[i], kWhiteBgr);
        *left[i].valueField =
            makeRightLabel(TabInfo, left[i].value, QStringLiteral("--"), kInfoLeftValueRight, rows[i], kWhiteBgr);
        *right[i].captionField =
            makeLabel(TabInfo, right[i].caption, QString::fromLatin1(right[i].text), 234, rows[i], kWhiteBgr);
        *right[i].valueField =
            makeRightLabel(TabInfo, right[i].value, QStringLiteral("--"), kInfoRightValueRight, rows[i], kWhiteBgr);
    }
}

// Controls of the #debug page: two check boxes and a panel with the trigger indicator and a RESET
// button bound to Button2Click.
void TForm1::CreateDebugTab()
{
    chkTrigDisp = named(new QCheckBox(QStringLiteral("show while searching"), TabSheet1), "chkTrigDisp");
    chkTrigDisp->setGeometry(16, 8, 200, 17);
    setTextColour(chkTrigDisp, kWhiteBgr);
    Panel3 = makePanel(TabSheet1, "Panel3", 16, 32, 220, 40, kPanelGrey);
    Label11 = makeLabel(Panel3, "Label11", QStringLiteral("Triggered"), 8, 13, kWhiteBgr);
    lblTriggered = makeLabel(Panel3, "lblTriggered", QStringLiteral("--"), 80, 13, kWhiteBgr);
    Button2 = named(new QPushButton(QStringLiteral("RESET"), Panel3), "Button2");
    Button2->setGeometry(140, 8, 70, 24);
    CheckBox1 = named(new QCheckBox(QStringLiteral("CheckBox1"), TabSheet1), "CheckBox1");
    CheckBox1->setGeometry(16, 80, 120, 17);
    setTextColour(CheckBox1, kWhiteBgr);
}

void TForm1::CreatePlaybackPanel()
{
    // Panel2 starts at x 540, just right of the page control, which ends at 32 + 502 = 534.
    Panel2 = makePanel(pnlCursor, "Panel2", 540, 33, 449, 145, kPanelGrey);
    btnRunStop = named(new QPushButton(Panel2), "btnRunStop");
    // Square 48-pixel buttons with 42-pixel icons; the icons are set in ApplyPictures.
    btnRunStop->setGeometry(13, 16, 48, 48);
    btnRunStop->setIconSize(QSize(42, 42));
    btnPlayFin = named(new QPushButton(Panel2), "btnPlayFin");
    btnPlayFin->setGeometry(65, 16, 48, 48);
    btnPlayFin->setIconSize(QSize(42, 42));

    pnlSpeedCtrl = makePanel(Panel2, "pnlSpeedCtrl", 12, 70, 105, 60, kPanelGrey);
    Label1 = makeLabel(pnlSpeedCtrl, "Label1", QStringLiteral("Speed"), 4, 6, kWhiteBgr);
    cmbSpeed = makeCombo(pnlSpeedCtrl, "cmbSpeed", 4, 26, 96,
                         {QStringLiteral("\uFF38 1"), QStringLiteral("\uFF38 10"), QStringLiteral("\uFF38 50"),
                          QStringLiteral("\uFF38 100"), QStringLiteral("\uFF38 500"), QStringLiteral("\uFF38 1000")});
    // The speed combo, the trigger search box, the edge combo and the mode combo start disabled;
    // only cmbTrig is enabled in the trigger panel.
    cmbSpeed->setEnabled(false);

    chkTrigSerch = named(new QCheckBox(QStringLiteral("trigger search"), Panel2), "chkTrigSerch");
    chkTrigSerch->setGeometry(134, 13, 150, 17);
    chkTrigSerch->setEnabled(false);
    setTextColour(chkTrigSerch, kWhiteBgr);

    cmbAttachedSensor =
        makeCombo(Panel2, "cmbAttachedSensor", 293, 12, 140,
                  {QStringLiteral("Probe"), QStringLiteral("Accelerometer 4G"), QStringLiteral("Accelerometer 12G"),
                   QStringLiteral("MIC Lo"), QStringLiteral("MIC Hi")});
    {
        // The sensor combo gets a grey background in all three roles and light text for the
        // enabled state, so that it matches the dark panel.
        QPalette pal = cmbAttachedSensor->palette();
        pal.setColor(QPalette::Base, ColorFromBgr(kPanelGrey));
        pal.setColor(QPalette::Button, ColorFromBgr(kPanelGrey));
        pal.setColor(QPalette::Window, ColorFromBgr(kPanelGrey));
        setEnabledTextColour(pal, QPalette::Text, ColorFromBgr(kComboText));
        setEnabledTextColour(pal, QPalette::ButtonText, ColorFromBgr(kComboText));
        setEnabledTextColour(pal, QPalette::WindowText, ColorFromBgr(kComboText));
        cmbAttachedSensor->setPalette(pal);
    }

    Panel4 = makePanel(Panel2, "Panel4", 124, 40, 309, 90, kPanelGrey);
    Label3 = makeLabel(Panel4, "Label3", QStringLiteral("Channel"), 8, 8, kWhiteBgr);
    cmbTrig = makeCombo(Panel4, "cmbTrig", 70, 4, 70, {QStringLiteral("CH1"), QStringLiteral("CH2")});
    Label7 = makeLabel(Panel4, "Label7", QStringLiteral("Edge"), 158, 8, kWhiteBgr);
    cmbTrigEdge = makeCombo(Panel4, "cmbTrigEdge", 214, 4, 86,
                            {QStringLiteral("RISE"), QStringLiteral("FALL"), QStringLiteral("BOTH")});
    cmbTrigEdge->setEnabled(false);
    Label8 = makeLabel(Panel4, "Label8", QStringLiteral("Mode"), 8, 36, kWhiteBgr);
    cmbTrigMode = makeCombo(Panel4, "cmbTrigMode", 70, 32, 70, {QStringLiteral("AUTO"), QStringLiteral("SINGLE")});
    cmbTrigMode->setEnabled(false);
    Label9 = makeLabel(Panel4, "Label9", QStringLiteral("Counter"), 158, 36, kWhiteBgr);
    // The counter starts at kCounterDesignLimit and takes at most 7 characters.
    Edit2 = named(new QLineEdit(QString::number(kCounterDesignLimit), Panel4), "Edit2");
    Edit2->setGeometry(214, 32, 86, 20);
    Edit2->setMaxLength(7);
    // Digits only as typed, right-aligned.
    new DigitsOnlyKeys(Edit2);
    Edit2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label12 = makeLabel(Panel4, "Label12", QStringLiteral("Fixed"), 158, 64, kWhiteBgr);
    // Shown as a red mark when made opaque; transparent (no background) at start.
    {
        QPalette pal = Label12->palette();
        pal.setColor(QPalette::Window, ColorFromBgr(kFixedRed));
        Label12->setPalette(pal);
        // Only autoFillBackground decides whether the red Window colour is painted; turning it on
        // elsewhere shows the red mark.
        Label12->setAutoFillBackground(false);
    }
    // Ends at x 300, the same right edge as Edit2 (214 + 86).
    lblTrigSerched = makeRightLabel(Panel4, "lblTrigSerched", QStringLiteral("--"), 300, 64, kWhiteBgr);
}

void TForm1::CreateWaveKindGroup()
{
    // The group box starts at x 995, right of Panel2, which ends at 540 + 449 = 989.
    grpIFFTWctrl = named(new QGroupBox(pnlCursor), "grpIFFTWctrl");
    grpIFFTWctrl->setGeometry(995, 26, 72, 152);
    setBackground(grpIFFTWctrl, kPanelGrey);
    // The three radio buttons share one parent, so they are exclusive with each other. They have
    // no text; their captions are separate labels to their right.
    rdbRawW = named(new QRadioButton(grpIFFTWctrl), "rdbRawW");
    rdbIFFTW = named(new QRadioButton(grpIFFTWctrl), "rdbIFFTW");
    rdbBothW = named(new QRadioButton(grpIFFTWctrl), "rdbBothW");
    rdbRawW->setGeometry(10, 24, 17, 17);
    rdbIFFTW->setGeometry(10, 68, 17, 17);
    rdbBothW->setGeometry(10, 112, 17, 17);
    // RAW is checked before ConnectHandlers runs, so this does not call rdbRawWClick.
    rdbRawW->setChecked(true);
    Label37 = makeLabel(grpIFFTWctrl, "Label37", QStringLiteral("RAW"), 30, 26, kYellowBgr);
    Label39 = makeLabel(grpIFFTWctrl, "Label39", QStringLiteral("IFFT"), 30, 70, kYellowBgr);
    Label40 = makeLabel(grpIFFTWctrl, "Label40", QStringLiteral("BOTH"), 30, 114, kYellowBgr);
}

void TForm1::CreateStatusBar()
{
    // The status bar has a fixed light background and spans y 566 to 586.
    StatBar = makePanel(ClientArea, "StatBar", 0, 566, 1102, 20, 0xF0F0F0);
    // Panel 0 is an 18-pixel icon slot filled from ImageListStat; panel 1 holds the status text.
    StatBarPanel0 = named(new QLabel(StatBar), "StatBarPanel0");
    StatBarPanel0->setGeometry(1, 2, 18, 16);
    StatBarPanel1 = named(new QLabel(StatBar), "StatBarPanel1");
    StatBarPanel1->setGeometry(21, 2, 1080, 16);
    setTextColour(StatBarPanel1, kBlackBgr);
}

// Loads each marker, glyph and ruler picture by name, then builds the button icons and the status
// icons. The button icons depend on pictures loaded in the first step.
void TForm1::ApplyPictures()
{
    const std::pair<ImageBox *, const char *> pictures[] = {
        {Image2, "marker-centre"}, {imgX1, "marker-x1"},     {imgX2, "marker-x2"},         {imgY1, "marker-y1"},
        {imgY2, "marker-y2"},      {imgTrig, "marker-trig"}, {imgCh1, "marker-ch1"},       {imgCh2, "marker-ch2"},
        {ImgRun, "glyph-run"},     {ImgStop, "glyph-pause"}, {imgTimeRuler, "time-ruler"},
    };
    for (const auto &[image, name] : pictures) image->setPicture(Picture(QString::fromLatin1(name)));

    // Reads ImgRun's picture, which is set by the loop above; moving this line before the loop
    // would give the button an icon from an empty picture.
    btnRunStop->setIcon(QPixmap::fromImage(GlyphOf(ImgRun->picture(), 0)));
    btnPlayFin->setIcon(QPixmap::fromImage(GlyphOf(Picture(QStringLiteral("glyph-stop")), 0)));
    // Two status icons: index 0 is shown at start.
    ImageListStat[0] = QPixmap::fromImage(Picture(QStringLiteral("status-idle")));
    ImageListStat[1] = QPixmap::fromImage(Picture(QStringLiteral("status-active")));
    StatBarPanel0->setPixmap(ImageListStat[0]);
}
