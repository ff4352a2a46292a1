/*
 * A table-driven settings dialog. BuildFieldRows pairs each edited setting with the object name of
 * its widget, a kind, and an accessor that returns a pointer into whichever TSettings it is given.
 * The Page functions build nine tabs whose widgets carry those names, and ShowWidgets and
 * StoreFields walk the table with findChild to copy settings into widgets and back. A full show
 * records every line-edit text (and the plot lines) it displayed; storing skips anything still
 * equal to that record, so display rounding never rewrites a value. Proposal buttons work on
 * Edited, a copy with the current fields applied, and write results back through SetField or
 * ShowWidgets.
 */
#include "app/ConfigDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/PlotCommandDialog.h"
#include "app/QtText.h"
#include "app/dialogs/DialogButtons.h"
#include "base/CodePage.h"
#include "base/MathConstants.h"
#include "base/NumberFormat.h"
#include "base/Paths.h"
#include "base/TextConversion.h"
#include "base/TextFields.h"
#include "cad/PlotSettingsForm.h"
#include "config/ConfigDialogRules.h"
#include "config/ConfigFile.h"
#include "config/ConfigImport.h"
#include "config/Settings.h"
#include "messages/HelpNumbers.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {

// ---- the table of fields ----

enum class TKind {
  Text,        // a code page 850 setting in a line edit
  Path,        // a file-system name (UTF-8) in a line edit
  Integer,     // a line edit
  Real,        // a line edit, shown as value · factor
  AreaWidth,   // drawing-area size: shown plus 1, stored by the engine's rule
  AreaHeight,  //
  Check,       // a check box
  CheckNot,    // a check box that shows the opposite of the setting
  Choice,      // a combo box or a group box of radio buttons: setting = first + index
  Language,    // the combo box of the languages: setting = kLanguageCodes[index]
  Property,    // an integer held in a widget property (colour value, font style)
  PlotLines,   // the list of plot command lines
};

using TSetting = std::variant<std::monostate, std::string*, int*, bool*, long double*>;
using TAccess = std::function<TSetting(TSettings&)>;

// One table entry. The widget may appear in two rows (the font name edits carry a Text row and a
// Property row). The setting accessor is empty only for the PlotLines row, whose data goes through
// PlotLines, PlotLineCount and StorePlotLines instead.
struct TFieldRow {
  const char* widget = nullptr;
  TKind kind = TKind::Text;
  TAccess setting;
  int first = 0;                   // Choice
  long double factor = 1;          // Real
  int maxLength = 0;               // Text
  const char* property = nullptr;  // Property
};

// C is TSettings or the base part that holds the member.
template <typename T, typename C>
requires std::is_base_of_v<C, TSettings> TAccess At(T C::*member) {
  // The lambda keeps only the member pointer, so the same row can read or write the workspace
  // settings or any copy of them; the constraint lets members declared in a base of TSettings be
  // named.
  return [member](TSettings& s) -> TSetting { return &(s.*member); };
}

template <typename T, size_t N>
TAccess At(std::array<T, N> TSettings::*member, size_t i) {
  // Accesses element i of an array member; i must be below N, as std::array's operator[] does not
  // check it.
  return [member, i](TSettings& s) -> TSetting { return &(s.*member)[i]; };
}

// Reaches one int of the TextWindow rectangle held in the settings.
TAccess AtWindow(int TTextWindowRect::*member) {
  return [member](TSettings& s) -> TSetting { return &(s.TextWindow.*member); };
}

// The other fields keep their defaults: first 0, factor 1, maxLength 0 and no property name.
TFieldRow Row(const char* widget, TKind kind, TAccess setting) {
  TFieldRow row;
  row.widget = widget;
  row.kind = kind;
  row.setting = std::move(setting);
  return row;
}

// A maxLength of 0 leaves the edit's length limit untouched, since ShowWidgets applies only
// positive limits.
TFieldRow Text(const char* widget, TAccess setting, int maxLength) {
  TFieldRow row = Row(widget, TKind::Text, std::move(setting));
  row.maxLength = maxLength;
  return row;
}

// first is the setting value of item 0; with first 1, the third radio (index 2) stores 3.
TFieldRow Choice(const char* widget, TAccess setting, int first) {
  TFieldRow row = Row(widget, TKind::Choice, std::move(setting));
  row.first = first;
  return row;
}

TFieldRow Property(const char* widget, const char* property, TAccess setting) {
  TFieldRow row = Row(widget, TKind::Property, std::move(setting));
  row.property = property;
  return row;
}

// Names of dynamic Qt properties: the style bits sit on the font-name edits, the packed colour on
// the background swatch.
constexpr const char* kFontStyle = "fontStyle";
constexpr const char* kColourValue = "colourValue";

// Widget names of the layer grids; the pointers stay valid for the whole run.
const char* Name(const char* stem, int n) {
  // The map is static and its nodes never move, so each c_str stays valid; a repeated key makes
  // emplace return the existing node, and thus the same pointer.
  static std::map<std::string, std::string> names;
  const std::string key = stem + IntText(n);
  return names.emplace(key, key).first->second.c_str();
}

