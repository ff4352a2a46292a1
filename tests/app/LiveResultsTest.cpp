// The live calculation on its worker thread (a newer request supersedes the
// older ones; only the newest is reported; destruction while a run goes on
// is safe) and the results dock that shows its summary.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "app/LiveCalculation.h"
#include "app/ResultsDock.h"
#include "platform/ScriptedUi.h"
#include "shell/Calculation.h"
#include "shell/DataFiles.h"
#include "shell/Workspace.h"
#include "shell/editor/ResultSummary.h"
#include "support/TextLanguage.h"

namespace zod9 {
namespace {

// Built data folder with a trailing slash, so file names can be appended directly to form paths.
const std::string kBuiltData = std::string(ZOD9_BIN_DATA_DIR) + "/";

// DbfDir is set before the read so that the example's material can be looked up in the built
// catalogues; returns whatever ReadDataFile reports.
bool ReadGearbox(Workspace& ws) {
  ws.settings.DbfDir = kBuiltData;
  return ReadDataFile(ws, kBuiltData + "examples/gearbox_input_shaft.ax9");
}

// Processes events until done() holds or ten seconds have passed.
template <typename Done>
bool ProcessUntil(Done done) {
  // Each pass processes events for at most 10 ms, so the deadline is checked often. The last call
  // to done() makes a timeout return false even if the condition became true on the final pass.
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < 10000) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return done();
}

// The two arguments of one Finished signal, stored so that a test can check which generation was
// reported and the model that run calculated.
struct TReport {
  int generation;
  std::shared_ptr<TCalculation> run;
};

class LiveCalculation : public testing::Test {
 protected:
  // The connection has no context object and its lambda captures this, so it writes into reports
  // for as long as live exists.
  LiveCalculation() {
    EXPECT_TRUE(ReadGearbox(ws));
    QObject::connect(&live, &TLiveCalculation::Finished,
                     [this](int generation, std::shared_ptr<TCalculation> run) {
                       reports.push_back({generation, std::move(run)});
                     });
  }
  // ui is declared before ws because ws is built from it, and members are constructed in
  // declaration order.
  ScriptedUi ui;
  Workspace ws{ui};
  TLiveCalculation live;
  std::vector<TReport> reports;
};

// A fresh TLiveCalculation numbers its requests from 1, so six requests in a row return 1 to 6.
// The first one already counts as pending.
TEST_F(LiveCalculation, RequestsInARowReportTheNewestOnly) {
  // Each request a different diameter of the second section: the report
  // says which model it calculated.
  const Real de0 = ws.model.Section(2).De0;
  int last = 0;
  for (int k = 1; k <= 6; ++k) {
    ws.model.Section(2).De0 = de0 + k;
    last = live.Request(ws);
    EXPECT_EQ(last, k);
    EXPECT_TRUE(live.Pending());
  }
  // Pending only becomes false once the newest request has ended, but an older run may still post
  // its report after that. The fixed wait below catches such a late report.
  ASSERT_TRUE(ProcessUntil([&] { return !live.Pending(); }));
  // Give a stray report of an older request the time to arrive.
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 300) QApplication::processEvents(QEventLoop::AllEvents, 10);
  // Exactly one report must arrive, and it must be for generation 6 with the sixth diameter, de0 +
  // 6. Any report for generations 1 to 5 would make the size larger than one.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].generation, last);
  ASSERT_TRUE(reports[0].run);
  EXPECT_TRUE(reports[0].run->completed);
  EXPECT_EQ(reports[0].run->model.Section(2).De0, de0 + 6);
  // The window's model was copied, not touched.
  EXPECT_FALSE(ws.model.ResultsValid);

  // The next request is reported in its turn.
  ws.model.Section(2).De0 = de0;
  const int next = live.Request(ws);
  ASSERT_TRUE(ProcessUntil([&] { return reports.size() == 2; }));
  EXPECT_EQ(reports[1].generation, next);
  EXPECT_EQ(reports[1].run->model.Section(2).De0, de0);
}

// A negative diameter makes the model fail its check. The run is still reported, with completed
// false and the fatal flag set, and nothing is shown through ui.
TEST_F(LiveCalculation, RefusedModelIsReportedWithItsMessages) {
  ws.model.Section(1).De0 = -40;
  live.Request(ws);
  ASSERT_TRUE(ProcessUntil([&] { return reports.size() == 1; }));
  EXPECT_FALSE(reports[0].run->completed);
  EXPECT_TRUE(reports[0].run->messages.FatalFlag);
  EXPECT_TRUE(ui.shown.empty());
}

