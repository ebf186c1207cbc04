// Feeds arbitrary bytes to the attendance library's punch-file reader, its date, time and
// card conversions and the in-memory card match. The input's first two lines are the date
// and time formats, its next byte the card length and the layout's positions, the rest
// the punch file.
#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>

#include "zk_Kq_Ocx/mdlKqImportFormat.h"

using namespace zk_Kq_Ocx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int argc = 1;
  static char name[] = "punch_file_fuzz";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);

  QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  auto takeLine = [&bytes] {
    const qsizetype end = bytes.indexOf('\n');
    const QByteArray line = end < 0 ? bytes : bytes.left(end);
    bytes = end < 0 ? QByteArray() : bytes.mid(end + 1);
    return QString::fromLatin1(line.left(40));
  };
  PunchLayout layout;
  layout.dateFormat = takeLine();
  layout.timeFormat = takeLine();
  const uint8_t knobs = bytes.isEmpty() ? 0 : uint8_t(bytes[0]);
  bytes = bytes.mid(1);
  layout.cardLength = cardLengthOf(knobs & 0x0f);
  layout.useImportMonth = knobs & 0x10;
  layout.importMonth = (knobs & 0x20) ? QDate() : QDate(2003, 5, 20);
  const int shift = (knobs >> 6) - 1;  // -1 to 2: positions before, at and after the usual ones
  layout.items = {{"fDate", 1 + shift, 8 + shift, 1 + shift},
                  {"fTime1", 9, 12 - shift, 2},
                  {"fNum", 13, 14, 3 + shift},
                  {"fCode", 15, 24 + shift, 4}};
  if (knobs & 0x08) layout.items.pop_back();  // a layout without the card item

  const std::vector<PunchLine> lines = cutPunchFile(punchFileText(bytes), layout);
  std::vector<CardHolder> holders;
  QStringList lost;
  for (const PunchLine& p : lines) {
    if (p.card.size() != layout.cardLength) std::abort();
    if (p.fault.isEmpty()) {
      // A punch that may be saved has a real day and a whole time of day.
      if (!punchDate(p.saveDate).isValid() || p.saveDate != p.date) std::abort();
      if (p.saveTime.size() != 8 || punchTime(p.saveTime) != p.saveTime) std::abort();
    } else if (!p.saveDate.isEmpty() || !p.saveTime.isEmpty()) {
      std::abort();
    }
    if (p.lineNo % 3 == 1) holders.push_back({QString::number(p.lineNo), {}, p.shift + p.card, p.time});
    if (p.lineNo % 7 == 2) lost << p.card;
  }
  const CardIndex index(holders, lost);
  for (const PunchLine& p : lines) {
    CardHolder h;
    const CardIndex::Result r = index.match(p.card, knobs & 0x04, int(p.lineNo % 4), &h);
    const QString key = CardIndex::key(p.card);
    if ((r == CardIndex::Result::NoCard) != key.isEmpty()) std::abort();
    if (r == CardIndex::Result::Found && CardIndex::key(h.card) != key) std::abort();
    for (int n = 0; n < 6; ++n) (void)cutTabField(p.shift, n);
  }
  (void)convertPunchDate(QString::fromLatin1(bytes.left(12)), layout.dateFormat, layout.useImportMonth,
                         layout.importMonth);
  (void)convertPunchTime(QString::fromLatin1(bytes.left(8)), layout.timeFormat);
  return 0;
}
