#include "zk_Kh_Ocx/mdlKhPhoto.h"

#include "db/Connection.h"
#include "db/Probes.h"
#include "db/Recordset.h"
#include "ui/MsgBox.h"

#include <QFile>
#include <cstdio>

namespace zk_Kh_Ocx {

PhotoFit fitCardPhoto(int photoShow, const QSize& area, const QSize& picture) {
  PhotoFit f{picture, picture};
  const int H = area.height(), W = area.width(), h = picture.height(), w = picture.width();
  switch (photoShow) {
    case 0:
      f.box = QSize(std::min(W, w), std::min(H, h));
      break;
    case 1:
      if ((h > H || w > W) && H > 0 && W > 0) {
        if (double(w) / W >= double(h) / H) f.picture = QSize(W, int(double(h) * W / w + 0.5));
        else f.picture = QSize(int(double(w) * H / h + 0.5), H);
      }
      f.box = f.picture;
      break;
    case 2:
      f.box = f.picture = area;
      break;
    default:
      break;
  }
  return f;
}

bool writeCardPhoto(db::Connection& conn, qint64 cardKey, const QString& path, const QString& title) {
  if (path.isEmpty()) return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  if (file.size() > kPhotoAskBytes &&
      ui::MsgBox(QStringLiteral("该图片文件容量较大，是否确认保存？"), ui::vbOKCancel + ui::vbQuestion, title) != ui::vbOK)
    return false;
  const QByteArray bytes = file.readAll();
  if (bytes.isEmpty() || bytes.size() != file.size()) return false;
  try {
    db::Transaction tx = conn.begin();
    if (db::getTableCount(conn, QStringLiteral("cards_Photo"), QStringLiteral("fKhID=?"), {cardKey}) <= 0)
      conn.execute(QStringLiteral("INSERT INTO cards_Photo (fKhID,fKhMemo) VALUES (?,'')"), {cardKey});
    conn.execute(QStringLiteral("UPDATE cards_Photo SET fKhPhoto=? WHERE fKhID=?"), {bytes, cardKey});
    tx.commit();
    return true;
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Kh_Ocx: writeCardPhoto: %s\n", e.what());
    return false;
  }
}

QByteArray readCardPhoto(db::Connection& conn, qint64 cardKey) {
  try {
    db::Recordset rs = conn.open(QStringLiteral("SELECT fKhPhoto FROM cards_Photo WHERE fKhID=?"), {cardKey});
    return rs.EOF_() ? QByteArray() : rs.bytes(QStringLiteral("fKhPhoto"));
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Kh_Ocx: readCardPhoto: %s\n", e.what());
    return {};
  }
}

void deleteCardPhoto(db::Connection& conn, qint64 cardKey) {
  conn.execute(QStringLiteral("DELETE FROM cards_Photo WHERE fKhID=?"), {cardKey});
}

}  // namespace zk_Kh_Ocx