// Each of three instances is destroyed with two requests outstanding. receiver is the connection's
// context and outlives every instance, so any report that got through would be counted.
TEST(LiveCalculationLifetime, DestroyedWhileARunGoesOn) {
  ScriptedUi ui;
  Workspace ws(ui);
  ASSERT_TRUE(ReadGearbox(ws));
  int reported = 0;
  QObject receiver;
  for (int k = 0; k < 3; ++k) {
    auto live = std::make_unique<TLiveCalculation>();
    QObject::connect(live.get(), &TLiveCalculation::Finished, &receiver,
                     [&reported](int, std::shared_ptr<TCalculation>) { ++reported; });
    live->Request(ws);
    // The second request is queued behind the first, so destruction has to deal with both a
    // running request and a waiting one.
    live->Request(ws);  // one runs, one waits
    // In the last round the thread sleeps instead of processing events. This gives the worker time
    // to finish and post Finished while delivery is held back until after reset().
    if (k == 2) {
      // The run has ended and posted its report, which is not delivered yet.
      QElapsedTimer timer;
      timer.start();
      while (timer.elapsed() < 500) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    live.reset();
  }
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 300) QApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(reported, 0);
}

class ResultsDockTest : public testing::Test {
 protected:
  ResultsDockTest() {
    EXPECT_TRUE(ReadGearbox(ws));
    // 330 pixels is the narrow width that the column-fit test below relies on.
    dock.resize(330, 600);
    dock.show();
  }
  TResultSummary SummaryOf(const TShaftModel& model) {
    // Runs a full calculation with the workspace's inputs and turns the result into the dock's
    // summary using the workspace settings.
    return SummariseResults(Calculate(model, CalcInputs(ws)), ws.settings);
  }
  std::vector<QString> GroupTitles() const {
    std::vector<QString> titles;
    for (int i = 0; i < dock.Tree()->topLevelItemCount(); ++i) {
      titles.push_back(dock.Tree()->topLevelItem(i)->text(0));
    }
    return titles;
  }
  QLabel* State() const { return dock.findChild<QLabel*>("ResultsState"); }

  ScriptedUi ui;
  Workspace ws{ui};
  TResultsDock dock;
};

// The groups must appear in this fixed order. The messages group is added last, and only when the
// summary has messages.
TEST_F(ResultsDockTest, ShowsTheRowsOfTheSummaryInTheirGroups) {
  EXPECT_EQ(dock.objectName(), "ResultsDock");
  EXPECT_EQ(dock.windowTitle(), QString::fromUtf8("Résultats"));
  const TResultSummary summary = SummaryOf(ws.model);
  dock.ShowSummary(summary);
  std::vector<QString> expected;
  for (TSummaryGroup g :
       {TSummaryGroup::Safety, TSummaryGroup::Deformation, TSummaryGroup::Reactions,
        TSummaryGroup::Bearings, TSummaryGroup::Speeds}) {
    expected.push_back(QString::fromStdString(SummaryGroupTitle(g)));
  }
  if (!summary.messages.empty()) expected.push_back(QString::fromStdString(SummaryMessagesTitle()));
  EXPECT_EQ(GroupTitles(), expected);

  for (const TSummaryRow& row : summary.rows) {
    SCOPED_TRACE(row.key);
    QTreeWidgetItem* item = dock.ItemOf(QString::fromStdString(row.key));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(TResultsDock::kLabel).toStdString(), row.label);
    // Checked with startsWith because the dock's value cell may hold more text after the summary's
    // value.
    EXPECT_TRUE(item->text(TResultsDock::kValue).startsWith(QString::fromStdString(row.value)));
    EXPECT_EQ(item->text(TResultsDock::kPosition).toStdString(), row.position);
    // Details hang under their row.
    EXPECT_EQ(item->parent()->parent() != nullptr, row.level == 1);
    EXPECT_FALSE(row.failed);
  }
  // With a normal summary the state label is hidden and the tree stays enabled.
  EXPECT_FALSE(State()->isVisible());
  EXPECT_TRUE(dock.Tree()->isEnabled());
}