// Rows are shown and stored in this order; where two rows write one setting, the later row's
// widget wins in StoreFields.
std::vector<TFieldRow> BuildFieldRows() {
  using S = TSettings;
  using K = TKind;
  std::vector<TFieldRow> rows;
  const auto add = [&rows](TFieldRow row) { rows.push_back(std::move(row)); };

  // "Annuaires"
  add(Row("Edit_dbfdir", K::Path, At(&S::DbfDir)));
  add(Row("Edit_korvantdir", K::Path, At(&S::ProgramDir)));
  add(Row("Edit_pltdir", K::Path, At(&S::PltDir)));
  add(Row("Edit_tempdir", K::Path, At(&S::TempDir)));
  add(Row("Edit_edidir", K::Path, At(&S::EdiDir)));
  add(Row("Edit_datadir", K::Path, At(&S::DataDir)));
  add(Row("Edit_caddir", K::Path, At(&S::CadDir)));

  // "Graphique"
  add(Row("CheckBox_colour", K::Check, At(&S::ColourGraphics)));
  add(Row("Edit_areawidth", K::AreaWidth, At(&S::DrawingAreaWidth)));
  add(Row("Edit_areaheight", K::AreaHeight, At(&S::DrawingAreaHeight)));
  add(Property("Label_background", kColourValue, At(&S::BackgroundColour)));
  add(Text("Edit_graphicsfont", At(&S::GraphicsFont), 60));
  add(Property("Edit_graphicsfont", kFontStyle, At(&S::GraphicsFontStyle)));
  add(Row("Edit_textwidth", K::Real, At(&S::GraphicsTextWidthFactor)));
  add(Row("Edit_textheight", K::Real, At(&S::TextHeightFactor)));
  add(Row("Edit_zoom", K::Real, At(&S::Zoom)));
  add(Row("Edit_pan", K::Real, At(&S::Pan)));
  add(Row("CheckBox_umrandung", K::Check, At(&S::PrintBorder)));
  add(Row("Edit_dialogscale", K::Integer, At(&S::DialogScale)));
  add(Row("Edit_elementscale", K::Integer, At(&S::DialogElementScale)));
  for (size_t axis = 0; axis < 3; ++axis) {
    TFieldRow angle = Row(Name("Edit_3d", static_cast<int>(axis)), K::Real, At(&S::View3D, axis));
    // The 3D angles are shown in degrees while the setting holds radians: 0.5236 shows as about
    // 30, and typing 30 stores 30 divided by 180/π.
    angle.factor = 180 / kPi;
    add(angle);
  }
  add(Row("CheckBox_3dedit", K::Check, At(&S::Edit3D)));

  // "CAD"
  add(Text("Edit_cadtextstyle", At(&S::CadTextStyle), 32));
  add(Row("Edit_cadtextwidth", K::Real, At(&S::CadTextWidthFactor)));
  add(Row("Edit_cadtextangle", K::Real, At(&S::CadTextAngle)));
  add(Row("CheckBox_limits", K::Check, At(&S::EnterDiagramLimits)));
  add(Text("Edit_approved", At(&S::ApprovalText), 0));
  add(Row("Edit_caddecimals", K::Integer, At(&S::CadDecimals)));
  // The radio index is offset by one: the first radio stores CadTextMode 1.
  add(Choice("RadioGroup_cadtext", At(&S::CadTextMode), 1));
  add(Row("Edit_dimsize", K::Real, At(&S::DimensionSizeFactor)));
  // The five layer rows of the CAD page, named Edit_layername1 up to Edit_layerwidth5 to match
  // PageCad.
  for (size_t layer = 1; layer <= 5; ++layer) {
    const int n = static_cast<int>(layer);
    add(Text(Name("Edit_layername", n), At(&S::LayerNames, layer), 32));
    add(Row(Name("Edit_layercolour", n), K::Integer, At(&S::LayerColours, layer)));
    add(Row(Name("Edit_layerwidth", n), K::Integer, At(&S::LineWidths, layer)));
  }
  add(Row("CheckBox_monochrome", K::Check, At(&S::LayerMonochrome)));

  // "Couleur"
  for (size_t layer = 16; layer < kLayerCount; ++layer) {
    const int n = static_cast<int>(layer);
    add(Row(Name("Edit_colour", n), K::Integer, At(&S::LayerColours, layer)));
    add(Row(Name("Edit_width", n), K::Integer, At(&S::LineWidths, layer)));
  }

  // "Imprimante"
  add(Row("Edit_originx", K::Integer, At(&S::PrintOriginX)));
  add(Row("Edit_originy", K::Integer, At(&S::PrintOriginY)));
  // PrintBorder is also behind CheckBox_umrandung; this later row decides the stored value, and
  // the constructor keeps both boxes equal.
  add(Row("CheckBox_border", K::Check, At(&S::PrintBorder)));
  add(Row("Edit_scalex", K::Real, At(&S::PrintScaleX)));
  add(Row("Edit_scaley", K::Real, At(&S::PrintScaleY)));
  add(Choice("RadioGroup_printmode", At(&S::PrintColourMode), 1));
  add(Choice("RadioGroup_orientation", At(&S::PrintOrientation), 1));
  add(Row("CheckBox_printdialog", K::Check, At(&S::GraphicPrintoutDialog)));
  add(Choice("ComboBox_lpt", At(&S::PrinterPort), 1));

  // "Impression"
  add(Choice("ComboBox_layout", At(&S::ReportLayout), 1));
  add(Row("Edit_lines", K::Integer, At(&S::LinesPerPage)));
  add(Row("Edit_headerspace", K::Integer, At(&S::HeaderSpaceLines)));
  add(Choice("ComboBox_date", At(&S::DateCode), 1));
  add(Choice("ComboBox_device", At(&S::TextDevice), 1));
  add(Row("CheckBox_askdevice", K::Check, At(&S::AskTextDevice)));
  add(Row("Edit_twleft", K::Integer, AtWindow(&TTextWindowRect::left)));
  add(Row("Edit_twtop", K::Integer, AtWindow(&TTextWindowRect::top)));
  add(Row("Edit_twwidth", K::Integer, AtWindow(&TTextWindowRect::width)));
  add(Row("Edit_twheight", K::Integer, AtWindow(&TTextWindowRect::height)));
  add(Text("Edit_printfont", At(&S::PrintFont), 60));
  add(Row("Edit_printsize", K::Integer, At(&S::PrintFontSize)));
  add(Property("Edit_printfont", kFontStyle, At(&S::PrintFontStyle)));
  add(Choice("RadioGroup_header", At(&S::HeaderMode), 1));
  // UnitSystem uses first 0, so the metric radio stores 0 and the English radio stores 1.
  add(Choice("RadioGroup_units", At(&S::UnitSystem), 0));
  add(Choice("RadioGroup_angle", At(&S::AngleFormat), 1));

  // "Configuration"
  add(Choice("RadioGroup_help", At(&S::HelpLevel), 0));
  add(Row("CheckBox_password", K::Check, At(&S::EnterPassword)));
  add(Choice("RadioGroup_decimal", At(&S::DecimalSeparator), 1));
  add(Choice("RadioGroup_excel", At(&S::TabTextSeparator), 1));
  add(Row("Edit_decimals", K::Integer, At(&S::DecimalsSetting)));
  add(Row("CheckBox_archive", K::Check, At(&S::ArchiveMode)));
  add(Choice("RadioGroup_ascii", At(&S::AsciiTexts), 0));
  add(Choice("ComboBox_result", At(&S::ResultView), 0));
  // The language combo maps through kLanguageCodes rather than an offset.
  add(Row("ComboBox_language", K::Language, At(&S::MenuLanguage)));

  // "exterieur"
  add(Row("Edit_wordprocessor", K::Path, At(&S::WordProcessor)));
  add(Row("Edit_browser", K::Path, At(&S::HtmlBrowser)));
  // No accessor: the PlotLines case works on the settings' plot-line fields directly.
  add(Row("ListBox_lyntrax", K::PlotLines, {}));

  // "Dessin"
  add(Choice("RadioGroup_index", At(&S::DrawingIndexStyle), 0));
  // The Omit settings are inverted: a checked box means the item is drawn, so Omit is false.
  add(Row("CheckBox_title", K::CheckNot, At(&S::OmitMakerTitle)));
  add(Row("CheckBox_filename", K::CheckNot, At(&S::OmitFileName)));
  add(Row("CheckBox_date", K::CheckNot, At(&S::OmitDate)));
  add(Row("CheckBox_logo", K::CheckNot, At(&S::OmitLogo)));
  return rows;
}

// Built once, on first use, and shared by every dialog instance.
const std::vector<TFieldRow>& FieldRows() {
  static const std::vector<TFieldRow> rows = BuildFieldRows();
  return rows;
}

// The language setting of each entry of the language box, in its order:
// the session's language, English, French, German, Korean.
constexpr int kLanguageCodes[] = {kSystemLanguage, 2, 3, 1, 8};

// The entry showing a language setting; the old "built-in" 0 is French.
// -1 (no entry) for a code the box does not offer.
int LanguageIndex(int code) {
  // Example: code 0 is treated as 3 and found at index 2; a code missing from the table gives -1.
  if (code == 0) code = 3;
  const auto* at = std::find(std::begin(kLanguageCodes), std::end(kLanguageCodes), code);
  return at == std::end(kLanguageCodes) ? -1 : static_cast<int>(at - std::begin(kLanguageCodes));
}

// ---- widgets ----

// Kinds whose value is the text of a line edit.
bool IsTextKind(TKind kind) {
  // Only these kinds read their value from a line-edit text, and only they are tracked in shown_.
  switch (kind) {
    case TKind::Text:
    case TKind::Path:
    case TKind::Integer:
    case TKind::Real:
    case TKind::AreaWidth:
    case TKind::AreaHeight:
      return true;
    default:
      return false;
  }
}

QList<QRadioButton*> Radios(QWidget* group) {
  // Only the group's direct children are returned, in the order RadioGroup created them, which is
  // the index order of a Choice.
  return group->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
}

