#pragma once
// Saving and loading a sheet: the grid's own file (JSON, with or without the layout),
// tab-separated cell texts, and an HTML table.
#include <QJsonObject>
#include <QString>

namespace grid {

class Sheet;

class SheetFile {
 public:
  // `extra` is stored beside the sheet (the widget's own settings). False when the file
  // cannot be written.
  static bool save(const Sheet& sheet, const QString& path, bool dataOnly, const QJsonObject& extra = {});
  // A file with layout replaces the whole sheet; a data-only file replaces the cells and
  // keeps the layout. False (sheet unchanged, the reason in `error`) when the file is
  // missing, not ours, damaged, or asks for more than a sheet may hold: a file is never
  // trusted before every part of it has been checked.
  static bool load(Sheet& sheet, const QString& path, QJsonObject* extra = nullptr, QString* error = nullptr);
  static bool loadBytes(Sheet& sheet, const QByteArray& bytes, QJsonObject* extra = nullptr,
                        QString* error = nullptr);
  // Texts of rows 1.. and columns 1.., TAB between cells, CR LF after each row, UTF-8.
  static bool saveTab(const Sheet& sheet, const QString& path);
  // Replaces the cells' values from such a file, growing the sheet to fit it. False (sheet
  // unchanged) when it cannot be read or would need too large a sheet.
  static bool loadTab(Sheet& sheet, const QString& path, QString* error = nullptr);
  static bool loadTabBytes(Sheet& sheet, const QByteArray& bytes, QString* error = nullptr);

  // The most a file may ask for besides the sheet's own limits: cells (headings included)
  // and bytes.
  static constexpr qint64 kMaxCells = 4000000;
  static constexpr qint64 kMaxBytes = 128 * 1024 * 1024;
  // Shown columns with their headings as an HTML table; append adds it to the file.
  static bool exportHtml(const Sheet& sheet, const QString& path, bool append);
};

}  // namespace grid