// In a dock of 330 pixels every column is in view and no label is cut,
// in each language.
TEST_F(ResultsDockTest, FitsANarrowDockInEveryLanguage) {
  // French is the default text language. English and German are switched in by a TTextLanguage
  // that lives only for its loop pass, so each pass starts from French.
  for (TLanguage language : {TLanguage::French, TLanguage::English, TLanguage::German}) {
    SCOPED_TRACE(static_cast<int>(language));
    std::unique_ptr<test::TTextLanguage> texts;
    if (language != TLanguage::French) texts = std::make_unique<test::TTextLanguage>(language);
    dock.ShowSummary(SummaryOf(ws.model));
    EXPECT_EQ(dock.windowTitle() == QString::fromUtf8("Résultats"), language == TLanguage::French);
    QApplication::processEvents();
    QTreeWidget& tree = *dock.Tree();
    // The whole header must fit inside the viewport, so no column lies outside the view.
    EXPECT_LE(tree.header()->length(), tree.viewport()->width());
    const QFontMetrics metrics(tree.font());
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
      const QTreeWidgetItem& item = **it;
      // Items that span all columns are skipped, because only the label column's width limits
      // them.
      if (item.isFirstColumnSpanned()) continue;
      // Depth counts indentation steps. Items with a grandparent get two, and all others,
      // top-level items included, get one. For example, at an indentation of 20 a detail row needs
      // 40 pixels plus its text plus the 8-pixel margin.
      const int depth = item.parent() && item.parent()->parent() ? 2 : 1;
      EXPECT_LE(depth * tree.indentation() + metrics.horizontalAdvance(item.text(0)) + 8,
                tree.header()->sectionSize(TResultsDock::kLabel))
          << item.text(0).toStdString();
    }
  }
}

TEST_F(ResultsDockTest, MarksAFailedValueAndItsGroup) {
  for (int i = 1; i <= ws.model.SectionCount; ++i) {
    // Shrinking every diameter to 15 percent is meant to make at least one value fail. The ASSERT
    // below guards that assumption.
    ws.model.Section(i).De0 *= 0.15L;
    ws.model.Section(i).Den *= 0.15L;
  }
  const TResultSummary summary = SummaryOf(ws.model);
  ASSERT_TRUE(summary.AnyFailed());
  dock.ShowSummary(summary);
  int marked = 0;
  for (const TSummaryRow& row : summary.rows) {
    QTreeWidgetItem* item = dock.ItemOf(QString::fromStdString(row.key));
    ASSERT_NE(item, nullptr);
    // Failed values are drawn in the dock's red, 190/0/0. Rows that only warned get an icon but
    // not the red colour.
    const bool red = item->foreground(TResultsDock::kValue).color() == QColor(190, 0, 0);
    EXPECT_EQ(red, row.failed) << row.key;
    EXPECT_EQ(!item->icon(TResultsDock::kValue).isNull(), row.failed || row.warned) << row.key;
    if (row.failed) {
      ++marked;
      // A failed row also colours its group title, the row's parent, in the same red.
      EXPECT_EQ(item->parent()->foreground(0).color(), QColor(190, 0, 0));
    }
  }
  EXPECT_GE(marked, 1);
}

TEST_F(ResultsDockTest, RefusedModelShowsItsMessagesInTheDock) {
  dock.ShowSummary(SummaryOf(ws.model));
  // While calculating, the state label shows the progress text and the tree is disabled.
  dock.SetCalculating(true);
  EXPECT_TRUE(State()->isVisible());
  EXPECT_EQ(State()->text(), QString("Calcul en cours..."));
  EXPECT_FALSE(dock.Tree()->isEnabled());

  ws.model.Section(1).De0 = -40;
  const TResultSummary refused = SummaryOf(ws.model);
  // Showing any summary ends the calculating state, and a refused one changes the label to the
  // failure text.
  dock.ShowSummary(refused);
  EXPECT_FALSE(dock.Calculating());
  EXPECT_TRUE(dock.Tree()->isEnabled());
  EXPECT_TRUE(State()->isVisible());
  EXPECT_EQ(State()->text(), QString::fromUtf8("Le modèle n'a pas pu être calculé :"));
  // A refused model leaves only the messages group, without a header. There is one child per
  // message, each with an icon, and no message box through ui.
  ASSERT_EQ(GroupTitles(), std::vector<QString>{QString::fromStdString(SummaryMessagesTitle())});
  EXPECT_TRUE(dock.Tree()->isHeaderHidden());
  QTreeWidgetItem* messages = dock.Tree()->topLevelItem(0);
  ASSERT_EQ(messages->childCount(), static_cast<int>(refused.messages.size()));
  for (int i = 0; i < messages->childCount(); ++i) {
    EXPECT_EQ(messages->child(i)->text(0).toStdString(),
              refused.messages[static_cast<size_t>(i)].text);
    EXPECT_FALSE(messages->child(i)->icon(0).isNull());
  }
  EXPECT_TRUE(ui.shown.empty());
}

}  // namespace
}  // namespace zod9
