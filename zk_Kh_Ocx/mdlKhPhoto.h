#pragma once
// Card photos: stored in cards_Photo as the picture file's own bytes, read back as they
// were stored, and fitted to the card window's display area.
#include <QByteArray>
#include <QSize>
#include <QString>

namespace db {
class Connection;
}

namespace zk_Kh_Ocx {

// Files above this many bytes are stored only after the size question.
inline constexpr qint64 kPhotoAskBytes = 500000;

// How a picture of its own size is shown in the area by the display mode: the photo
// box's size and the size the picture is drawn at. 0: own size, the box no larger than
// the area; 1: shrunk keeping its proportions when it does not fit, never enlarged; 2:
// stretched to the area. Other modes leave both at the picture's size.
struct PhotoFit {
  QSize box;
  QSize picture;
};
PhotoFit fitCardPhoto(int photoShow, const QSize& area, const QSize& picture);

// Stores the file as the card's photo (a row is made when missing). Asks "该图片文件容量
// 较大，是否确认保存？" above 500,000 bytes. False when the file cannot be read, is
// empty, the question was cancelled or the database refused (diagnostic on stderr).
bool writeCardPhoto(db::Connection& conn, qint64 cardKey, const QString& path, const QString& title);

// The stored bytes of the card's photo; empty when it has none.
QByteArray readCardPhoto(db::Connection& conn, qint64 cardKey);

// Removes the card's photo row.
void deleteCardPhoto(db::Connection& conn, qint64 cardKey);

}  // namespace zk_Kh_Ocx