int ChoiceIndex(QWidget* w) {
  // Gives -1 when a combo has no current item or no radio is checked.
  if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentIndex();
  const QList<QRadioButton*> radios = Radios(w);
  for (qsizetype i = 0; i < radios.size(); ++i) {
    if (radios[i]->isChecked()) return static_cast<int>(i);
  }
  return -1;
}

// A value without an item shows no choice, and storing leaves it alone.
void SetChoiceIndex(QWidget* w, int index) {
  if (auto* combo = qobject_cast<QComboBox*>(w)) {
    // An index outside the items clears the combo, so nothing is selected.
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
    return;
  }
  const QList<QRadioButton*> radios = Radios(w);
  for (qsizetype i = 0; i < radios.size(); ++i) {
    // Auto-exclusivity is switched off during the update because Qt refuses to uncheck the checked
    // button of an exclusive set; this lets an index that matches no radio leave all of them
    // unchecked.
    radios[i]->setAutoExclusive(false);
    radios[i]->setChecked(i == index);
    radios[i]->setAutoExclusive(true);
  }
}

// Six significant digits with the configured separator, whatever the
// configured number of decimals.
QString RealText(const TSettings& s, long double value) {
  // The copy gets a fixed decimals setting, so the caller's settings are never altered by
  // formatting.
  TSettings numbers = s;
  numbers.DecimalsSetting = 3;
  return ToQt(TrimBlanks(FormatSig6(numbers, value)));
}

int ToInt(long long value) {
  // Out-of-range values are pinned to the int limits: 3000000000 becomes INT_MAX.
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

QString FromCp850(const std::string& text) {
  return ToQt(Cp850ToUtf8(text));
}

// Radios are parented straight to the group so that Radios finds them as direct children.
QGroupBox* RadioGroup(const char* name, const QString& title, const QStringList& items) {
  auto* group = new QGroupBox(title);
  group->setObjectName(QString::fromLatin1(name));
  auto* layout = new QVBoxLayout(group);
  for (const QString& item : items) layout->addWidget(new QRadioButton(item, group));
  return group;
}

QComboBox* Combo(const char* name, const QStringList& items) {
  auto* combo = new QComboBox;
  combo->setObjectName(QString::fromLatin1(name));
  combo->addItems(items);
  return combo;
}

QCheckBox* Check(const char* name, const QString& text) {
  auto* box = new QCheckBox(text);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

QLineEdit* Edit(const char* name) {
  auto* edit = new QLineEdit;
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

// With autoDefault off, pressing Enter in a field never triggers these buttons; OK stays the only
// default.
QPushButton* Button(const QString& caption, const QString& name) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  button->setAutoDefault(false);
  // "...", "<" and "?" stay small so that the fields get the width.
  if (caption.size() <= 3) {
    // Example: a "<" caption gets the width of that one character plus 24 pixels.
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(caption) + 24);
  }
  return button;
}

// A labelled line edit in the next row of a grid; the "<" or "..." button
// goes into column 2.
QLineEdit* AddEdit(QGridLayout* grid, const QString& label, const char* name) {
  // The edit goes into a new row; callers place side buttons with rowCount() − 1 right after this
  // call.
  const int row = grid->rowCount();
  QLineEdit* edit = Edit(name);
  grid->addWidget(new QLabel(label), row, 0);
  grid->addWidget(edit, row, 1);
  return edit;
}

// The page widget: a grid in a scroll area, so that long pages fit small screens.
QWidget* Page(const char* name, QGridLayout*& grid) {
  // The grid is returned through the reference so the page function can fill it, while the scroll
  // area carries the page's object name.
  auto* inner = new QWidget;
  grid = new QGridLayout(inner);
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QString::fromLatin1(name));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(inner);
  return scroll;
}

void EndPage(QGridLayout* grid) {
  // An empty stretching row below the last one keeps the rows at the top, and column 1, the
  // fields, takes the spare width.
  grid->setRowStretch(grid->rowCount(), 1);
  grid->setColumnStretch(1, 1);
}

QColor PlatformColour(int value) {
  // The value holds red in its low byte, then green, then blue: 0x0000FF is pure red. Negative or
  // larger values show as black.
  if (value < 0 || value > 0xFFFFFF) return Qt::black;
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int PlatformColourValue(const QColor& c) {
  // The inverse packing of PlatformColour, red in the low byte.
  return c.red() | (c.green() << 8) | (c.blue() << 16);
}

void ShowColourSwatch(QLabel* label) {
  // Repaints the swatch from its colourValue property, so the property is the only state to keep
  // up to date.
  const QColor c = PlatformColour(label->property(kColourValue).toInt());
  label->setStyleSheet(
      QStringLiteral("background-color: %1; border: 1px solid gray;").arg(c.name()));
}

// Bold 1, italic 2, underline 4, strike-out 8.
int FontStyle(const QFont& font) {
  return (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0) |
         (font.strikeOut() ? 8 : 0);
}

QString EnvText(const char* name) {
  // An unset variable yields an empty string.
  const char* value = std::getenv(name);
  return value ? QString::fromLocal8Bit(value) : QString();
}

// The report devices the user may choose as the default.
QStringList TextDevices() {
  // The items are indexed with first 1 in the table, so Ecran stores TextDevice 1.
  return {TrQt("Ecran"),
          TrQt("Imprimante"),
          TrQt("Fichier"),
          TrQt("Imprimante Windows"),
          TrQt("programm text externe"),
          TrQt("TXT File (Excel, QPRO ...)"),
          TrQt("HTML File (Netscape, Internet Explorer ...)")};
}

}  // namespace

Tconfig::Tconfig(Workspace& ws, QWidget* parent) : QDialog(parent), ws_(ws) {
  setObjectName("Tconfig");
  setWindowTitle(TrQt("Configuration"));
  // Default size for the nine tabs; the scroll areas handle smaller screens.
  resize(720, 520);
  auto* layout = new QVBoxLayout(this);
  PageControl1 = new QTabWidget;
  PageControl1->setObjectName("PageControl1");
  // Each page is built and added in tab order; the field widgets must all exist before the check
  // and ShowSettings below.
  PageControl1->addTab(PageAnnuaires(), TrQt("Annuaires"));
  PageControl1->addTab(PageGraphique(), TrQt("Graphique"));
  PageControl1->addTab(PageCad(), "CAD");
  PageControl1->addTab(PageCouleur(), TrQt("Couleur"));
  PageControl1->addTab(PageImprimante(), TrQt("Imprimante"));
  PageControl1->addTab(PageImpression(), TrQt("Impression"));
  PageControl1->addTab(PageConfiguration(), TrQt("Configuration"));
  PageControl1->addTab(PageExterieur(), TrQt("exterieur"));
  PageControl1->addTab(PageDessin(), TrQt("Dessin"));
  layout->addWidget(PageControl1);
  // The frame of the screen graphics and of printouts is one setting, shown twice.
  auto* screenBorder = findChild<QCheckBox*>("CheckBox_umrandung");
  auto* printBorder = findChild<QCheckBox*>("CheckBox_border");
  // The two-way link cannot loop: setChecked with the value a box already has emits no toggled.
  connect(screenBorder, &QCheckBox::toggled, printBorder, &QCheckBox::setChecked);
  connect(printBorder, &QCheckBox::toggled, screenBorder, &QCheckBox::setChecked);

  auto* buttons = new QDialogButtonBox;
  Button_ok = buttons->addButton(TrQt("OK"), QDialogButtonBox::AcceptRole);
  Button_cancel = buttons->addButton(TrQt("Annuler"), QDialogButtonBox::RejectRole);
  Button_save = buttons->addButton(TrQt("&Enregister"), QDialogButtonBox::ActionRole);
  Button_import = buttons->addButton(TrQt("Import.."), QDialogButtonBox::ActionRole);
  AddHelpButton(buttons, TrQt("&Aide-Texte"), "Button_helptext", ws_.ui.onHelpRequested,
                help::ConfigurationDialog, false);
  Button_ok->setObjectName("Button_ok");
  Button_cancel->setObjectName("Button_cancel");
  Button_save->setObjectName("Button_save");
  Button_import->setObjectName("Button_import");
  // OK is the only default button, so Enter in any field accepts the dialog.
  Button_ok->setDefault(true);
  for (QPushButton* b : {Button_cancel, Button_save, Button_import}) b->setAutoDefault(false);
  layout->addWidget(buttons);
  // Values are stored into the workspace before accept; Cancel stores nothing.
  connect(Button_ok, &QPushButton::clicked, this, [this] {
    Store();
    accept();
  });
  connect(Button_cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button_save, &QPushButton::clicked, this, [this] { Save(); });
  connect(Button_import, &QPushButton::clicked, this, [this] { Import(); });

  // Every table name must find its widget: check boxes, choices, properties and the plot list are
  // used without a null check when showing or storing. The check runs only in builds with
  // assertions.
  for (const TFieldRow& row : FieldRows()) {
    [[maybe_unused]] QWidget* w = findChild<QWidget*>(QString::fromLatin1(row.widget));
    assert(w && "every field row names a widget of the dialog");
  }
  // This full show also records the baseline texts in shown_ and shownPlotLines_.
  ShowSettings(ws_.settings);
}

