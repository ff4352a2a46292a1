#include "app/dialogs/ParameterStudyDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "app/QtText.h"

namespace zod9 {

namespace {

constexpr int kFieldRole = Qt::UserRole + 1;

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  return b;
}

}  // namespace

TParameterStudyDialog::TParameterStudyDialog(Ui::TParameterStudy& study, const THelpRequest& help,
                                             QWidget* parent)
    : QDialog(parent), study_(study) {
  setObjectName(QStringLiteral("TParameterStudyDialog"));
  setWindowTitle(ToQt(study.caption));
  auto* layout = new QVBoxLayout(this);

  // The model's numbers and the two varied values side by side.
  auto* top = new QHBoxLayout;
  Tree_fields = new QTreeWidget(this);
  Tree_fields->setObjectName(QStringLiteral("Tree_fields"));
  Tree_fields->setColumnCount(2);
  Tree_fields->setHeaderLabels({TrQt("Valeur du modèle"), TrQt("Actuelle")});
  Tree_fields->setMinimumWidth(250);
  std::map<std::string, QTreeWidgetItem*> groups;
  for (size_t k = 0; k < study_.fields.size(); ++k) {
    const Ui::TStudyFieldItem& f = study_.fields[k];
    QTreeWidgetItem*& group = groups[f.group];
    if (!group) {
      group = new QTreeWidgetItem(Tree_fields, {ToQt(f.group)});
      group->setFlags(Qt::ItemIsEnabled);
    }
    auto* item = new QTreeWidgetItem(group, {ToQt(f.label), ToQt(f.value)});
    item->setData(0, kFieldRole, static_cast<int>(k));
    item->setToolTip(0, ToQt(f.path));
  }
  Tree_fields->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  Tree_fields->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  top->addWidget(Tree_fields, 3);

  auto* variables = new QVBoxLayout;
  for (int k = 0; k < 2; ++k) {
    auto* box =
        new QGroupBox(TrQt(k == 0 ? "Valeur variée 1" : "Valeur variée 2 (facultative)"), this);
    auto* grid = new QGridLayout(box);
    Label_field[k] = new QLabel(box);
    Label_field[k]->setObjectName(QStringLiteral("Label_field%1").arg(k + 1));
    Label_field[k]->setWordWrap(true);
    grid->addWidget(Label_field[k], 0, 0, 1, 4);
    const auto edit = [&](const char* name, const char* label, int column) {
      grid->addWidget(new QLabel(TrQt("study", label), box), 1, column);
      auto* e = new QLineEdit(box);
      e->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(name)).arg(k + 1));
      e->setMaximumWidth(80);
      grid->addWidget(e, 2, column);
      return e;
    };
    Edit_from[k] = edit("Edit_from", "de", 0);
    Edit_to[k] = edit("Edit_to", "à", 1);
    Edit_steps[k] = edit("Edit_steps", "pas", 2);
    Button_choose[k] =
        Button(box, k == 0 ? "Button_choose1" : "Button_choose2", TrQt("Prendre la sélection"));
    grid->addWidget(Button_choose[k], 3, 0, 1, 2);
    connect(Button_choose[k], &QPushButton::clicked, this, [this, k] { ChooseSelected(k); });
    if (k == 1) {
      Button_none = Button(box, "Button_none", TrQt("Aucune"));
      grid->addWidget(Button_none, 3, 2, 1, 2);
      connect(Button_none, &QPushButton::clicked, this, [this] {
        study_.variables[1].field = -1;
        ShowVariable(1);
      });
    }
    variables->addWidget(box);
  }
  variables->addStretch();
  top->addLayout(variables, 2);
  layout->addLayout(top, 3);
  connect(Tree_fields, &QTreeWidget::itemDoubleClicked, this, [this] { ChooseSelected(0); });

  layout->addWidget(
      new QLabel(TrQt("Résultats suivis (les quatre premiers dans le diagramme)"), this));
  List_outputs = new QListWidget(this);
  List_outputs->setObjectName(QStringLiteral("List_outputs"));
  for (const auto& [label, ticked] : study_.outputs) {
    auto* item = new QListWidgetItem(ToQt(label), List_outputs);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  }
  List_outputs->setMaximumHeight(110);
  layout->addWidget(List_outputs, 1);

  auto* progressRow = new QHBoxLayout;
  Bar_progress = new QProgressBar(this);
  Bar_progress->setObjectName(QStringLiteral("Bar_progress"));
  Bar_progress->setRange(0, 1);
  Bar_progress->setValue(0);
  progressRow->addWidget(Bar_progress, 1);
  Button_run = Button(this, "Button_run", TrQt("Calculer"));
  Button_cancel = Button(this, "Button_cancel", TrQt("Annuler"));
  progressRow->addWidget(Button_run);
  progressRow->addWidget(Button_cancel);
  layout->addLayout(progressRow);
  Label_message = new QLabel(this);
  Label_message->setObjectName(QStringLiteral("Label_message"));
  Label_message->setWordWrap(true);
  layout->addWidget(Label_message);

  Grid_variants = new QTableWidget(this);
  Grid_variants->setObjectName(QStringLiteral("Grid_variants"));
  Grid_variants->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid_variants->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid_variants->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid_variants->verticalHeader()->setVisible(false);
  layout->addWidget(Grid_variants, 3);

  auto* box = new QDialogButtonBox(this);
  Button_files = Button(this, "Button_files", TrQt("Fichiers (CSV, classeur)..."));
  Button_dxf = Button(this, "Button_dxf", TrQt("Diagramme DXF..."));
  Button_take = Button(this, "Button_take", TrQt("Reprendre la variante"));
  Button_close = Button(this, "Button_close", TrQt("Fermer"));
  box->addButton(Button_files, QDialogButtonBox::ActionRole);
  box->addButton(Button_dxf, QDialogButtonBox::ActionRole);
  box->addButton(Button_take, QDialogButtonBox::ActionRole);
  box->addButton(Button_close, QDialogButtonBox::RejectRole);
  if (study.helpNumber > 0) {
    AddHelpButton(box, TrQt("&Aide-Texte"), "Button_help", help, study.helpNumber, false);
  }
  layout->addWidget(box);

  connect(Button_run, &QPushButton::clicked, this, [this] { Run(); });
  connect(Button_cancel, &QPushButton::clicked, this, [this] { cancel_ = true; });
  connect(Button_files, &QPushButton::clicked, this, [this] { Export("files"); });
  connect(Button_dxf, &QPushButton::clicked, this, [this] { Export("dxf"); });
  connect(Button_take, &QPushButton::clicked, this, [this] { TakeOver(); });
  connect(Button_close, &QPushButton::clicked, this, [this] { reject(); });
  connect(Grid_variants, &QTableWidget::itemSelectionChanged, this, [this] { Enable(); });
  timer_ = new QTimer(this);
  timer_->setInterval(100);
  connect(timer_, &QTimer::timeout, this, [this] { Poll(); });

  for (int k = 0; k < 2; ++k) ShowVariable(k);
  Enable();
  resize(720, 640);
}

