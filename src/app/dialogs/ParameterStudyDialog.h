#pragma once
// The parameter study: the model's numbers as a tree, one or two of them
// chosen as the varied values with their ranges, the results to follow,
// the run in the background with its progress and "Annuler", then the
// variants as a table, their export and the taking over of one variant.
// The engine draws the diagram in the main window behind the dialog.

#include <QDialog>
#include <atomic>
#include <thread>

#include "app/dialogs/DialogButtons.h"
#include "platform/Ui.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;
class QTreeWidget;

namespace zod9 {

class TParameterStudyDialog : public QDialog {
  Q_OBJECT

 public:
  TParameterStudyDialog(Ui::TParameterStudy& study, const THelpRequest& help,
                        QWidget* parent = nullptr);
  ~TParameterStudyDialog() override;

  // True while the variants are calculated.
  bool Running() const { return worker_.joinable(); }
  // Assigns the tree's selected field to varied value k (0 or 1).
  void ChooseSelected(int k);

  QTreeWidget* Tree_fields = nullptr;
  QLabel* Label_field[2] = {};
  QLineEdit* Edit_from[2] = {};
  QLineEdit* Edit_to[2] = {};
  QLineEdit* Edit_steps[2] = {};
  QPushButton* Button_choose[2] = {};
  QPushButton* Button_none = nullptr;
  QListWidget* List_outputs = nullptr;
  QProgressBar* Bar_progress = nullptr;
  QLabel* Label_message = nullptr;
  QTableWidget* Grid_variants = nullptr;
  QPushButton* Button_run = nullptr;
  QPushButton* Button_cancel = nullptr;
  QPushButton* Button_files = nullptr;
  QPushButton* Button_dxf = nullptr;
  QPushButton* Button_take = nullptr;
  QPushButton* Button_close = nullptr;

 public slots:
  void reject() override;

 private:
  void ShowVariable(int k);
  void Store();
  void Run();
  void Poll();
  void Finished();
  void Export(const std::string& kind);
  void TakeOver();
  void Enable();
  void Message(const std::string& text, bool error);

  Ui::TParameterStudy& study_;
  std::thread worker_;
  std::atomic<bool> cancel_{false};
  std::atomic<bool> done_{false};
  std::atomic<long long> progressDone_{0};
  std::atomic<long long> progressTotal_{0};
  QTimer* timer_ = nullptr;
};

}  // namespace zod9