// ---- pages ----

QWidget* Tconfig::PageAnnuaires() {
  // Page hands back the grid to fill and the scroll area that becomes the tab.
  QGridLayout* grid = nullptr;
  QWidget* page = Page("TabSheet_annuaires", grid);
  const struct {
    const char* label;
    const char* name;
  } dirs[] = {{"Banque de donnée (dbf)", "Edit_dbfdir"},
              {"Annuaire KORVANT", "Edit_korvantdir"},
              {"Annuaire d'Aide-Image (plt, dem, hlp)", "Edit_pltdir"},
              {"Annuaire temporaire ou disque virtuel", "Edit_tempdir"},
              {"EDI Annuaire", "Edit_edidir"},
              {"Annuaire", "Edit_datadir"},
              {"CAD Annuaire", "Edit_caddir"}};
  for (const auto& dir : dirs) {
    const QString label = TrQt(dir.label);
    QLineEdit* edit = AddEdit(grid, label, dir.name);
    // The row of the edit just added, for the side buttons.
    const int row = grid->rowCount() - 1;
    // The button name follows the field: Edit_dbfdir gives Button_dbfdir.
    QPushButton* choose = Button("...", QString::fromLatin1(dir.name).replace("Edit_", "Button_"));
    grid->addWidget(choose, row, 2);
    connect(choose, &QPushButton::clicked, this, [this, edit, label] {
      const QString chosen = QFileDialog::getExistingDirectory(this, label, edit->text());
      // A cancelled chooser returns an empty string, which leaves the field alone; a chosen
      // directory gets a trailing slash.
      if (!chosen.isEmpty()) edit->setText(ToQt(DirWithSlash(FromQt(chosen))));
    });
    if (std::string_view(dir.name) == "Edit_tempdir") {
      QPushButton* propose = Button("<", "Button_tempdir_default");
      grid->addWidget(propose, row, 3);
      connect(propose, &QPushButton::clicked, this, [this] {
        // TEMP is TMPDIR on this platform, then TEMP itself.
        const QString temp = EnvText("TMPDIR").isEmpty() ? EnvText("TEMP") : EnvText("TMPDIR");
        // When neither variable is set, the field keeps its text.
        if (!temp.isEmpty()) SetField("Edit_tempdir", ToQt(DirWithSlash(FromQt(temp))));
      });
    }
  }
  // The working directory is only displayed: it has no table row and is never stored.
  QLineEdit* work = AddEdit(grid, TrQt("Répertoire de travail"), "Edit_workdir");
  work->setReadOnly(true);
  work->setText(ToQt(CurrentDirectory()));
  QPushButton* help = Button("?", "Button_workdirhelp");
  grid->addWidget(help, grid->rowCount() - 1, 2);
  connect(help, &QPushButton::clicked, this, [this] {
    if (ws_.ui.onHelpRequested) ws_.ui.onHelpRequested(help::WorkingDirectory, false);
  });
  // The label shows the USER environment variable, empty when unset.
  auto* user = new QLabel(TrQt("User: ") + EnvText("USER"));
  user->setObjectName("Label_user");
  grid->addWidget(user, grid->rowCount(), 0, 1, 3);
  EndPage(grid);
  return page;
}

QWidget* Tconfig::PageGraphique() {
  QGridLayout* grid = nullptr;
  QWidget* page = Page("TabSheet_graphique", grid);
  grid->addWidget(Check("CheckBox_colour", TrQt("Couleur des graphiques")), 0, 0, 1, 3);

  QLineEdit* width = AddEdit(grid, TrQt("Grains horizontals"), "Edit_areawidth");
  QLineEdit* height = AddEdit(grid, TrQt("Grains verticals"), "Edit_areaheight");
  QPushButton* area = Button("<", "Button_area_default");
  // rowCount() − 2 places the button beside the width field, the first of the two rows.
  grid->addWidget(area, grid->rowCount() - 2, 2);
  connect(area, &QPushButton::clicked, this, [this, width, height] {
    // The proposed sizes go into the fields as shown numbers, so OK passes them through the same
    // area rule as typed values.
    const TPixelSize proposed = ProposedDrawingArea(ws_.ui.Screen());
    width->setText(ToQt(IntText(proposed.width)));
    height->setText(ToQt(IntText(proposed.height)));
  });

  const int colourRow = grid->rowCount();
  QPushButton* colour = Button(TrQt("Couleur de l'arrière plan"), "Button_background");
  auto* swatch = new QLabel;
  swatch->setObjectName("Label_background");
  swatch->setMinimumWidth(40);
  grid->addWidget(colour, colourRow, 0);
  grid->addWidget(swatch, colourRow, 1);
  connect(colour, &QPushButton::clicked, this, [this] { ChooseBackground(); });

  QLineEdit* font = AddEdit(grid, TrQt("Style de texte Graphique"), "Edit_graphicsfont");
  font->setMaxLength(60);
  QPushButton* fontButton = Button(TrQt("Font..."), "Button_graphicsfont");
  grid->addWidget(fontButton, grid->rowCount() - 1, 2);
  connect(fontButton, &QPushButton::clicked, this,
          [this] { ChooseFont("Edit_graphicsfont", nullptr); });

  // The button lands beside the last row added, so each call must follow its AddEdit; field and
  // text are string literals kept by pointer in the connection.
  const auto proposal = [this, grid](const char* field, const char* text) {
    QPushButton* b =
        Button("<", QString::fromLatin1(field).replace("Edit_", "Button_") + "_default");
    grid->addWidget(b, grid->rowCount() - 1, 2);
    connect(b, &QPushButton::clicked, this, [this, field, text] { SetField(field, text); });
  };
  AddEdit(grid, TrQt("Largeur/hauteur du texte"), "Edit_textwidth");
  proposal("Edit_textwidth", "0.8");
  AddEdit(grid, TrQt("Text Height Factor"), "Edit_textheight");
  proposal("Edit_textheight", "1");
  AddEdit(grid, "Zoom", "Edit_zoom");
  proposal("Edit_zoom", "1.02");
  AddEdit(grid, TrQt("Panorama"), "Edit_pan");
  proposal("Edit_pan", "0.02");
  grid->addWidget(Check("CheckBox_umrandung", TrQt("Bordure")), grid->rowCount(), 0, 1, 3);

  AddEdit(grid, TrQt("Fenêtre de dialogue grandeur %"), "Edit_dialogscale");
  QPushButton* dialogScale = Button("<", "Button_dialogscale_default");
  grid->addWidget(dialogScale, grid->rowCount() - 1, 2);
  connect(dialogScale, &QPushButton::clicked, this, [this] {
    SetField("Edit_dialogscale", ToQt(IntText(ProposedDialogScale(ws_.ui.Screen()))));
  });
  AddEdit(grid, TrQt("Dialog element grandeur %"), "Edit_elementscale");
  QPushButton* elementScale = Button("<", "Button_elementscale_default");
  grid->addWidget(elementScale, grid->rowCount() - 1, 2);
  connect(elementScale, &QPushButton::clicked, this, [this] {
    // The element-scale proposal depends on the dialog scale as currently typed, after the same
    // rules Store applies, not on the stored value.
    TSettings edited = Edited();
    ApplyStoredFieldRules(edited);
    SetField("Edit_elementscale",
             ToQt(IntText(ProposedDialogElementScale(ws_.ui.Screen(), edited.DialogScale))));
  });

  // These names must equal those made by Name("Edit_3d", axis) in the table.
  AddEdit(grid, TrQt("3D x (°)"), "Edit_3d0");
  AddEdit(grid, TrQt("3D y (°)"), "Edit_3d1");
  AddEdit(grid, TrQt("3D z (°)"), "Edit_3d2");
  grid->addWidget(Check("CheckBox_3dedit", TrQt("3D Edit x,y,z")), grid->rowCount(), 0, 1, 3);
  EndPage(grid);
  return page;
}

