#pragma once
// The faces the windows are drawn with: IPA PGothic stands in for the designed Japanese UI face,
// and the Tahoma that Debian's fonts-wine ships (same metrics as the designed Tahoma, so designed
// captions fit their labels) for the designed sans-serif face. Sizes are in pixels, as the layouts
// give them.
#include <QFont>

// Makes the program's own font files known to the application (once; later calls do nothing), so
// that a font of the family "Tahoma" is the Tahoma of those files. Needs the application object.
void LoadProgramFonts();

QFont UiFont(int pixelSize = 12);
// Tahoma; loads the program's fonts first.
QFont SansFont(int pixelSize, bool bold = false);
