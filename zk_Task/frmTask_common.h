#pragma once
// Small helpers the task manager's files share: the tree's node keys and images, the date
// text and the window's warning box.
#include "ui/MsgBox.h"

#include <QDate>
#include <QString>
#include <QTreeWidgetItem>
#include <QWidget>

namespace zk_Task::taskwin {

inline QString iso(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// A node's key (Z<id> for an entry or event, a type letter and a number for a group) and
// its image name, whose last digit is the state.
inline QString keyOf(const QTreeWidgetItem* n) { return n ? n->data(0, Qt::UserRole).toString() : QString(); }
inline QString imageOf(const QTreeWidgetItem* n) { return n ? n->data(0, Qt::UserRole + 1).toString() : QString(); }

inline int typeOfKey(const QString& key) {
  switch (key.isEmpty() ? 'A' : key.at(0).toLatin1()) {
    case 'B': return 1;
    case 'C': return 2;
    case 'E': return 3;
    default: return 0;
  }
}

inline void warn(QWidget* w, const QString& text) { ui::MsgBox(text, ui::vbExclamation, w->windowTitle()); }

}  // namespace zk_Task::taskwin
