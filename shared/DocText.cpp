#include "shared/DocText.h"

#include "shell/Shell.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <zlib.h>

namespace shared {

namespace {

quint32 le(const QByteArray& b, qsizetype at, int bytes) {
  quint32 v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | quint8(b.at(at + i));
  return v;
}

QByteArray inflateRaw(const QByteArray& in, qsizetype outSize) {
  // Members are bounded: a document body beyond 64 MB is not shown.
  if (outSize < 0 || outSize > (64 << 20)) return {};
  QByteArray out(outSize, '\0');
  z_stream z{};
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return {};
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = uInt(in.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  const int rc = inflate(&z, Z_FINISH);
  inflateEnd(&z);
  return rc == Z_STREAM_END && qsizetype(z.total_out) == outSize ? out : QByteArray();
}

QString decodeText(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString s = utf8.decode(bytes);
  if (utf8.hasError()) s = QStringDecoder("GB18030").decode(bytes);
  if (s.startsWith(QChar(0xFEFF))) s.remove(0, 1);
  return s;
}

// Paragraphs ended by CR LF, whatever the file used.
QString crlf(QString s) {
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  return s.replace(u'\n', QStringLiteral("\r\n"));
}

QString docxText(const QString& path) {
  const QByteArray xml = readZipEntry(path, QStringLiteral("word/document.xml"));
  if (xml.isEmpty()) return {};
  QXmlStreamReader r(xml);
  QString text;
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement()) {
      const auto n = r.qualifiedName();
      if (n == u"w:t") text += r.readElementText();
      else if (n == u"w:tab") text += u'\t';
      else if (n == u"w:br" || n == u"w:cr") text += QStringLiteral("\r\n");
    } else if (r.isEndElement() && r.qualifiedName() == u"w:p") {
      text += QStringLiteral("\r\n");
    }
  }
  return r.hasError() ? QString() : text;
}

QString docText(const QString& path) {
  // The converters take the file as an argument of their own; no shell is involved. The
  // path goes absolute so that a file named "-x.doc" is never read as an option.
  const QString file = QFileInfo(path).absoluteFilePath();
  const std::pair<QString, QStringList> tools[] = {
      {QStringLiteral("antiword"), {QStringLiteral("-m"), QStringLiteral("UTF-8.txt"), file}},
      {QStringLiteral("catdoc"), {QStringLiteral("-d"), QStringLiteral("utf-8"), file}},
  };
  for (const auto& [name, args] : tools) {
    const QString program = shell::findProgram({name});
    if (program.isEmpty()) continue;
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(15000)) {
      p.kill();
      p.waitForFinished();
      continue;
    }
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return crlf(decodeText(p.readAllStandardOutput()));
  }
  return {};
}

}  // namespace

QByteArray readZipEntry(const QString& zipPath, const QString& name) {
  QFile f(zipPath);
  if (!f.open(QIODevice::ReadOnly) || f.size() > (256 << 20)) return {};
  const QByteArray z = f.readAll();
  // The end of the central directory: its signature within the last 64 KB + 22 bytes.
  qsizetype eocd = -1;
  for (qsizetype i = z.size() - 22; i >= 0 && i >= z.size() - 22 - 65535; --i)
    if (le(z, i, 4) == 0x06054b50) {
      eocd = i;
      break;
    }
  if (eocd < 0) return {};
  const int entries = int(le(z, eocd + 10, 2));
  qsizetype at = le(z, eocd + 16, 4);
  const QByteArray wanted = name.toUtf8();
  for (int e = 0; e < entries; ++e) {
    if (at + 46 > z.size() || le(z, at, 4) != 0x02014b50) return {};
    const int method = int(le(z, at + 10, 2));
    const quint32 csize = le(z, at + 20, 4), usize = le(z, at + 24, 4);
    const int nlen = int(le(z, at + 28, 2)), xlen = int(le(z, at + 30, 2)), clen = int(le(z, at + 32, 2));
    const quint32 local = le(z, at + 42, 4);
    if (at + 46 + nlen > z.size()) return {};
    if (z.mid(at + 46, nlen) == wanted) {
      if (local + 30 > quint64(z.size()) || le(z, local, 4) != 0x04034b50) return {};
      const qsizetype data = local + 30 + le(z, local + 26, 2) + le(z, local + 28, 2);
      if (data + qsizetype(csize) > z.size()) return {};
      const QByteArray body = z.mid(data, csize);
      if (method == 0) return body;
      if (method == 8) return inflateRaw(body, usize);
      return {};
    }
    at += 46 + nlen + xlen + clen;
  }
  return {};
}

QString readDocumentText(const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile()) return {};
  const QString ext = info.suffix().toLower();
  if (ext == u"docx") return docxText(path);
  if (ext == u"doc") return docText(path);
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = f.readAll();
  // A file of another program (a picture, a spreadsheet) has no text to show.
  if (ext != u"txt" && bytes.contains('\0')) return {};
  return crlf(decodeText(bytes));
}

}  // namespace shared
