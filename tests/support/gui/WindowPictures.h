#pragma once
// Pictures of windows, to tell that another program shows what this one would draw.
#include <QImage>
#include <QString>

#include <cstdint>

namespace testsupport {

// The picture of the error box that ShowMessageBox shows with `caption` and `text` (an error icon and
// an OK button), drawn here; null when it could not be shown.
QImage errorBoxPicture(const QString &caption, const QString &text);

// The picture of another program's window as the screen shows it.
QImage screenPictureOf(std::uint32_t window);

} // namespace testsupport
