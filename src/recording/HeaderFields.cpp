// The field parsers of the two header layouts and the order of the header checks.
#include "recording/Header.h"

#include "common/MyTables.h"
#include "common/Utils.h"
#include "platform/Checked.h"

namespace {

// Any kind other than DL, including kFileTypeUnknown, is read with the PT offsets.
bool IsDL(int kind)
{
    return kind == kFileTypeDL;
}

// HexToInt of `width` header bytes at file offset `fileOffset`.
qint32 HexField(const THeaderBytes &headerBytes, int fileOffset, int width)
{
    const int first = fileOffset - kKindBytes;
    // Both the first and the last byte of the field are index-checked before HexToInt reads them.
    CheckIndex(first, headerBytes.size());
    CheckIndex(first + width - 1, headerBytes.size());
    return HexToInt(reinterpret_cast<const char *>(headerBytes.data() + first), width);
}

bool InRange(qint32 value, qint32 high)
{
    // Negative values fail, including the -1 that an invalid field gives.
    return value >= 0 && value <= high;
}

} // namespace

qint32 ParseHeaderSampleIdx(const THeaderBytes &headerBytes, int)
{
    // The index at offsets 2..3 and the count at 4..11 sit at the same place in both kinds.
    return HexField(headerBytes, 2, 2);
}

qint32 ParseHeaderCount(const THeaderBytes &headerBytes, int)
{
    return HexField(headerBytes, 4, 8);
}

qint32 ParseHeaderTimeUnit(const THeaderBytes &headerBytes, int kind)
{
    // PT has no unit digit; returning 0 lets the check in ParseHeaderBytes pass for PT.
    return IsDL(kind) ? HexField(headerBytes, 12, 1) : 0;
}

qint32 ParseHeaderVdiv(const THeaderBytes &headerBytes, int kind, int channel)
{
    // DL has CH1 at offset 13 and CH2 at 14; PT has them at 12 and 13.
    return HexField(headerBytes, (IsDL(kind) ? 13 : 12) + channel, 1);
}

qint32 ParseHeaderPosition(const THeaderBytes &headerBytes, int kind, int channel)
{
    // Three bytes per channel: DL uses 15..17 and 18..20, PT uses 14..16 and 17..19.
    return HexField(headerBytes, (IsDL(kind) ? 15 : 14) + 3 * channel, 3);
}

qint32 ParseHeaderTrigSetting(const THeaderBytes &headerBytes)
{
    return HexField(headerBytes, 21, 1);
}

qint32 ParseHeaderTrigEdge(const THeaderBytes &headerBytes, int which)
{
    // Start trigger edge, channel and level are at 22, 23 and 24..43; the end trigger uses 44, 45
    // and 46..65.
    return HexField(headerBytes, which == 0 ? 22 : 44, 1);
}

qint32 ParseHeaderTrigCh(const THeaderBytes &headerBytes, int which)
{
    return HexField(headerBytes, which == 0 ? 23 : 45, 1);
}

QString ParseHeaderTrigLevel(const THeaderBytes &headerBytes, int which)
{
    return HeaderText(headerBytes, which == 0 ? 24 : 46, 20);
}

qint32 ParseHeaderPTField18(const THeaderBytes &headerBytes)
{
    return HexField(headerBytes, 20, 1);
}

qint32 ParseHeaderPTField19(const THeaderBytes &headerBytes)
{
    return HexField(headerBytes, 21, 1);
}

qint32 ParseHeaderCoupling(const THeaderBytes &headerBytes, int kind, int channel)
{
    // DL coupling is at 66..67 and probe attenuation at 68..69, then the status at 70..71 fills
    // the 70-byte buffer to index 69. The PT fields end at offset 25, inside its 26-byte header.
    return HexField(headerBytes, (IsDL(kind) ? 66 : 22) + channel, 1);
}

qint32 ParseHeaderProbeAtt(const THeaderBytes &headerBytes, int kind, int channel)
{
    return HexField(headerBytes, (IsDL(kind) ? 68 : 24) + channel, 1);
}

qint32 ParseHeaderStatus(const THeaderBytes &headerBytes, QString &status)
{
    const QString text = HeaderText(headerBytes, 70, 2);
    for (const QString &code : MeasStatusCodes) {
        if (text == code) {
            // Status is written only on a match; a failing code leaves the stored status
            // unchanged.
            status = text;
            return 0;
        }
    }
    return -1;
}

