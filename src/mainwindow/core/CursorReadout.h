#pragma once
// Values behind the cursor readouts: a level row in the attached sensor's units and the times of
// the X cursors from the screen centre.

namespace cursorval {

// Physical value (V or G) of level row `row` of a channel with range index `vdiv`, position `pos`
// and probe-ratio code `probeAtt`: full scale / 256 x (row - (255 - pos)), times the probe ratio
// for the probe. Throws RangeError for an index outside its table.
double LevelRowValue(int sensor, int vdiv, int pos, int probeAtt, int row);

// Time of graph column `column` in microseconds from the centre column 512.
double ColumnTimeUs(int column, double sampleIntervalUs);

// The frequency readout in MHz for a cursor distance in microseconds: 1 / distance whenever the
// distance is above zero, else 0.
double CursorFrequencyMHz(double distanceUs);

} // namespace cursorval
