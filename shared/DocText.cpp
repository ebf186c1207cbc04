#include "shared/DocText.h"

#include "shell/Shell.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace shared {

namespace {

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

// nullopt for an archive that is damaged or holds no document body.
std::optional<QString> docxText(const QString& path) {
  const QByteArray xml = readZipEntry(path, QStringLiteral("word/document.xml"));
  if (xml.isEmpty()) return std::nullopt;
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
  if (r.hasError()) return std::nullopt;
  return text;
}

std::optional<QString> docText(const QString& path) {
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
  return std::nullopt;
}

}  // namespace

QByteArray readZipEntry(const QString& zipPath, const QString& name) {
  QFile f(zipPath);
  if (!f.open(QIODevice::ReadOnly) || f.size() > (256 << 20)) return {};
  return readZipMember(f.readAll(), name);
}

QString readDocumentText(const QString& path) { return tryReadDocumentText(path).value_or(QString()); }

std::optional<QString> tryReadDocumentText(const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile()) return std::nullopt;
  const QString ext = info.suffix().toLower();
  if (ext == u"docx") return docxText(path);
  if (ext == u"doc") return docText(path);
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = f.readAll();
  // A file of another program (a picture, a spreadsheet) has no text to show.
  if (ext != u"txt" && bytes.contains('\0')) return QString();
  return crlf(decodeText(bytes));
}

QString unreadableDocumentText(const QString& path) {
  return QStringLiteral("文档[%1]无法读取,可能已损坏!").arg(QFileInfo(path).fileName());
}

}  // namespace shared