QWidget* Tconfig::PageCad() {
  QGridLayout* grid = nullptr;
  QWidget* page = Page("TabSheet_cad", grid);
  // Same helper as on the graphics page: the "<" button goes beside the row just added.
  const auto proposal = [this, grid](const char* field, const char* text) {
    QPushButton* b =
        Button("<", QString::fromLatin1(field).replace("Edit_", "Button_") + "_default");
    grid->addWidget(b, grid->rowCount() - 1, 2);
    connect(b, &QPushButton::clicked, this, [this, field, text] { SetField(field, text); });
  };
  // The limit of 32 matches the table row, which sets it again on every show.
  AddEdit(grid, TrQt("Style de texte CAD"), "Edit_cadtextstyle")->setMaxLength(32);
  AddEdit(grid, TrQt("Largeur/hauteur du texte CAD"), "Edit_cadtextwidth");
  proposal("Edit_cadtextwidth", "1");
  AddEdit(grid, TrQt("Angle du texte"), "Edit_cadtextangle");
  proposal("Edit_cadtextangle", "0");
  grid->addWidget(Check("CheckBox_limits", TrQt("Entrer les limites du diagramme")),
                  grid->rowCount(), 0, 1, 3);
  AddEdit(grid, TrQt("Drawing approved"), "Edit_approved");
  proposal("Edit_approved", "App");
  AddEdit(grid, TrQt("nombre de décimales DXF, TXT"), "Edit_caddecimals");
  proposal("Edit_caddecimals", "6");
  grid->addWidget(RadioGroup("RadioGroup_cadtext", TrQt("CAD Text Mode"),
                             {TrQt("Texte DOS"), TrQt("Texte Windows"), TrQt("Ä->Ae, ß->ss...")}),
                  grid->rowCount(), 0, 1, 3);
  AddEdit(grid, TrQt("Size coeff. Dimensioning"), "Edit_dimsize");
  proposal("Edit_dimsize", "1.0");

  auto* layers = new QGroupBox(TrQt("Layer"));
  auto* layerGrid = new QGridLayout(layers);
  layerGrid->addWidget(new QLabel(TrQt("Layer")), 0, 1);
  layerGrid->addWidget(new QLabel(TrQt("Couleur")), 0, 2);
  layerGrid->addWidget(new QLabel(TrQt("Epaisseur du trait")), 0, 3);
  // Each layer row: number, name, colour, width, and a "<" button that restores that layer's
  // defaults.
  for (int layer = 1; layer <= 5; ++layer) {
    layerGrid->addWidget(new QLabel(ToQt(IntText(layer))), layer, 0);
    QLineEdit* name = Edit(Name("Edit_layername", layer));
    name->setMaxLength(32);
    layerGrid->addWidget(name, layer, 1);
    layerGrid->addWidget(Edit(Name("Edit_layercolour", layer)), layer, 2);
    layerGrid->addWidget(Edit(Name("Edit_layerwidth", layer)), layer, 3);
    QPushButton* restore = Button("<", Name("Button_layer", layer));
    layerGrid->addWidget(restore, layer, 4);
    // Defaults are applied to an edited copy, and only the three widgets of this layer are shown;
    // a partial show leaves shown_ alone, so the restored texts count as edits when storing.
    connect(restore, &QPushButton::clicked, this, [this, layer] {
      TSettings shipped = Edited();
      RestoreLayerDefaults(shipped, layer);
      ShowWidgets(shipped, {Name("Edit_layername", layer), Name("Edit_layercolour", layer),
                            Name("Edit_layerwidth", layer)});
    });
  }
  grid->addWidget(layers, grid->rowCount(), 0, 1, 3);
  grid->addWidget(Check("CheckBox_monochrome", TrQt("Layer Monochrome ?")), grid->rowCount(), 0, 1,
                  3);
  EndPage(grid);
  return page;
}

QWidget* Tconfig::PageCouleur() {
  QGridLayout* grid = nullptr;
  QWidget* page = Page("TabSheet_couleur", grid);
  grid->addWidget(new QLabel(TrQt("Couleur")), 0, 1);
  grid->addWidget(new QLabel(TrQt("Epaisseur du trait")), 0, 2);
  for (int layer = 16; layer < kLayerCount; ++layer) {
    // Layer 16 takes row 1, below the headings in row 0.
    const int row = layer - 15;
    auto* caption = new QLabel;
    caption->setObjectName(Name("Label_colour", layer));
    QLineEdit* colour = Edit(Name("Edit_colour", layer));
    grid->addWidget(caption, row, 0);
    grid->addWidget(colour, row, 1);
    grid->addWidget(Edit(Name("Edit_width", layer)), row, 2);
    // The caption names the colour as it is typed.
    connect(colour, &QLineEdit::textChanged, caption, [caption, layer](const QString& text) {
      const int value = ToInt(ParseInt(FromQt(text)));
      caption->setText(FromCp850(ColourLayerCaption(layer, CadColourName(value))));
    });
  }
  auto* widths = new QHBoxLayout;
  widths->addWidget(new QLabel(TrQt("Epaisseur du trait")));
  for (int width = 1; width <= 3; ++width) {
    QPushButton* b = Button(ToQt(IntText(width)), Name("Button_width", width));
    widths->addWidget(b);
    // Sets the width of every colour layer in an edited copy and refreshes only the width fields,
    // which then count as edits.
    connect(b, &QPushButton::clicked, this, [this, width] {
      TSettings edited = Edited();
      SetColourLayerLineWidths(edited, width);
      std::vector<std::string_view> fields;
      for (int layer = 16; layer < kLayerCount; ++layer)
        fields.push_back(Name("Edit_width", layer));
      ShowWidgets(edited, fields);
    });
  }
  widths->addStretch();
  grid->addLayout(widths, grid->rowCount(), 0, 1, 3);
  EndPage(grid);
  return page;
}