void ApplyDLTimeUnit(qint32 code, TDLHeader &dl)
{
    switch (code) {
    case 0:
        dl.TimeUnitText = QStringLiteral(" mSec");
        dl.TimeUnitUs = 1000.0;
        break;
    case 1:
        dl.TimeUnitText = QStringLiteral(" Sec");
        dl.TimeUnitUs = 1000000.0;
        break;
    case 2:
        dl.TimeUnitText = QStringLiteral(" Min");
        dl.TimeUnitUs = 60000000.0;
        break;
    case 3:
        dl.TimeUnitText = QStringLiteral(" Hour");
        // Values are microseconds per unit: code 2 gives 60,000,000 per minute, and code 3 gives
        // 3,600,000,000 per hour.
        dl.TimeUnitUs = 3600000000.0;
        break;
    case 9:
        dl.TimeUnitText = QStringLiteral(" --");
        dl.TimeUnitUs = 1.0;
        break;
    default:
        // An unknown unit shows nothing rather than the unit of an earlier file.
        dl.TimeUnitText.clear();
        dl.TimeUnitUs = 0.0;
        break;
    }
}

bool ParseHeaderBytes(int kind, const THeaderBytes &headerBytes, TDLHeader &dl, TPTHeader &pt,
                      const TProbeAttHook &onProbeAtt)
{
    const bool isDL = IsDL(kind);

    const qint32 index = ParseHeaderSampleIdx(headerBytes, kind);
    // Checks run in this order: index, count, unit, volt/div, position, trigger or PT fields,
    // coupling, probe attenuation, status. The record of the other kind is never written.
    if (!InRange(index, isDL ? 17 : 22))
        return false;
    (isDL ? dl.IntervalIdx : pt.RateIdx) = index;

    const qint32 count = ParseHeaderCount(headerBytes, kind);
    // The count has only the invalid-field check, so any value that HexToInt accepts is stored.
    if (count < 0)
        return false;
    if (isDL)
        dl.MeasTime = count;
    else
        pt.Count = count;

    const qint32 unit = ParseHeaderTimeUnit(headerBytes, kind);
    // A readable digit that is not a known unit (e.g. 5) passes this check, and ApplyDLTimeUnit
    // then clears the unit.
    if (unit < 0)
        return false;
    if (isDL)
        ApplyDLTimeUnit(unit, dl);

    std::array<qint32, 2> &vdiv = isDL ? dl.Vdiv : pt.Vdiv;
    for (int c = 0; c < 2; ++c) {
        const qint32 v = ParseHeaderVdiv(headerBytes, kind, c);
        if (!InRange(v, 7))
            return false;
        vdiv[c] = v;
    }

    std::array<qint32, 2> &pos = isDL ? dl.Pos : pt.Pos;
    for (int c = 0; c < 2; ++c) {
        const qint32 v = ParseHeaderPosition(headerBytes, kind, c);
        if (!InRange(v, 267))
            return false;
        // A file value of 0..267 is stored as -12..255.
        pos[c] = v - 12;
    }

    if (isDL) {
        const qint32 setting = ParseHeaderTrigSetting(headerBytes);
        if (!InRange(setting, 4))
            return false;
        dl.TrigSetting = setting;
        const qint32 startEdge = ParseHeaderTrigEdge(headerBytes, 0);
        if (!InRange(startEdge, 2))
            return false;
        dl.StartTrigEdge = startEdge;
        const qint32 startCh = ParseHeaderTrigCh(headerBytes, 0);
        if (!InRange(startCh, 3))
            return false;
        dl.StartTrigCh = startCh;
        // Trigger levels are stored as text without any check.
        dl.StartTrigLevel = ParseHeaderTrigLevel(headerBytes, 0);
        const qint32 endEdge = ParseHeaderTrigEdge(headerBytes, 1);
        if (!InRange(endEdge, 2))
            return false;
        dl.EndTrigEdge = endEdge;
        const qint32 endCh = ParseHeaderTrigCh(headerBytes, 1);
        if (!InRange(endCh, 3))
            return false;
        dl.EndTrigCh = endCh;
        dl.EndTrigLevel = ParseHeaderTrigLevel(headerBytes, 1);
    } else {
        const qint32 f18 = ParseHeaderPTField18(headerBytes);
        if (!InRange(f18, 3))
            return false;
        pt.Field18 = f18;
        const qint32 f19 = ParseHeaderPTField19(headerBytes);
        if (!InRange(f19, 2))
            return false;
        pt.Field19 = f19;
    }

    std::array<qint32, 2> &coupling = isDL ? dl.Coupling : pt.Coupling;
    for (int c = 0; c < 2; ++c) {
        const qint32 v = ParseHeaderCoupling(headerBytes, kind, c);
        if (!InRange(v, 1))
            return false;
        coupling[c] = v;
    }

    std::array<qint32, 2> &probeAtt = isDL ? dl.ProbeAtt : pt.ProbeAtt;
    for (int c = 0; c < 2; ++c) {
        const qint32 v = ParseHeaderProbeAtt(headerBytes, kind, c);
        if (!InRange(v, 2))
            return false;
        probeAtt[c] = v;
        // The hook runs after each channel is stored, so if CH2 fails, the hook has already run
        // for CH1 even though the parse returns false.
        if (onProbeAtt)
            onProbeAtt(v);
    }

    // Only DL carries a status field.
    if (isDL && ParseHeaderStatus(headerBytes, dl.Status) != 0)
        return false;
    return true;
}