TParameterStudyDialog::~TParameterStudyDialog() {
  cancel_ = true;
  if (worker_.joinable()) worker_.join();
}

void TParameterStudyDialog::reject() {
  // A run goes on until its variants under way are done.
  if (Running()) {
    cancel_ = true;
    worker_.join();
    timer_->stop();
  }
  QDialog::reject();
}

void TParameterStudyDialog::ShowVariable(int k) {
  const Ui::TStudyVariableChoice& v = study_.variables[static_cast<size_t>(k)];
  if (v.field >= 0 && static_cast<size_t>(v.field) < study_.fields.size()) {
    const Ui::TStudyFieldItem& f = study_.fields[static_cast<size_t>(v.field)];
    Label_field[k]->setText(ToQt(f.group + ": " + f.label + " = " + f.value));
    Label_field[k]->setToolTip(ToQt(f.path));
  } else {
    Label_field[k]->setText(TrQt(k == 0 ? "Choisissez une valeur dans l'arbre" : "Aucune"));
    Label_field[k]->setToolTip({});
  }
  Edit_from[k]->setText(ToQt(v.from));
  Edit_to[k]->setText(ToQt(v.to));
  Edit_steps[k]->setText(ToQt(v.steps));
  const bool chosen = v.field >= 0;
  Edit_from[k]->setEnabled(chosen);
  Edit_to[k]->setEnabled(chosen);
  Edit_steps[k]->setEnabled(chosen);
}

void TParameterStudyDialog::ChooseSelected(int k) {
  if (Running()) return;
  const QTreeWidgetItem* item = Tree_fields->currentItem();
  if (!item || !item->data(0, kFieldRole).isValid()) return;
  Store();
  Ui::TStudyVariableChoice& v = study_.variables[static_cast<size_t>(k)];
  v.field = item->data(0, kFieldRole).toInt();
  const Ui::TStudyFieldItem& f = study_.fields[static_cast<size_t>(v.field)];
  v.from = f.from;
  v.to = f.to;
  ShowVariable(k);
}

