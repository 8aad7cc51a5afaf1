/*
 * Turns a parsed probe-attenuation value into calls on the sensor list, skipping empty ones; the
 * header and cursor refresh runs only when FileOpened exists and returns true.
 */
#include "recording/Header.h"

void ApplyProbeAttSideEffect(qint32 value, const TSensorListCalls &calls)
{
    auto call = [](const auto &f, auto... args) {
        if (f)
            f(args...);
    };
    if (value == 0) {
        call(calls.SetSensorListEnabled, true);
        return;
    }
    if (value != 1 && value != 2)
        return;
    call(calls.SetSensorIndex, 0);
    call(calls.SelectCurrentSensor);
    call(calls.SetSensorListEnabled, false);
    call(calls.ShowSensorListText);
    if (calls.FileOpened && calls.FileOpened()) {
        call(calls.ShowHeaderInfo);
        call(calls.UpdateCursorReadouts);
    }
    call(calls.FillDbRangeCombos);
}