QWidget* Tconfig::PageImprimante() {
  QGridLayout* grid = nullptr;
  QWidget* page = Page("TabSheet_imprimante", grid);
  AddEdit(grid, TrQt("Point zero x"), "Edit_originx");
  AddEdit(grid, TrQt("Point zero y"), "Edit_originy");
  QPushButton* origin = Button("<", "Button_origin_default");
  // Placed beside the x field, the first of the two origin rows.
  grid->addWidget(origin, grid->rowCount() - 2, 2);
  connect(origin, &QPushButton::clicked, this, [this] {
    SetField("Edit_originx", "0");
    SetField("Edit_originy", "0");
  });
  grid->addWidget(Check("CheckBox_border", TrQt("Bordure")), grid->rowCount(), 0, 1, 3);
  AddEdit(grid, TrQt("échelle x"), "Edit_scalex");
  AddEdit(grid, TrQt("échelle y"), "Edit_scaley");
  QPushButton* scale = Button("<", "Button_scale_default");
  QPushButton* copy = Button("x -> y", "Button_scale_copy");
  grid->addWidget(scale, grid->rowCount() - 2, 2);
  grid->addWidget(copy, grid->rowCount() - 1, 2);
  connect(scale, &QPushButton::clicked, this, [this] {
    SetField("Edit_scalex", "1.0");
    SetField("Edit_scaley", "1.0");
  });
  connect(copy, &QPushButton::clicked, this,
          [this] { SetField("Edit_scaley", findChild<QLineEdit*>("Edit_scalex")->text()); });
  grid->addWidget(RadioGroup("RadioGroup_printmode", TrQt("Mode d'impression"),
                             {TrQt("Monochrome"), TrQt("Couleur / nuance de gris")}),
                  grid->rowCount(), 0, 1, 3);
  grid->addWidget(RadioGroup("RadioGroup_orientation", TrQt("page orientation", "Printer"),
                             {TrQt("Portrait"), TrQt("Paysage")}),
                  grid->rowCount(), 0, 1, 3);
  grid->addWidget(Check("CheckBox_printdialog", TrQt("Voir fenêtre de dialogue")), grid->rowCount(),
                  0, 1, 3);
  const int row = grid->rowCount();
  grid->addWidget(new QLabel(TrQt("Interface-imprimante")), row, 0);
  // PrinterPort uses first 1, so LPT1 stores 1.
  grid->addWidget(Combo("ComboBox_lpt", {"LPT1", "LPT2", "LPT3", "LPT4"}), row, 1);
  EndPage(grid);
  return page;
}

QWidget* Tconfig::PageImpression() {
  QGridLayout* grid = nullptr;
  QWidget* page = Page("TabSheet_impression", grid);
  // Puts a label and a combo side by side in a new row.
  const auto combo = [grid](const QString& label, QComboBox* box) {
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(label), row, 0);
    grid->addWidget(box, row, 1);
  };
  combo(TrQt("Mise en page"),
        Combo("ComboBox_layout", {TrQt("lignes  ---- ====  ****"), TrQt("lignes  ÄÄÄÄ ÍÍÍÍ"),
                                  TrQt("lignes vides et pleines"), TrQt("comprimées")}));
  AddEdit(grid, TrQt("Nombres de lignes par page"), "Edit_lines");
  AddEdit(grid, TrQt("Header Space Lines"), "Edit_headerspace");
  combo(TrQt("Date"), Combo("ComboBox_date", {TrQt("jj.mm.aaaa"), TrQt("mm/jj/aaaa"),
                                              TrQt("aaaa/mm/jj"), TrQt("jj/mm/aaaa")}));
  combo(TrQt("Text Device"), Combo("ComboBox_device", TextDevices()));
  grid->addWidget(Check("CheckBox_askdevice", TrQt("Text Device Window ?")), grid->rowCount(), 0, 1,
                  3);

  AddEdit(grid, TrQt("Text window left"), "Edit_twleft");
  AddEdit(grid, TrQt("config text window", "top"), "Edit_twtop");
  AddEdit(grid, TrQt("config text window", "width"), "Edit_twwidth");
  AddEdit(grid, TrQt("config text window", "height"), "Edit_twheight");
  QPushButton* window = Button("<", "Button_textwindow_default");
  // rowCount() − 4 places the button beside the left field, the first of the four window rows.
  grid->addWidget(window, grid->rowCount() - 4, 2);
  connect(window, &QPushButton::clicked, this, [this] {
    // The proposal is computed from the settings as currently typed, not from the stored ones.
    const TTextWindowRect r = ProposedTextWindow(Edited());
    SetField("Edit_twleft", ToQt(IntText(r.left)));
    SetField("Edit_twtop", ToQt(IntText(r.top)));
    SetField("Edit_twwidth", ToQt(IntText(r.width)));
    SetField("Edit_twheight", ToQt(IntText(r.height)));
  });

  AddEdit(grid, TrQt("Text Font Printout"), "Edit_printfont")->setMaxLength(60);
  QPushButton* font = Button(TrQt("Font..."), "Button_printfont");
  grid->addWidget(font, grid->rowCount() - 1, 2);
  // The print font also carries a point size, which ChooseFont reads and writes.
  connect(font, &QPushButton::clicked, this,
          [this] { ChooseFont("Edit_printfont", "Edit_printsize"); });
  AddEdit(grid, TrQt("Text Size Printout"), "Edit_printsize");
  grid->addWidget(
      RadioGroup("RadioGroup_header", "", {TrQt("en tete"), TrQt("en tete seulement page 1")}),
      grid->rowCount(), 0, 1, 3);
  // The unit radios map straight to UnitSystem 0 and 1.
  grid->addWidget(RadioGroup("RadioGroup_units", "",
                             {TrQt("Metrique (mm, N, MPa)"), TrQt("Anglais (in, lbf, psi)")}),
                  grid->rowCount(), 0, 1, 3);
  grid->addWidget(RadioGroup("RadioGroup_angle", "",
                             {QString::fromUtf8("15.1234°"), QString::fromUtf8("15°7'24\"")}),
                  grid->rowCount(), 0, 1, 3);
  EndPage(grid);
  return page;
}