void TParameterStudyDialog::Store() {
  for (int k = 0; k < 2; ++k) {
    Ui::TStudyVariableChoice& v = study_.variables[static_cast<size_t>(k)];
    v.from = FromQt(Edit_from[k]->text());
    v.to = FromQt(Edit_to[k]->text());
    v.steps = FromQt(Edit_steps[k]->text());
  }
  for (int i = 0; i < List_outputs->count() && i < static_cast<int>(study_.outputs.size()); ++i) {
    study_.outputs[static_cast<size_t>(i)].second =
        List_outputs->item(i)->checkState() == Qt::Checked;
  }
}

void TParameterStudyDialog::Message(const std::string& text, bool error) {
  Label_message->setStyleSheet(error ? QStringLiteral("color: #b00000") : QString());
  Label_message->setText(ToQt(text));
}

void TParameterStudyDialog::Run() {
  if (Running()) return;
  Store();
  const std::string refusal = study_.check ? study_.check(study_) : std::string();
  if (!refusal.empty()) {
    Message(refusal, true);
    return;
  }
  Message(Tr("Calcul des variantes..."), false);
  cancel_ = false;
  done_ = false;
  progressDone_ = 0;
  progressTotal_ = 0;
  Bar_progress->setRange(0, 0);  // busy until the first row
  worker_ = std::thread([this] {
    if (study_.run) {
      study_.run(cancel_, [this](long long done, long long total) {
        progressTotal_ = total;
        progressDone_ = done;
      });
    }
    done_ = true;
  });
  timer_->start();
  Enable();
}

void TParameterStudyDialog::Poll() {
  const long long total = progressTotal_;
  if (total > 0) {
    // The bar counts in thousandths: a long study does not overflow an int.
    Bar_progress->setRange(0, 1000);
    Bar_progress->setValue(static_cast<int>(1000 * progressDone_ / total));
    Bar_progress->setFormat(QStringLiteral("%1 / %2").arg(progressDone_.load()).arg(total));
  }
  if (done_) Finished();
}

void TParameterStudyDialog::Finished() {
  timer_->stop();
  worker_.join();
  if (study_.finished) study_.finished(study_);
  Grid_variants->clear();
  Grid_variants->setColumnCount(static_cast<int>(study_.columns.size()));
  Grid_variants->setHorizontalHeaderLabels(ToQt(study_.columns));
  Grid_variants->setRowCount(static_cast<int>(study_.rows.size()));
  for (size_t r = 0; r < study_.rows.size(); ++r) {
    for (size_t c = 0; c < study_.rows[r].size(); ++c) {
      auto* item = new QTableWidgetItem(ToQt(study_.rows[r][c]));
      if (c + 1 < study_.rows[r].size()) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Grid_variants->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  }
  Grid_variants->resizeColumnsToContents();
  // No variant is chosen until the user picks one.
  Grid_variants->setCurrentItem(nullptr);
  Grid_variants->clearSelection();
  const long long total = progressTotal_;
  Bar_progress->setRange(0, 1000);
  Bar_progress->setValue(total > 0 ? static_cast<int>(1000 * progressDone_ / total) : 0);
  Message(study_.summary, false);
  Enable();
}

void TParameterStudyDialog::Export(const std::string& kind) {
  if (Running() || !study_.exportAs) return;
  const std::string refusal = study_.exportAs(kind);
  if (!refusal.empty()) Message(refusal, true);
}

void TParameterStudyDialog::TakeOver() {
  if (Running() || !study_.takeOver) return;
  const int row = Grid_variants->currentRow();
  if (row < 0) return;
  if (study_.takeOver(row)) accept();
}

void TParameterStudyDialog::Enable() {
  const bool running = Running();
  const bool rows = !study_.rows.empty() && Grid_variants->rowCount() > 0;
  Tree_fields->setEnabled(!running);
  for (int k = 0; k < 2; ++k) {
    Button_choose[k]->setEnabled(!running);
    const bool chosen = study_.variables[static_cast<size_t>(k)].field >= 0;
    Edit_from[k]->setEnabled(!running && chosen);
    Edit_to[k]->setEnabled(!running && chosen);
    Edit_steps[k]->setEnabled(!running && chosen);
  }
  Button_none->setEnabled(!running);
  List_outputs->setEnabled(!running);
  Button_run->setEnabled(!running);
  Button_cancel->setEnabled(running);
  Button_files->setEnabled(!running && rows);
  Button_dxf->setEnabled(!running && rows);
  Button_take->setEnabled(!running && rows && Grid_variants->currentRow() >= 0);
  Button_close->setEnabled(true);
}

}  // namespace zod9
