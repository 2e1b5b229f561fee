#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace qlr {

// The looks a state picture can have; each is the base name plus a fixed suffix.
enum class ImageState { Normal, Hilited, Pushed, Dimmed };

// "Name", "Name_Hilited", "Name_Pushed", "Name_Dimmed".
QString stateImageName(const QString& base, ImageState state);

// The named application picture, looked up as <folder>/<name>.svg, then .png, in the search folders
// (":/images" by default). SVG is rendered at the file's own size times the device pixel ratio; the
// image carries that ratio, so it draws at its own size in points. A missing picture gives a null
// image. A ratio of 0 means the application's ratio. Results are cached per name and ratio.
QImage imageNamed(const QString& name, qreal devicePixelRatio = 0);

// True when a picture of that name exists in the search folders.
bool imageExists(const QString& name);

// The state picture of a base name: a missing hilited or pushed picture is null (skipped), a missing
// dimmed picture falls back to the normal one.
QImage stateImageNamed(const QString& base, ImageState state, qreal devicePixelRatio = 0);

// Folders searched, first match wins; changing them empties the cache.
QStringList imageSearchFolders();
void setImageSearchFolders(const QStringList& folders);

} // namespace qlr
