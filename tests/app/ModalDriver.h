#pragma once
// Drives a modal dialog from inside its own event loop: the action runs as
// soon as the dialog is the active modal widget. A dialog the action
// leaves open is rejected after a while, so a failing test cannot hang.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace zod9::test {

template <typename T = QWidget>
T* Find(QWidget* parent, const char* name) {
  return parent->findChild<T*>(QString::fromLatin1(name));
}

inline void WhenModal(std::function<void(QWidget*)> action, int attempts = 200) {
  QTimer::singleShot(10, [action = std::move(action), attempts] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
      if (attempts > 0) WhenModal(action, attempts - 1);
      return;
    }
    action(modal);
    QPointer<QWidget> shown(modal);
    QTimer::singleShot(5000, [shown] {
      if (auto* dialog = qobject_cast<QDialog*>(shown.data()); dialog && dialog->isVisible()) {
        ADD_FAILURE() << "a dialog stayed open: " << dialog->objectName().toStdString();
        dialog->reject();
      }
    });
  });
}

}  // namespace zod9::test
