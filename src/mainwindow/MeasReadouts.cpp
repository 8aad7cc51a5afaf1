/*
 * Holds the Measurement tab's readout table and looks readouts up by channel and kind. Each row
 * names its caption and value labels twice: as object-name strings and as pointers to TForm1
 * members. A label can therefore be found by name, or reached on a given window through the member
 * pointer.
 */
#include "mainwindow/MeasReadouts.h"
#include "mainwindow/Form1.h"

#include <algorithm>
#include <string>

#include "platform/Checked.h"

// The rows must stay in this order, CH1's seven kinds then CH2's, as the header promises.
// NeedsSpectrum is set only on the FPeak and FftMax rows.
const std::array<TMeasReadout, kMeasReadoutCount> kMeasReadouts = {{
    {0, TMeasKind::Max, "Label28", &TForm1::Label28, "lblCH1Max", &TForm1::lblCH1Max, false},
    {0, TMeasKind::Min, "Label29", &TForm1::Label29, "lblCH1Min", &TForm1::lblCH1Min, false},
    {0, TMeasKind::PeakToPeak, "Label22", &TForm1::Label22, "lblCH1PP", &TForm1::lblCH1PP, false},
    {0, TMeasKind::Mean, "Label31", &TForm1::Label31, "lblCH1Mean", &TForm1::lblCH1Mean, false},
    {0, TMeasKind::Avg, "Label36", &TForm1::Label36, "lblCh1Avg", &TForm1::lblCh1Avg, false},
    {0, TMeasKind::FPeak, "Label32", &TForm1::Label32, "lblCH1Fpeak", &TForm1::lblCH1Fpeak, true},
    {0, TMeasKind::FftMax, "Label30", &TForm1::Label30, "lblCH1FMax", &TForm1::lblCH1FMax, true},
    {1, TMeasKind::Max, "Label21", &TForm1::Label21, "lblCH2Max", &TForm1::lblCH2Max, false},
    {1, TMeasKind::Min, "Label23", &TForm1::Label23, "lblCH2Min", &TForm1::lblCH2Min, false},
    {1, TMeasKind::PeakToPeak, "Label24", &TForm1::Label24, "lblCH2PP", &TForm1::lblCH2PP, false},
    {1, TMeasKind::Mean, "Label25", &TForm1::Label25, "lblCH2Mean", &TForm1::lblCH2Mean, false},
    {1, TMeasKind::Avg, "Label38", &TForm1::Label38, "lblCh2Avg", &TForm1::lblCh2Avg, false},
    {1, TMeasKind::FPeak, "Label26", &TForm1::Label26, "lblCH2Fpeak", &TForm1::lblCH2Fpeak, true},
    {1, TMeasKind::FftMax, "Label27", &TForm1::Label27, "lblCH2FMax", &TForm1::lblCH2FMax, true},
}};

const TMeasReadout &MeasReadout(int channel, TMeasKind kind)
{
    // This is a linear search over the 14 rows, and the first match wins, so a repeated
    // channel-kind pair would hide the later row.
    const auto found = std::find_if(kMeasReadouts.begin(), kMeasReadouts.end(),
                                    [&](const TMeasReadout &r) { return r.Channel == channel && r.Kind == kind; });
    // Every kind appears for channels 0 and 1, so only another channel finds nothing: channel 2,
    // for example, throws RangeError naming channel 2.
    if (found == kMeasReadouts.end())
        throw RangeError("Range check error: no readout of channel " + std::to_string(channel));
    return *found;
}

QLabel *MeasValueLabel(const TForm1 &form, int channel, TMeasKind kind)
{
    // Applies the member pointer to `form`, so the label returned belongs to that window. It
    // throws just as MeasReadout does.
    return form.*MeasReadout(channel, kind).Value;
}
