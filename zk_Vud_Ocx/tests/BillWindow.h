#pragma once
// The bill window opened as the bill list opens it.
#include "zk_Vud_Ocx/frmDj02.h"

#include <QComboBox>
#include <QString>
#include <memory>

namespace zk_Vud_Ocx::test {

// A bill of the type in the action's mode (1: a new one), on warehouse 总仓.
inline std::unique_ptr<frmDj02> openBill(int type, int action = 1) {
  auto f = std::make_unique<frmDj02>();
  f->Action = uint8_t(action);
  f->invType = int16_t(type);
  f->ensureLoaded();
  f->cboCk->setCurrentIndex(f->cboCk->findText(QStringLiteral("总仓")));
  return f;
}

}  // namespace zk_Vud_Ocx::test
