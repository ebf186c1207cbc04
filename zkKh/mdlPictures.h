#pragma once
// The host's own pictures, drawn at run time: the main picture behind the quick-action
// areas, the rights area's picture, the brand mark and the language buttons.
#include <QPixmap>

namespace zkKh {

// The built-in main picture, 794 x 465 pixels (11910 x 6975 twips), with a telephone,
// a calendar, a calculator, a card box and a task strip where the quick-action areas lie.
QPixmap mainPicture();
// The rights area's own 50 x 50 picture: a key.
QPixmap rightsPicture();
// The small circled R, 8 x 9 pixels.
QPixmap brandMark();
// 16 x 16 language button pictures: 0 简, 1 繁, 2 En.
QPixmap languagePicture(int index);

}  // namespace zkKh
