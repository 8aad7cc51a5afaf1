#pragma once
// The spectrum window's pictures, drawn at start-up: the four cursor knobs and the glyph strips of the
// two filter buttons.
#include <QImage>

// A frequency knob (12 x 21): a pointer upwards with its tip on column 6.
QImage FrequencyKnobPicture(int index); // 1 or 2
// A level knob (22 x 13): a pointer to the left with its tip on row 6.
QImage LevelKnobPicture(int index); // 1 or 2
// 200 x 50: four 50 x 50 glyphs (normal, disabled, clicked, down) of the band-pass (bandStop false)
// or band-stop button.
QImage FilterButtonStrip(bool bandStop);