QWidget* Tconfig::PageConfiguration() {
  QGridLayout* grid = nullptr;
  QWidget* page = Page("TabSheet_configuration", grid);
  const auto full = [grid](QWidget* w) { grid->addWidget(w, grid->rowCount(), 0, 1, 3); };
  full(RadioGroup(
      "RadioGroup_help", TrQt("Niveau d'aide"),
      {TrQt("L'Aide Windows n'est pas disponible"), TrQt("Aide Windows: Appuyer sur la touche F1"),
       TrQt("Prolongation de l'aide avec F1")}));
  full(Check("CheckBox_password",
             TrQt("Entrer le nom d'utilisateur lors du lancement du logiciel")));
  full(RadioGroup("RadioGroup_decimal", TrQt("Signe décimal"), {"x.xx", "x,xx"}));
  full(RadioGroup("RadioGroup_excel", TrQt("Signe décimal Excel"), {"x.xx", "x,xx"}));
  AddEdit(grid, TrQt("nombre de décimales"), "Edit_decimals");
  full(Check("CheckBox_archive", TrQt("Mode Archive ?")));
  full(RadioGroup("RadioGroup_ascii", TrQt("Special characters"),
                  {QString::fromUtf8("²  µ  °"), "2  u  deg"}));
  const int row = grid->rowCount();
  grid->addWidget(new QLabel(TrQt("Result Screen")), row, 0);
  QComboBox* result =
      Combo("ComboBox_result", {TrQt("default"), TrQt("Quick") + " 1", TrQt("Quick") + " 2",
                                TrQt("Dessin fabrication"), TrQt("Diagramme"), TrQt("Dessin")});
  // What each entry shows after every command.
  const char* const shows[] = {"Dessin de l'arbre avec ses paliers",
                               "Schéma des charges et des paliers",
                               "Aperçu des extrêmes",
                               "Dessin de fabrication",
                               "Dernier diagramme choisi (moment de flexion au début)",
                               "Dessin de l'arbre avec ses paliers"};
  // The loop runs to the combo's count, so shows must have at least as many entries as the combo
  // has items.
  for (int i = 0; i < result->count(); ++i) {
    result->setItemData(i, TrQt(shows[i]), Qt::ToolTipRole);
  }
  grid->addWidget(result, row, 1);
  // The languages are named in their own language, so that each reader
  // finds his own whatever the texts are in now.
  const int languageRow = grid->rowCount();
  grid->addWidget(new QLabel(TrQt("Langue")), languageRow, 0);
  // The entries must stay in the order of kLanguageCodes, since StoreFields maps the index through
  // that array.
  grid->addWidget(Combo("ComboBox_language",
                        {TrQt("Système (langue de la session)"), "English",
                         QString::fromUtf8("Français"), "Deutsch", QString::fromUtf8("한국어")}),
                  languageRow, 1);
  EndPage(grid);
  return page;
}

