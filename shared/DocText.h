#pragma once
// The text of an attached document, for the pages of customer cards and office records.
#include <QByteArray>
#include <QString>
#include <optional>

namespace shared {

// The text of a document, paragraphs ended by CR LF: .txt read directly (UTF-8 when it
// is valid UTF-8, else GBK), .docx from its word/document.xml, .doc through antiword or
// catdoc when one of them is installed. "" when the file cannot be read.
QString readDocumentText(const QString& path);

// The same, but nullopt when the file cannot be read (missing, damaged such as a .docx cut
// short or failing its checksum, or a .doc no converter reads), so that the caller can say
// so instead of showing it as empty.
std::optional<QString> tryReadDocumentText(const QString& path);

// What a window says of a document that cannot be read, named by its file.
QString unreadableDocumentText(const QString& path);

// One member of a zip file (at most 256 MB, the member at most 64 MB); empty when missing,
// damaged or unreadable.
QByteArray readZipEntry(const QString& zipPath, const QString& name);

// The same for an archive held in memory.
QByteArray readZipMember(const QByteArray& zip, const QString& name);

}  // namespace shared
