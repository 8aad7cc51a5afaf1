/*
 * Helpers over one print command's captures: a minimum screen check, a picture's paper size in
 * tenths of a millimetre, and the page count and page-to-capture mapping, both driven by the same
 * Valid flags.
 */
#include "output/core/CaptureRecord.h"

#include "common/Utils.h"

bool IsScreenLargeEnoughFor(int width, int height)
{
    return width >= kCaptureMinScreenWidth && height >= kCaptureMinScreenHeight;
}

void SetCapturePaperSize(TCapture &capture)
{
    capture.WidthMM10 = HorzPixelsToTenthMM(capture.Bitmap.width());
    capture.HeightMM10 = VertPixelsToTenthMM(capture.Bitmap.height());
}

int CapturePageCount(const TCaptures &captures)
{
    // The main window always counts; e.g. spectrum invalid and X-Y valid gives 2 pages, with page
    // 2 showing the X-Y capture.
    return 1 + (captures[kCaptureSpectrum].Valid ? 1 : 0) + (captures[kCaptureXY].Valid ? 1 : 0);
}

int CaptureOfPage(const TCaptures &captures, int page)
{
    switch (page) {
    case 1:
        return kCaptureMain;
    case 2:
        if (captures[kCaptureSpectrum].Valid)
            return kCaptureSpectrum;
        return captures[kCaptureXY].Valid ? kCaptureXY : -1;
    case 3:
        return captures[kCaptureXY].Valid ? kCaptureXY : -1;
    default:
        return -1;
    }
}

double CaptureAspect(const TCapture &capture)
{
    if (capture.WidthMM10 == 0)
        return 0.0;
    return static_cast<double>(capture.HeightMM10) / static_cast<double>(capture.WidthMM10);
}
