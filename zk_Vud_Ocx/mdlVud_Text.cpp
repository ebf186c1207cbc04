#include "zk_Vud_Ocx/mdlVud_Text.h"

#include "com/Control.h"
#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "res/StringTable.h"
#include "shared/Helpers.h"
#include "shared/frmRs_RptSet.h"
#include "ui/Clipboard.h"
#include "ui/MsgBox.h"
#include "vb/Strings.h"

#include <QLabel>
#include <QLineEdit>

namespace zk_Vud_Ocx {

int getByteLen(const QString& text) { return vb::getByteLen(text); }

QString getLeftByte(const QString& text, int16_t maxBytes) { return vb::getLeftByte(text, maxBytes); }

bool isKeyNumber(const QString& text) {
  bool point = false;
  for (QChar c : text) {
    if (c == u'.') {
      if (point) return false;
      point = true;
    } else if (c < u'0' || c > u'9') {
      return false;
    }
  }
  return true;
}

ui::ByteLimitRules keyLenRules(int16_t maxBytes, bool numeric, int16_t language) {
  ui::ByteLimitRules r;
  r.maxBytes = maxBytes;
  r.numeric = numeric;
  r.pointMoves = numeric;
  r.isNumber = isKeyNumber;
  r.pasteTooLong = [language] { ui::MsgBox(res::getResText(strings(), 44, language), ui::vbInformation); };
  return r;
}

void checkKeyLen(QLineEdit* box, int16_t& keyAscii, int16_t maxBytes, bool numeric, int16_t language) {
  if (!box) return;
  const ui::ByteLimitRules rules = keyLenRules(maxBytes, numeric, language);
  if (keyAscii == '.') {
    QString text = box->text();
    int start = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    const int len = box->hasSelectedText() ? int(box->selectedText().size()) : 0;
    if (ui::takeOldPoint(text, start, len, QStringLiteral("."), rules) >= 0) {
      // The old point goes now; the box then puts the key at the caret.
      ui::setBoxText(box, text);
      if (len > 0) box->setSelection(start, len);
      else box->setCursorPosition(start);
      return;
    }
  }
  int key = keyAscii;
  ui::checkKey(*box, key, rules);
  keyAscii = int16_t(key);
}

void limitKeys(QLineEdit* box, int16_t maxBytes, bool numeric, int16_t language) {
  ui::limitBytes(box, keyLenRules(maxBytes, numeric, language));
}

void setFormFont(QWidget& form, int16_t language) { shared::setFormFont(form, language); }

namespace {

QString captionColumn(int16_t language) {
  return language == 1 ? QStringLiteral("FieldName_1") : QStringLiteral("FieldName_0");
}

}  // namespace

QString getFieldCaption(db::Connection& conn, int16_t language, const QString& table, const QString& column) {
  const db::Dialect& d = conn.dialect();
  const QString caption = captionColumn(language);
  db::Recordset rs = conn.open(QStringLiteral("SELECT ") + caption + QStringLiteral(" FROM RptListDetail WHERE ") +
                                   d.equalsNoCase(QStringLiteral("fTable")) + QStringLiteral(" AND ") +
                                   d.equalsNoCase(QStringLiteral("FieldName")) + d.limit(1),
                               {table, column});
  if (rs.EOF_()) return QStringLiteral("\t");
  return rs[caption].toString();
}

QString gotoBrief(com::Control* brief, const com::LoginContext& login, const QString& table, const QString& code,
                  int16_t request) {
  if (!brief) return {};
  brief->setProp(QStringLiteral("FullName"), login.CompName);
  brief->setProp(QStringLiteral("Language"), int(login.Language));
  brief->setProp(QStringLiteral("Password"), login.Password);
  brief->setProp(QStringLiteral("SqlData"), int(login.SQLData));
  brief->setProp(QStringLiteral("UserID"), login.UserID);
  brief->setProp(QStringLiteral("Default"), login.Default);
  brief->setProp(QStringLiteral("myDataPath"), login.UserPath);
  brief->setProp(QStringLiteral("UserName"), login.UserName);
  switch (request) {
    case 1:
    case 2:
      if (code.isEmpty()) return {};
      brief->setProp(QStringLiteral("myBriefType"), code);
      brief->setProp(QStringLiteral("BriefName"), QString());
      brief->setProp(QStringLiteral("Action"), int(request));
      return brief->getProp(QStringLiteral("BriefCode")).toString();
    case 3:
      brief->setProp(QStringLiteral("myTable"), table);
      brief->setProp(QStringLiteral("Action"), 3);
      return brief->getProp(QStringLiteral("SqlSeekString")).toString();
    case 4:
      brief->setProp(QStringLiteral("myBriefType"), QStringLiteral("1001"));
      brief->setProp(QStringLiteral("BriefCode"), table);
      brief->setProp(QStringLiteral("Action"), 4);
      return {};
    case 5:
      brief->setProp(QStringLiteral("myTable"), table);
      brief->setProp(QStringLiteral("Action"), 5);
      return brief->getProp(QStringLiteral("BriefName")).toString();
    default: return {};
  }
}

namespace {

// The name picked from the code list of a tRsBasic column; "" when it has none.
QString pickBasicFieldItem(const CaptionEnv& env, const QString& column) {
  const db::Dialect& d = env.conn.dialect();
  db::Recordset rs = env.conn.open(QStringLiteral("SELECT FieldBriefType FROM RptListDetail WHERE ") +
                                       d.equalsNoCase(QStringLiteral("fTable")) + QStringLiteral(" AND ") +
                                       d.equalsNoCase(QStringLiteral("FieldName")) + d.limit(1),
                                   {QStringLiteral("tRsBasic"), column});
  if (rs.EOF_()) return {};
  const QString type = rs[QStringLiteral("FieldBriefType")].toString();
  if (type.isEmpty() || !env.brief) return {};
  gotoBrief(env.brief, env.login, {}, type, 2);
  return env.brief->getProp(QStringLiteral("BriefName")).toString();
}

}  // namespace

QString editFieldCaption(QLabel& label, const QString& table, uint8_t mode, const CaptionEnv& env) {
  const QString column = label.property("Tag").toString();
  switch (mode) {
    case 0: return pickBasicFieldItem(env, column);
    case 1: {
      const int16_t language = env.login.Language;
      shared::frmRs_RptSet::Env winEnv;
      winEnv.conn = &env.conn;
      winEnv.language = language;
      winEnv.limitKeys = [language](QLineEdit* box, int16_t maxBytes) { limitKeys(box, maxBytes, false, language); };
      winEnv.pickBriefType = [&env] { return gotoBrief(env.brief, env.login, {}, QStringLiteral("99999999"), 1); };
      shared::frmRs_RptSet window(winEnv);
      window.Field = column;
      window.TabelName = table;
      window.ItemEnable = false;
      ui::showModal(window);
      env.pickedName = window.pickedName;
      if (env.pickedName.isEmpty() || env.pickedName == label.text()) return QStringLiteral("0");
      label.setText(env.pickedName);
      return QStringLiteral("1");
    }
    case 3: return column;
    default: return {};
  }
}

}  // namespace zk_Vud_Ocx
