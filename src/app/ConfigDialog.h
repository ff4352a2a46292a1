#pragma once
// The configuration dialog of the File menu: every setting on nine pages.
// One table of rows names each field's widget and its setting, so showing
// and storing cannot drift apart; the rules behind the fields and the "<"
// buttons are the engine's.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <map>
#include <string_view>
#include <vector>

#include "config/Settings.h"

class QPushButton;
class QTabWidget;
class QWidget;

namespace zod9 {

struct Workspace;

class Tconfig : public QDialog {
  Q_OBJECT

 public:
  explicit Tconfig(Workspace& ws, QWidget* parent = nullptr);

  // The fields show these settings; what they show now is what "unchanged" means.
  void ShowSettings(const TSettings& s);
  // Every field the user changed goes into s; untouched fields keep the
  // value of s, so the rounding of a shown number never changes a setting.
  void StoreFields(TSettings& s) const;

  // True once settings were stored or replaced (OK, "&Enregister", "Import..").
  bool SettingsChanged() const { return changed_; }

  QTabWidget* PageControl1 = nullptr;
  QPushButton* Button_ok = nullptr;
  QPushButton* Button_cancel = nullptr;
  QPushButton* Button_save = nullptr;
  QPushButton* Button_import = nullptr;

 private:
  QWidget* PageAnnuaires();
  QWidget* PageGraphique();
  QWidget* PageCad();
  QWidget* PageCouleur();
  QWidget* PageImprimante();
  QWidget* PageImpression();
  QWidget* PageConfiguration();
  QWidget* PageExterieur();
  QWidget* PageDessin();

  // The settings as the fields stand now (for the "<" rules that depend on
  // other fields).
  TSettings Edited() const;
  // Shows the fields of these widgets from s; all of them, as the new
  // "unchanged" state, when none are named.
  void ShowWidgets(const TSettings& s, const std::vector<std::string_view>& names);
  void SetField(const char* name, const QString& text);
  void Store();
  void Save();
  void Import();
  void EditPlotLine();
  void ChooseBackground();
  void ChooseFont(const char* fontField, const char* sizeField);

  Workspace& ws_;
  // The text each line edit showed, by object name.
  std::map<QString, QString> shown_;
  QStringList shownPlotLines_;
  bool changed_ = false;
};

// Runs the dialog modally. True when settings were stored or replaced, so
// the window takes the new colours and sizes; Annuler sets AbortFlag.
bool RunConfigurationDialog(Workspace& ws, QWidget* parent);

}  // namespace zod9
