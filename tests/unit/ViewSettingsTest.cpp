#include "mainwindow/core/ViewSettings.h"

#include <gtest/gtest.h>

// Which channels each Measurement-menu choice measures: the AVG readouts and the measurement labels
// of a channel follow this.
TEST(ViewSettings, MeasuresChannelFollowsTheMenuChoice)
{
    struct Case {
        TAutoMeasure mode;
        bool ch1;
        bool ch2;
    };
    const Case cases[] = {
        {TAutoMeasure::None, false, false},
        {TAutoMeasure::Ch1, true, false},
        {TAutoMeasure::Ch2, false, true},
        {TAutoMeasure::Both, true, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MeasuresChannel(c.mode, 0), c.ch1) << static_cast<int>(c.mode);
        EXPECT_EQ(MeasuresChannel(c.mode, 1), c.ch2) << static_cast<int>(c.mode);
    }
}
