#pragma once
// The text of an attached document, for the pages of customer cards and office records.
#include <QByteArray>
#include <QString>

namespace shared {

// The text of a document, paragraphs ended by CR LF: .txt read directly (UTF-8 when it
// is valid UTF-8, else GBK), .docx from its word/document.xml, .doc through antiword or
// catdoc when one of them is installed. "" when the file cannot be read.
QString readDocumentText(const QString& path);

// One member of a zip file (at most 256 MB, the member at most 64 MB); empty when missing,
// damaged or unreadable.
QByteArray readZipEntry(const QString& zipPath, const QString& name);

// The same for an archive held in memory.
QByteArray readZipMember(const QByteArray& zip, const QString& name);

}  // namespace shared
