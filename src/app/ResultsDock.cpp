/*
 * Shows a calculation's results in a dock: a state line above a tree with label, value, position
 * and limit columns. ShowSummary rebuilds the tree, opening a bold group item for each run of
 * consecutive rows with the same group. Level-0 rows hang under their group, and deeper rows under
 * the last level-0 row. Messages follow in a group of their own. SetCalculating greys the tree and
 * shows a progress line until the next summary arrives. Each item carries a key under kKeyRole for
 * ItemOf, and Retranslate re-sets every caption in the current language.
 */
#include "app/ResultsDock.h"

#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "app/QtText.h"

namespace zod9 {

namespace {

constexpr const char* kContext = "results dock";

// Translates within the dock's own context, so the same French text may be translated differently
// elsewhere.
QString T(std::string_view french) {
  return TrQt(kContext, french);
}

const QColor kFailedColour(190, 0, 0);
const QColor kWarnedColour(170, 100, 0);

// Any other severity, an unknown one included, gets the information icon.
QIcon SeverityIcon(const QStyle& style, const std::string& severity) {
  if (severity == "fatal" || severity == "error") {
    return style.standardIcon(QStyle::SP_MessageBoxCritical);
  }
  if (severity == "warning") return style.standardIcon(QStyle::SP_MessageBoxWarning);
  return style.standardIcon(QStyle::SP_MessageBoxInformation);
}

QTreeWidgetItem* GroupItem(QTreeWidget& tree, const std::string& title) {
  auto* item = new QTreeWidgetItem(&tree, {ToQt(title)});
  QFont font = item->font(0);
  font.setBold(true);
  item->setFont(0, font);
  // Spans all columns, so the group title is not cut to the width of the label column.
  item->setFirstColumnSpanned(true);
  item->setExpanded(true);
  return item;
}

void Colour(QTreeWidgetItem& item, const QColor& colour) {
  for (int c = 0; c < TResultsDock::kColumnCount; ++c) item.setForeground(c, colour);
}

}  // namespace

TResultsDock::TResultsDock(QWidget* parent) : QDockWidget(parent) {
  setObjectName("ResultsDock");
  setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  state_ = new QLabel(body);
  state_->setObjectName("ResultsState");
  state_->setWordWrap(true);
  layout->addWidget(state_);
  tree_ = new QTreeWidget(body);
  tree_->setObjectName("ResultsTree");
  tree_->setColumnCount(kColumnCount);
  tree_->setRootIsDecorated(true);
  tree_->setIndentation(12);
  tree_->setUniformRowHeights(true);
  tree_->setSelectionMode(QAbstractItemView::NoSelection);
  tree_->setFocusPolicy(Qt::NoFocus);
  tree_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  QHeaderView* header = tree_->header();
  header->setStretchLastSection(false);
  // The labels take what the numbers leave and are cut short with "...";
  // their tooltip holds them whole.
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  header->setSectionResizeMode(kLabel, QHeaderView::Stretch);
  header->setMinimumSectionSize(24);
  layout->addWidget(tree_);
  setWidget(body);
  Retranslate();
}

void TResultsDock::Retranslate() {
  setWindowTitle(T("Résultats"));
  tree_->setHeaderLabels({T("Grandeur"), T("Valeur"), "x", T("Limite")});
  // The unit of the positions, kept out of the narrow column's title.
  if (!shownUnit_.isEmpty()) tree_->headerItem()->setToolTip(kPosition, "x [" + shownUnit_ + "]");
  ShowState();
}

void TResultsDock::ShowState() {
  QString text;
  if (calculating_) {
    text = T("Calcul en cours...");
  } else if (shown_ && !calculated_) {
    text = T("Le modèle n'a pas pu être calculé :");
  }
  state_->setText(text);
  state_->setVisible(!text.isEmpty());
  // The rows of the previous run stay readable, greyed, until the new one is in.
  tree_->setEnabled(!calculating_);
  // Messages alone need no column titles.
  tree_->setHeaderHidden(shown_ && !calculated_);
}

void TResultsDock::SetCalculating(bool calculating) {
  calculating_ = calculating;
  ShowState();
}

void TResultsDock::ShowSummary(const TResultSummary& summary) {
  // A new summary also ends the calculating state. Retranslate, through ShowState, then enables
  // the tree again.
  tree_->clear();
  shown_ = true;
  calculated_ = summary.calculated;
  calculating_ = false;
  shownUnit_ = ToQt(summary.lengthUnit);
  const QStyle& style = *this->style();
  const QString failedTip = T("Limite non respectée");
  const QString warnedTip = T("Zone surcritique");

  QTreeWidgetItem* group = nullptr;
  QTreeWidgetItem* parent = nullptr;
  bool first = true;
  // The initial value of current is never compared, because first forces a group item for the
  // first row.
  TSummaryGroup current{};
  for (const TSummaryRow& row : summary.rows) {
    if (first || row.group != current) {
      group = GroupItem(*tree_, SummaryGroupTitle(row.group));
      current = row.group;
      first = false;
      parent = group;
    }
    QString value = ToQt(row.value);
    if (!row.unit.empty()) value += " " + ToQt(row.unit);
    // Level-0 rows go under the group. Deeper rows go under the last level-0 row of that group, or
    // under the group itself if none has come yet.
    auto* item = new QTreeWidgetItem(row.level == 0 || parent == nullptr ? group : parent,
                                     {ToQt(row.label), value, ToQt(row.position), ToQt(row.limit)});
    item->setData(kLabel, kKeyRole, ToQt(row.key));
    item->setToolTip(kLabel, ToQt(row.label));
    item->setTextAlignment(kValue, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(kPosition, Qt::AlignRight | Qt::AlignVCenter);
    if (row.level == 0) parent = item;
    if (row.failed || row.warned) {
      const QColor& colour = row.failed ? kFailedColour : kWarnedColour;
      Colour(*item, colour);
      item->setIcon(kValue, style.standardIcon(row.failed ? QStyle::SP_MessageBoxCritical
                                                          : QStyle::SP_MessageBoxWarning));
      item->setToolTip(kValue, row.failed ? failedTip : warnedTip);
      // A failed value shows in its group's title even when the group is folded.
      if (row.failed) group->setForeground(kLabel, kFailedColour);
    }
  }
  if (!summary.messages.empty()) {
    QTreeWidgetItem* messages = GroupItem(*tree_, SummaryMessagesTitle());
    for (const TSummaryMessage& message : summary.messages) {
      auto* item = new QTreeWidgetItem(messages, {ToQt(message.text)});
      item->setFirstColumnSpanned(true);
      item->setIcon(kLabel, SeverityIcon(style, message.severity));
      item->setToolTip(kLabel, ToQt(message.text));
      // Message keys are "message." plus the severity, e.g. "message.warning". Several messages
      // can share a key, and ItemOf then finds the first.
      item->setData(kLabel, kKeyRole, ToQt("message." + message.severity));
      if (message.severity == "fatal" || message.severity == "error") {
        Colour(*item, kFailedColour);
      }
    }
  }
  // Also refreshes the position tooltip with the new unit, and the state line for the new flags.
  Retranslate();
}

QTreeWidgetItem* TResultsDock::ItemOf(const QString& key) const {
  // Walks every item depth-first and answers the first whose key matches, or null.
  for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
    if ((*it)->data(kLabel, kKeyRole).toString() == key) return *it;
  }
  return nullptr;
}

}  // namespace zod9
