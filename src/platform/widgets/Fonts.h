#pragma once
// The faces the windows are drawn with: IPA PGothic stands in for the designed Japanese UI face,
// DejaVu Sans for the designed sans-serif face. Sizes are in pixels, as the layouts give them.
#include <QFont>

QFont UiFont(int pixelSize = 12);
QFont SansFont(int pixelSize, bool bold = false);
