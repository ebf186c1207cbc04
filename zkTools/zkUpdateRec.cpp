#include "zkTools/zkUpdateRec.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "vb/Conv.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <functional>
#include <iconv.h>
#include <memory>

#ifdef ZK_HAVE_MDBTOOLS
#include <mdbtools.h>
#endif

namespace zkTools {

namespace {

using RowFn = std::function<void(const db::Params&)>;

// Where the rows come from.
class Source {
 public:
  virtual ~Source() = default;
  // Column names of the table as the source spells them; throws when it has no such table.
  virtual QStringList columns(const QString& table) = 0;
  // Rows matching filter; -1 when the count fails.
  virtual long long count(const QString& table, const QString& filter) = 0;
  virtual void rows(const QString& table, const QStringList& cols, const QString& filter, const RowFn& fn) = 0;
};

QString whereClause(const QString& filter) {
  return filter.isEmpty() ? QString() : QStringLiteral(" WHERE ") + filter;
}

class SqlSource : public Source {
 public:
  explicit SqlSource(std::shared_ptr<db::Connection> c) : conn_(std::move(c)) {}
  ~SqlSource() override {
    if (conn_ && conn_->isOpen()) conn_->close();
  }
  QStringList columns(const QString& table) override {
    db::Recordset rs = conn_->open(QStringLiteral("SELECT * FROM %1 WHERE 1=2").arg(table));
    QStringList out;
    for (int i = 0; i < rs.fieldCount(); ++i) out << rs.field(i).name;
    return out;
  }
  long long count(const QString& table, const QString& filter) override {
    try {
      db::Recordset rs = conn_->open(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table) + whereClause(filter));
      return rs.EOF_() ? -1 : rs[0].toLong();
    } catch (const std::exception&) {
      return -1;
    }
  }
  void rows(const QString& table, const QStringList& cols, const QString& filter, const RowFn& fn) override {
    db::Recordset rs =
        conn_->open(QStringLiteral("SELECT %1 FROM %2").arg(cols.join(u','), table) + whereClause(filter));
    db::Params values(size_t(cols.size()));
    for (; !rs.EOF_(); rs.MoveNext()) {
      for (int i = 0; i < cols.size(); ++i) {
        if (rs.field(i).type == db::ColKind::Blob)
          values[size_t(i)] = rs.bytes(rs.field(i).name);
        else
          values[size_t(i)] = rs[i];
      }
      fn(values);
    }
  }

