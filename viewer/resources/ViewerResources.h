#pragma once
// The pictures the viewer carries: one per toolbar command, named by the command's id, the
// program's icon and the about box's banner.
#include <QIcon>
#include <QPixmap>

inline constexpr int kProgramIcon = 128;
inline constexpr int kBannerImage = 240;

// The picture of that number; a null pixmap when the viewer has none.
QPixmap ViewerPixmap(int id);
// The toolbar picture of a command; a null icon for a command without one.
QIcon CommandIcon(int id);