QWidget* Tconfig::PageExterieur() {
  QGridLayout* grid = nullptr;
  QWidget* page = Page("TabSheet_exterieur", grid);
  AddEdit(grid, TrQt("traitement de texte"), "Edit_wordprocessor");
  AddEdit(grid, TrQt("HTML Browser"), "Edit_browser");
  const int row = grid->rowCount();
  grid->addWidget(new QLabel(TrQt("LYNTRAX commande")), row, 0, 1, 3);
  auto* list = new QListWidget;
  list->setObjectName("ListBox_lyntrax");
  // All kPlotLineCount items exist from the start; showing and storing index them without creating
  // any.
  for (int i = 1; i <= kPlotLineCount; ++i) list->addItem(QString());
  grid->addWidget(list, row + 1, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  QPushButton* config = Button(TrQt("Config"), "Button_lyntraxconfig");
  QPushButton* edit = Button(TrQt("Edit"), "Button_lyntraxedit");
  buttons->addWidget(config);
  buttons->addWidget(edit);
  buttons->addStretch();
  grid->addLayout(buttons, row + 2, 0, 1, 3);
  connect(config, &QPushButton::clicked, this, [this, list] {
    // With no current row the first item is used.
    QListWidgetItem* item = list->item(std::max(list->currentRow(), 0));
    Ui::TPlotSettings form = PlotSettingsForm(ws_, FromQt(item->text()), help::PlotProgramDir);
    // The line is replaced only when the plot settings form is confirmed.
    if (RunPlotSettingsForm(form, ws_.ui.onHelpRequested, this)) item->setText(ToQt(form.line));
  });
  connect(edit, &QPushButton::clicked, this, [this] { EditPlotLine(); });
  // Double-clicking an item opens the same text editor as the Edit button.
  connect(list, &QListWidget::itemDoubleClicked, this, [this] { EditPlotLine(); });
  EndPage(grid);
  return page;
}

QWidget* Tconfig::PageDessin() {
  QGridLayout* grid = nullptr;
  QWidget* page = Page("TabSheet_dessin", grid);
  const auto full = [grid](QWidget* w) { grid->addWidget(w, grid->rowCount(), 0, 1, 3); };
  full(RadioGroup("RadioGroup_index", "Index", {"a, b, c ...", "1, 2, 3 ..."}));
  full(Check("CheckBox_title", "KORVANT "));
  full(Check("CheckBox_filename", TrQt("Nom du fichier")));
  full(Check("CheckBox_date", TrQt("Date")));
  // The caption is shown literally, not translated.
  full(Check("CheckBox_logo", "$logo_1.dx$"));
  EndPage(grid);
  return page;
}

// ---- showing and storing ----

void Tconfig::ShowWidgets(const TSettings& shown, const std::vector<std::string_view>& names) {
  TSettings s = shown;  // the table hands out fields to read or to write
  for (const TFieldRow& row : FieldRows()) {
    // An empty list means every row; otherwise only the rows of the named widgets are shown.
    if (!names.empty() && std::find(names.begin(), names.end(), row.widget) == names.end()) {
      continue;
    }
    QWidget* w = findChild<QWidget*>(QString::fromLatin1(row.widget));
    // Each kind must match the pointer type its accessor yields, or std::get throws; the PlotLines
    // row gets an empty variant.
    const TSetting setting = row.setting ? row.setting(s) : TSetting{};
    QString text;
    switch (row.kind) {
      case TKind::Text:
        text = FromCp850(*std::get<std::string*>(setting));
        break;
      case TKind::Path:
        text = ToQt(*std::get<std::string*>(setting));
        break;
      case TKind::Integer:
        text = ToQt(IntText(*std::get<int*>(setting)));
        break;
      case TKind::AreaWidth:
      case TKind::AreaHeight:
        // Widening before adding 1 keeps INT_MAX from overflowing; a stored width of 799 shows as
        // 800.
        text = ToQt(IntText(static_cast<long long>(*std::get<int*>(setting)) + 1));
        break;
      case TKind::Real:
        // The factor scales the setting for display, for example radians to degrees.
        text = RealText(s, *std::get<long double*>(setting) * row.factor);
        break;
      case TKind::Check:
      case TKind::CheckNot:
        // Example: OmitDate true on a CheckNot row leaves the box unchecked.
        qobject_cast<QCheckBox*>(w)->setChecked(*std::get<bool*>(setting) !=
                                                (row.kind == TKind::CheckNot));
        break;
      case TKind::Choice:
        // Example: value 3 with first 1 selects index 2; value 0 with first 1 gives -1 and selects
        // nothing.
        SetChoiceIndex(w, *std::get<int*>(setting) - row.first);
        break;
      case TKind::Language:
        SetChoiceIndex(w, LanguageIndex(*std::get<int*>(setting)));
        break;
      case TKind::Property:
        w->setProperty(row.property, *std::get<int*>(setting));
        // Only the swatch label is repainted; on the font edits the property is just held for
        // ChooseFont and storing.
        if (auto* label = qobject_cast<QLabel*>(w)) ShowColourSwatch(label);
        break;
      case TKind::PlotLines: {
        auto* list = qobject_cast<QListWidget*>(w);
        QStringList lines;
        for (int i = 1; i <= kPlotLineCount; ++i) {
          // PlotLines is indexed from 1; slots beyond PlotLineCount show as empty lines.
          const std::string& line =
              i <= s.PlotLineCount ? s.PlotLines[static_cast<size_t>(i)] : std::string();
          list->item(i - 1)->setText(ToQt(line));
          lines.push_back(ToQt(line));
        }
        // Only a full show resets the plot-line baseline used by StoreFields.
        if (names.empty()) shownPlotLines_ = lines;
        break;
      }
    }
    // Text kinds get their text here, after the switch; the row's length limit is applied before
    // the text, so a longer setting is cut off in the edit.
    if (auto* edit = qobject_cast<QLineEdit*>(w); edit && IsTextKind(row.kind)) {
      if (row.maxLength > 0) edit->setMaxLength(row.maxLength);
      edit->setText(text);
      // A proposal shown in a field is an edit like any typed text.
      if (names.empty()) shown_[edit->objectName()] = text;
    }
  }
}

void Tconfig::ShowSettings(const TSettings& s) {
  ShowWidgets(s, {});
}

void Tconfig::StoreFields(TSettings& s) const {
  // The screen sizes feed the drawing-area rule.
  const TScreenInfo screen = ws_.ui.Screen();
  for (const TFieldRow& row : FieldRows()) {
    QWidget* w = findChild<QWidget*>(QString::fromLatin1(row.widget));
    const TSetting setting = row.setting ? row.setting(s) : TSetting{};
    std::string text;
    if (auto* edit = qobject_cast<QLineEdit*>(w); edit && IsTextKind(row.kind)) {
      const auto shown = shown_.find(edit->objectName());
      // A field still showing its baseline text skips the whole row, so the setting keeps its
      // exact value: 0.123456789 shown as 0.123457 stays 0.123456789.
      if (shown != shown_.end() && shown->second == edit->text()) continue;
      // Only text kinds take a text; other kinds read their widget in the switch.
      text = FromQt(edit->text());
    }
    switch (row.kind) {
      case TKind::Text:
        *std::get<std::string*>(setting) = ToStoredText(text);
        break;
      case TKind::Path:
        *std::get<std::string*>(setting) = text;
        break;
      case TKind::Integer:
        *std::get<int*>(setting) = ToInt(ParseInt(text));
        break;
      // The area rule gets the shown number and the screen sizes; the plus one of the display is
      // not simply undone here.
      case TKind::AreaWidth:
        *std::get<int*>(setting) = StoredDrawingAreaSize(ToInt(ParseInt(text)), screen.width,
                                                         screen.clientWidth, screen.windowWidth);
        break;
      case TKind::AreaHeight:
        *std::get<int*>(setting) = StoredDrawingAreaSize(ToInt(ParseInt(text)), screen.height,
                                                         screen.clientHeight, screen.windowHeight);
        break;
      // Dividing by the factor undoes the display scaling: 30 typed in a 3D field stores about
      // 0.5236.
      case TKind::Real:
        *std::get<long double*>(setting) = ParseReal(text) / row.factor;
        break;
      case TKind::Check:
      case TKind::CheckNot:
        *std::get<bool*>(setting) =
            qobject_cast<QCheckBox*>(w)->isChecked() != (row.kind == TKind::CheckNot);
        break;
      case TKind::Choice: {
        // With nothing selected, the setting keeps its value.
        const int index = ChoiceIndex(w);
        if (index >= 0) *std::get<int*>(setting) = row.first + index;
        break;
      }
      case TKind::Language: {
        // An entry left as shown keeps the code it showed (0 stays 0).
        int& code = *std::get<int*>(setting);
        const int index = ChoiceIndex(w);
        // A code the box does not offer shows no entry, gives index -1 and is kept; choosing
        // English stores 2.
        if (index >= 0 && index != LanguageIndex(code)) code = kLanguageCodes[index];
        break;
      }
      case TKind::Property:
        *std::get<int*>(setting) = w->property(row.property).toInt();
        break;
      case TKind::PlotLines: {
        auto* list = qobject_cast<QListWidget*>(w);
        std::array<std::string, kPlotLineCount> lines;
        QStringList now;
        for (int i = 0; i < kPlotLineCount; ++i) {
          now.push_back(list->item(i)->text());
          lines[static_cast<size_t>(i)] = FromQt(now.back());
        }
        // Plot lines are stored only when some line differs from the last full show.
        if (now != shownPlotLines_) StorePlotLines(s, lines);
        break;
      }
    }
  }
}

// The workspace settings stay untouched; the copy gets the fields but not ApplyStoredFieldRules,
// which callers apply when they need it.
TSettings Tconfig::Edited() const {
  TSettings s = ws_.settings;
  StoreFields(s);
  return s;
}

void Tconfig::SetField(const char* name, const QString& text) {
  // An unknown name does nothing; a text that differs from the baseline will be stored like typed
  // text.
  if (auto* edit = findChild<QLineEdit*>(QString::fromLatin1(name))) edit->setText(text);
}

// The rules run after all fields are written, and changed_ is set on every store, even when no
// value differs.
void Tconfig::Store() {
  StoreFields(ws_.settings);
  ApplyStoredFieldRules(ws_.settings);
  changed_ = true;
}

// AbortFlag is cleared before writing; the full show afterwards makes the stored values, with
// rules applied, the new baseline.
void Tconfig::Save() {
  Store();
  ws_.messages.AbortFlag = false;
  WriteConfiguration(ws_.settings, ws_);
  ShowSettings(ws_.settings);
}

// changed_ is set only when the configuration's directory or name changes; the full show replaces
// any field edits not yet stored.
void Tconfig::Import() {
  ws_.messages.AbortFlag = false;
  const std::string dir = ws_.settings.ConfigDir;
  const std::string name = ws_.settings.ConfigName;
  ImportConfiguration(ws_.settings, ws_);
  if (ws_.settings.ConfigDir != dir || ws_.settings.ConfigName != name) changed_ = true;
  ShowSettings(ws_.settings);
}

void Tconfig::EditPlotLine() {
  auto* list = findChild<QListWidget*>("ListBox_lyntrax");
  const int row = std::max(list->currentRow(), 0);
  QListWidgetItem* item = list->item(row);
  // The text is limited to 255 characters; when ReadText yields no text, the item is left
  // unchanged.
  const auto text =
      ws_.ui.ReadText(Tr("LYNTRAX commande"), FromQt(item->text()), 255, help::PlotCommandText);
  if (text) item->setText(ToQt(*text));
}

void Tconfig::ChooseBackground() {
  auto* swatch = findChild<QLabel*>("Label_background");
  const QColor chosen =
      QColorDialog::getColor(PlatformColour(swatch->property(kColourValue).toInt()), this,
                             TrQt("Couleur de l'arrière plan"));
  // A cancelled colour dialog returns an invalid colour, which keeps the current one.
  if (!chosen.isValid()) return;
  swatch->setProperty(kColourValue, PlatformColourValue(chosen));
  ShowColourSwatch(swatch);
}

void Tconfig::ChooseFont(const char* fontField, const char* sizeField) {
  auto* name = findChild<QLineEdit*>(QString::fromLatin1(fontField));
  auto* size = sizeField ? findChild<QLineEdit*>(QString::fromLatin1(sizeField)) : nullptr;
  // The starting font is rebuilt from the family name, the style bits held on the edit and, when
  // positive, the size field.
  QFont initial(name->text());
  const int style = name->property(kFontStyle).toInt();
  initial.setBold(style & 1);
  initial.setItalic(style & 2);
  initial.setUnderline(style & 4);
  initial.setStrikeOut(style & 8);
  if (size && ParseInt(FromQt(size->text())) > 0) {
    initial.setPointSize(ToInt(ParseInt(FromQt(size->text()))));
  }
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, initial, this, TrQt("Font..."));
  // Nothing changes when the font dialog is cancelled.
  if (!ok) return;
  name->setText(chosen.family());
  name->setProperty(kFontStyle, FontStyle(chosen));
  // A font sized in pixels reports a point size of -1, which leaves the size field as it was.
  if (size && chosen.pointSize() > 0) size->setText(ToQt(IntText(chosen.pointSize())));
}

bool RunConfigurationDialog(Workspace& ws, QWidget* parent) {
  Tconfig dialog(ws, parent);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  // AbortFlag always reflects this run's outcome, and SettingsChanged is returned whether or not
  // the dialog was accepted, so a Save or Import before cancelling still counts.
  ws.messages.AbortFlag = !accepted;
  return dialog.SettingsChanged();
}

}  // namespace zod9