 private:
  std::shared_ptr<db::Connection> conn_;
};

#ifdef ZK_HAVE_MDBTOOLS

// An older Jet account set, read only.
class MdbSource : public Source {
 public:
  explicit MdbSource(const QString& path) {
    mdb_ = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!mdb_) throw db::Error(QStringLiteral("%1: no Jet database").arg(QFileInfo(path).fileName()));
    if (IS_JET3(mdb_)) {
      // Jet 3 keeps text in the code page of the workstation that wrote it, which the
      // file records; libmdb takes the charset from its environment variable only.
      const QByteArray before = qgetenv("MDB_JET3_CHARSET");
      const bool hadBefore = qEnvironmentVariableIsSet("MDB_JET3_CHARSET");
      mdb_iconv_close(mdb_);
      qputenv("MDB_JET3_CHARSET", jet3Charset(mdb_->f->code_page));
      mdb_iconv_init(mdb_);
      if (hadBefore)
        qputenv("MDB_JET3_CHARSET", before);
      else
        qunsetenv("MDB_JET3_CHARSET");
    }
    mdb_set_date_fmt(mdb_, "%Y-%m-%d %H:%M:%S");
    if (!mdb_read_catalog(mdb_, MDB_TABLE)) {
      mdb_close(mdb_);  // no destructor runs for a constructor that throws
      throw db::Error(QStringLiteral("Jet catalog unreadable"));
    }
  }
  ~MdbSource() override {
    if (mdb_) mdb_close(mdb_);
  }
  QStringList columns(const QString& table) override {
    Table t(*this, table);
    QStringList out;
    for (unsigned i = 0; i < t.def->num_cols; ++i)
      out << QString::fromUtf8(static_cast<MdbColumn*>(g_ptr_array_index(t.def->columns, i))->name);
    return out;
  }
  long long count(const QString& table, const QString& filter) override {
    if (!filter.isEmpty()) return -1;  // a Jet file takes no SQL condition here
    try {
      Table t(*this, table);
      return t.def->num_rows;
    } catch (const std::exception&) {
      return -1;
    }
  }
  void rows(const QString& table, const QStringList& cols, const QString& filter, const RowFn& fn) override {
    if (!filter.isEmpty()) throw db::Error(QStringLiteral("a Jet source takes no condition"));
    Table t(*this, table);
    std::vector<int> index;
    for (const QString& c : cols) {
      int found = -1;
      for (unsigned i = 0; i < t.def->num_cols; ++i)
        if (QString::fromUtf8(static_cast<MdbColumn*>(g_ptr_array_index(t.def->columns, i))->name)
                .compare(c, Qt::CaseInsensitive) == 0)
          found = int(i);
      if (found < 0) throw db::Error(QStringLiteral("Jet column %1 missing").arg(c));
      index.push_back(found);
    }
    const size_t n = t.def->num_cols;
    std::vector<QByteArray> buffers(n, QByteArray(MDB_BIND_SIZE, '\0'));
    std::vector<int> lengths(n, 0);
    for (size_t i = 0; i < n; ++i) mdb_bind_column(t.def, int(i + 1), buffers[i].data(), &lengths[i]);
    mdb_rewind_table(t.def);
    db::Params values(cols.size());
    while (mdb_fetch_row(t.def)) {
      for (size_t k = 0; k < index.size(); ++k) {
        const size_t i = size_t(index[k]);
        auto* col = static_cast<MdbColumn*>(g_ptr_array_index(t.def->columns, i));
        if (lengths[i] == 0 && col->col_type != MDB_BOOL) {
          values[k] = vb::Variant::null();
          continue;
        }
        const QString text = QString::fromUtf8(buffers[i].constData());
        switch (col->col_type) {
          case MDB_BOOL: values[k] = text == u"1" ? -1 : 0; break;  // Jet's true
          case MDB_BYTE:
          case MDB_INT:
          case MDB_LONGINT: values[k] = text.toLongLong(); break;
          case MDB_FLOAT:
          case MDB_DOUBLE:
          case MDB_MONEY:
          case MDB_NUMERIC: values[k] = vb::Val(text); break;
          case MDB_OLE: {
            size_t size = 0;
            void* data = mdb_ole_read_full(mdb_, col, &size);
            values[k] = data ? QByteArray(static_cast<const char*>(data), qsizetype(size)) : QByteArray();
            free(data);
            break;
          }
          default: values[k] = text;
        }
      }
      fn(values);
    }
  }

 private:
  struct Table {
    Table(MdbSource& s, const QString& name) {
      QByteArray n = name.toUtf8();
      def = mdb_read_table_by_name(s.mdb_, n.data(), MDB_TABLE);
      if (!def) throw db::Error(QStringLiteral("Jet table %1 missing").arg(name));
      mdb_read_columns(def);
    }
    ~Table() { mdb_free_tabledef(def); }
    MdbTableDef* def = nullptr;
  };
  MdbHandle* mdb_ = nullptr;
};

#endif

std::unique_ptr<Source> openSource(const QString& path) {
  if (isJetFile(path)) {
#ifdef ZK_HAVE_MDBTOOLS
    return std::make_unique<MdbSource>(QString(path).replace(u'\\', u'/'));
#else
    throw db::Error(QStringLiteral("this build reads no Jet files"));
#endif
  }
  std::shared_ptr<db::Connection> c;
  if (db::openConnection(0, c, path, db::accountSetPassword(), QStringLiteral("admin"), {}) != 1)
    throw db::Error(QStringLiteral("the source account set does not open"));
  return std::make_unique<SqlSource>(std::move(c));
}

struct Closer {
  std::shared_ptr<db::Connection>& c;
  ~Closer() {
    if (c && c->isOpen()) c->close();
  }
};

}  // namespace

bool isJetFile(const QString& path) {
  QFile f(QString(path).replace(u'\\', u'/'));
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = f.read(32);
  return head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB";
}

QByteArray jet3Charset(int codePage) {
  const QByteArray gbk("GBK");
  if (codePage == 0 || codePage == 936) return gbk;
  const QByteArray name = "CP" + QByteArray::number(codePage);
  const iconv_t probe = iconv_open("UTF-8", name.constData());
  if (probe == iconv_t(-1)) return gbk;
  iconv_close(probe);
  return name;
}

bool canReadJet() {
#ifdef ZK_HAVE_MDBTOOLS
  return true;
#else
  return false;
#endif
}

int16_t zkUpdateRec::TableRecLoad(const QString& SourcePath, const QString& DestPath, const QString& myTable,
                                  const QString& myFilter, int16_t forceUpdate, int16_t mySQL, const QString& myUID,
                                  const QString& myPwd, const QString& myDefault) {
  rowsLoaded_ = 0;
  std::shared_ptr<db::Connection> dest;
  Closer closeDest{dest};
  if (db::openConnection(uint8_t(mySQL), dest, DestPath, myPwd, myUID, myDefault) != 1) return kFailed;

  const QString table = myTable.toLower();
  QString sourceTable = table;
  QStringList list;
  std::unique_ptr<Source> source;
  long long rows = 0;
  try {
    db::checkName(table);
    source = openSource(SourcePath);
    QStringList destCols;
    {
      db::Recordset rs = dest->open(QStringLiteral("SELECT * FROM %1 WHERE 1=2").arg(table));
      for (int i = 0; i < rs.fieldCount(); ++i) destCols << rs.field(i).name;
    }
    // Departments were kept as tBm by older account sets.
    if (table == u"trs_bm" && source->count(QStringLiteral("trs_bm"), QStringLiteral("1=2")) == -1 &&
        source->count(QStringLiteral("tBm"), {}) != -1)
      sourceTable = QStringLiteral("tBm");
    const QStringList sourceCols = source->columns(sourceTable);
    for (const QString& d : destCols)
      for (const QString& s : sourceCols)
        if (s.compare(d, Qt::CaseInsensitive) == 0) {
          list << db::checkName(d.toLower());
          break;
        }
    rows = source->count(sourceTable, myFilter);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "TableRecLoad %s: not ready: %s\n", qPrintable(table), e.what());
    return kNotReady;
  }
  const int16_t result = rows > 0 ? kCopied : kNoRows;
  if (result == kNoRows && forceUpdate == 2) return kNoRows;

  try {
    if (list.isEmpty()) throw db::Error(QStringLiteral("the tables share no column"));
    db::Transaction t = dest->begin();
    if (forceUpdate > 0) dest->execute(QStringLiteral("DELETE FROM %1").arg(table) + whereClause(myFilter));
    QStringList marks;
    for (int i = 0; i < list.size(); ++i) marks << QStringLiteral("?");
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, list.join(u','), marks.join(u','));
    long long added = 0;
    source->rows(sourceTable, list, myFilter, [&](const db::Params& values) {
      dest->execute(insert, values);
      ++added;
    });
    if (sourceTable == u"tBm") dest->execute(QStringLiteral("UPDATE trs_bm SET fYnxj = 0"));
    // Numbers the server hands out next follow the rows copied in.
    for (const QString& c : list) dest->dialect().resetAutoNumber(*dest, table, c);
    t.commit();
    rowsLoaded_ = added;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "TableRecLoad %s: rolled back: %s\n", qPrintable(table), e.what());
    return kFailed;
  }
  return result;
}

vb::Variant zkUpdateRec::call(const QString& method, const std::vector<vb::Variant>& a) {
  if (method.trimmed().compare(QLatin1String("TableRecLoad"), Qt::CaseInsensitive) == 0 && a.size() == 9)
    return int(TableRecLoad(vb::CStr(a[0]), vb::CStr(a[1]), vb::CStr(a[2]), vb::CStr(a[3]), int16_t(vb::CInt(a[4])),
                            int16_t(vb::CInt(a[5])), vb::CStr(a[6]), vb::CStr(a[7]), vb::CStr(a[8])));
  return com::Control::call(method, a);
}

void registerControls() {
  com::registry().add(QStringLiteral("zkTool.zkUpdateRec"), [] { return std::make_unique<zkUpdateRec>(); });
}

}  // namespace zkTools
