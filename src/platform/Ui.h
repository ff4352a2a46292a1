#pragma once
// The platform interface: everything the engine asks of a screen. The
// desktop window implements it with Qt, BatchUi for unattended runs and
// ScriptedUi for tests. Every text handed to a Ui is already converted for
// display (UTF-8); texts handed back are UTF-8 as typed.

#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zod9 {

enum class TBoxKind {
  Error,      // caption "Erreur : ", task-modal
  Message,    // caption "Message:", task-modal
  Help,       // caption "Aide", task-modal
  Captioned,  // caption chosen by the caller, application-modal
};

enum class TAnswer { Yes, No, Cancel };

// The error detail window: message read-only, cause and remedy editable.
struct TErrorDetail {
  std::string message;
  std::string cause;
  std::string remedy;
  bool modified = false;  // the user changed cause or remedy
  bool closedWithOk = false;
};

struct TFileDialogRequest {
  std::string caption;
  std::string directory;
  std::string fileName;  // proposed name
  std::string filter;    // "description|pattern|..." or "pattern|pattern"
};

// Screen and main-window sizes in pixels and the screen resolution; the
// configuration derives the drawing-area and dialog sizes from them.
struct TScreenInfo {
  int width = 1024;
  int height = 768;
  int dpiX = 96;
  int dpiY = 96;
  int windowWidth = 1024;
  int windowHeight = 768;
  int clientWidth = 1016;
  int clientHeight = 722;
};

class Ui {
 public:
  virtual ~Ui() = default;

  virtual void ShowBox(TBoxKind kind, const std::string& caption, const std::string& text) = 0;
  virtual TAnswer AskYesNoCancel(const std::string& caption, const std::string& question) = 0;

  // Modal choice among items (shown 1-based); a list box when listBox is
  // set, radio buttons otherwise. Returns the chosen item 1..n, or 0 when
  // cancelled.
  virtual int SelectFromList(const std::string& prompt, const std::vector<std::string>& items,
                             int preselected, bool listBox, int helpNumber) = 0;

  // The "Donnée" dialogs. nullopt means cancelled.
  virtual std::optional<std::string> ReadText(const std::string& prompt, const std::string& text,
                                              int maxLength, int helpNumber) = 0;
  virtual std::optional<bool> ReadYesNo(const std::string& prompt, bool flag, int helpNumber) = 0;

  // Shows the error detail window modally; the dialog edits detail in place.
  virtual void ShowErrorDetail(TErrorDetail& detail) = 0;

  // Common file dialogs; nullopt means cancelled. The result is a full path.
  virtual std::optional<std::string> SaveFileDialog(const TFileDialogRequest& request) = 0;
  virtual std::optional<std::string> OpenFileDialog(const TFileDialogRequest& request) = 0;

  // A read-only text window (help text of the command line, text viewer).
  virtual void ShowTextWindow(const std::string& caption,
                              const std::vector<std::string>& lines) = 0;

  virtual void SetWindowTitle(const std::string& title) = 0;
  virtual void SetStatusText(const std::string& text) = 0;
  virtual void SetWaitCursor(bool waiting) = 0;
  virtual void Beep() = 0;
  // Without a screen (unattended runs) a common desktop size stands in.
  virtual TScreenInfo Screen() const { return {}; }

  // Report output: the text viewer, printing report text, external programs.
  // The font style code holds bold (1), italic (2), underline (4) and
  // strike-out (8).
  struct TPrintFont {
    std::string name = "Courier New";
    int size = 10;
    int style = 0;
  };
  struct TTextViewer {
    std::string caption;
    std::vector<std::string> lines;
    TPrintFont font;
    // The window's last position and size; the viewer stores them when it closes.
    int left = 10;
    int top = 40;
    int width = 620;
    int height = 600;
    std::function<void()> print;       // menu "I&mprimer..."
    std::function<void()> exportText;  // menu "Export &Notepad"
  };
  struct TTextPrintJob {
    std::string documentName;
    std::vector<std::vector<std::string>> pages;  // the lines of each page
    int linesPerPage = 66;                        // line height = printable height / this
    TPrintFont font;
    // The PDF file proposed when the pages go into a file (full path);
    // empty: the document's name with ".pdf".
    std::string pdfName;
  };
  // Shows the text modally until the user closes it.
  virtual void ShowTextViewer(TTextViewer& viewer) = 0;
  // The print dialog (pages 1..n, portrait), then the chosen pages, each
  // line at the left edge, the font made smaller where the widest line or
  // the line height would overrun the page. False when nothing was printed.
  virtual bool PrintTextPages(const TTextPrintJob& job) = 0;

  // ---- Drawing core: diagram limits dialog and external programs ----
  // The axis limits dialog of a diagram: shows `limits`, offers `automatic`
  // on its "Calculate" button. nullopt means cancelled.
  struct TDiagramLimitsRequest {
    std::string caption;  // the diagram title
    std::string xLabel;
    std::string yLabel;
    std::array<long double, 4> limits{};     // xmin, ymin, xmax, ymax
    std::array<long double, 4> automatic{};  // the same order
    int helpNumber = 0;
    bool positiveY = false;  // logarithmic y axis: the lower y limit must be above 0
  };
  virtual std::optional<std::array<long double, 4>> EditDiagramLimits(
      const TDiagramLimitsRequest& request) = 0;
  // Starts a program with an argument list (never through a shell) and
  // does not wait for it. The working directory is used when not empty.
  enum class TStartStatus { Started, OutOfMemory, NotFound, Failed };
  struct TStartResult {
    TStartStatus status = TStartStatus::Started;
    int code = 0;  // system error number of a failure
  };
  virtual TStartResult StartProgram(const std::string& program,
                                    const std::vector<std::string>& arguments,
                                    const std::string& workingDirectory) = 0;
  // ---- end of the drawing core's part ----

  // ---- Catalogues: table browse and bearing operating data ----
  // The browse of the open table: two captions, the field names and a
  // reader of a record's texts. Starts at currentRecord; returns the record
  // number the user leaves on, nullopt for Esc or cancel.
  struct TTableBrowse {
    std::string title;
    std::string caption;
    int helpNumber = 0;
    int currentRecord = 1;
    int recordCount = 0;
    std::vector<std::string> fieldNames;
    std::function<std::vector<std::string>(int record)> row;

    // The table dialog proper. Without `act` the browse is the plain
    // read-only grid of records 1..recordCount above.
    std::string windowCaption;              // empty: caption + "   " + title
    bool editMode = false;                  // editing in the grid, navigator with edit buttons
    bool closeOnPick = false;               // a click, cursor up/down or a found search is OK
    bool choosing = true;                   // false for a mere view: a double click picks nothing
    int currentColumn = 0;                  // 1-based, 0 = the first
    std::vector<std::string> columnTitles;  // empty: the field names
    std::vector<int> columnWidths;          // in characters
    std::vector<bool> columnEditable;       // edit mode: false for memo columns
    int besideFirst = 0;                    // a column (1-based) the grid shows second, 0 = none
    bool canRestoreShipped = false;         // edit mode: the user's copy of a shipped catalogue
    // The rows shown, in the table's order: row r (1-based) shows recordAt(r).
    std::function<int()> rowCount;
    std::function<int(int row)> recordAt;
    std::function<int(int record)> rowOf;  // 0 when the record is not shown
    std::function<bool(int record)> deleted;
    // An edited cell (column 1-based, text as typed); false when refused,
    // after the engine said why.
    std::function<bool(int record, int column, const std::string& text)> setCell;
    struct TStep {
      int record = 0;       // the record to make current, 0 = keep
      bool accept = false;  // the dialog closes as with OK
      bool reload = false;  // rows or their order changed
      bool reject = false;  // "close": the dialog closes as with "Annuler" (also the default)
      bool stay = false;    // "ok" (the table could not be written) or "close": it stays
    };
    // Buttons and menu items: "sort", "search", "searchMore", "insert",
    // "delete", "append", "pack", "exportHtml", "saveDelimited", "appendDbf",
    // "appendDelimited", "restoreShipped", "undo", "redo", "print",
    // "helpText", "helpDb", "helpImage", "fileName", "ok", "close" (Esc or
    // the window's close button: may ask, then accepts, rejects or stays);
    // record and column are the current ones. Edit mode holds every change
    // until "ok" writes the table; "Annuler" drops them.
    std::function<TStep(const std::string& action, int record, int column)> act;
    // Edit mode: whether "undo" and "redo" have a change to take back or redo.
    std::function<bool()> canUndo;
    std::function<bool()> canRedo;
    // Captions in the menu language: File, Print, Exit, Edit, View, Help, BDD.
    std::array<std::string, 7> menuCaptions{"&Fichier",      "I&mprimer...", "&Quitter", "&Edition",
                                            "&Présentation", "&Aide",        "&BDD"};
  };
  virtual std::optional<int> BrowseTable(const TTableBrowse& browse) = 0;
  // The operating data of one bearing, as texts in display units. The
  // buttons "<" and "mm <--> inch" call back into the engine, which fills
  // the fields again. False for cancel.
  struct TOperatingData {
    std::string caption;
    std::array<std::string, 4> labels;  // Fr min, n, theta, viscosity
    // Fr min, n, theta, viscosity, then the a23 group and the probability
    // group; empty without help level.
    std::array<std::string, 6> hints;
    std::string frMin, speed, theta, viscosity, a23;
    int a23Mode = 1;      // 1 computed, 2 entered (the a23 field enabled), 3 aISO
    int reliability = 1;  // 1..6
    std::function<void(TOperatingData&)> computeA23;
    std::function<void(TOperatingData&)> switchUnits;
  };
  virtual bool EditOperatingData(TOperatingData& data) = 0;
  // ---- end of the catalogues' part ----

  // ---- Input editors: list editor, record dialogs, geometry table ----
  // The list editor: the list's lines and up to three extra buttons. The
  // answer is one action code with the selected entry (1-based, 0 = none).
  enum TListActionCode {
    kListCancel = -1,  // "Annuler"
    kListOk = 0,
    kListNew = 1,
    kListInsert = 2,
    kListDelete = 3,
    kListExtra1 = 6,
    kListExtra2 = 7,
    kListExtra3 = 8,
    kListChange = 9,
    kListDoubleClick = 10,
  };
  struct TListEditor {
    std::string title;
    std::vector<std::string> lines;
    std::vector<std::string> extraButtons;  // at most three captions
    int selected = 0;                       // the entry to preselect, 0 = none
    int helpNumber = 0;
    std::function<void()> showMessages;  // "&Messages d'erreur"; empty = button hidden
  };
  struct TListAnswer {
    int action = kListCancel;
    int selected = 0;
  };
  virtual TListAnswer EditList(const TListEditor& list) = 0;

  // A record dialog described field by field. The engine owns every rule:
  // the dialog shows the fields, writes what the user typed or ticked back
  // into them and calls the callbacks, then shows the fields again.
  enum class TFieldKind {
    Edit,    // a text field, with its label, unit and an optional "<" button
    Check,   // a check box
    Choice,  // a group of radio buttons
    Button,  // a push button; consecutive buttons share a row
    Label,   // a line of text
    Memo,    // a text of several lines ("\n" between them), with its label
    Table,   // a grid of texts: column headings in choices, row headings in rowLabels
  };
  struct TFormField {
    std::string name;  // widget name, also the key of the callbacks
    TFieldKind kind = TFieldKind::Edit;
    std::string label;
    std::string unit;
    std::string text;
    std::string sideButton;  // caption of the button beside an edit field
    std::vector<std::string> choices;
    int choice = 1;  // 1-based
    bool checked = false;
    bool enabled = true;
    bool visible = true;
    bool sideEnabled = true;
    int maxLength = 0;                            // 0: no limit
    std::vector<std::string> rowLabels;           // Table
    std::vector<std::vector<std::string>> cells;  // Table: one row of texts per row heading
  };
  struct TForm {
    std::string caption;
    std::string name;  // widget name of the dialog
    std::vector<TFormField> fields;
    bool spin = false;  // the buttons "prev" and "next" that step through the list
    bool units = true;  // the button "mm <--> inch" ("units")
    int helpNumber = 0;
    // A button: an extra button's name, an edit field's name for its "<",
    // "prev", "next" or "units".
    std::function<void(TForm&, const std::string& name)> onButton;
    // A check box or radio group changed, or the user left an edit field.
    std::function<void(TForm&, const std::string& name)> onChange;
    std::function<void(TForm&, const std::string& name)> onLeave;
    // "OK": false keeps the dialog open.
    std::function<bool(TForm&)> onAccept;

    TFormField* Field(const std::string& fieldName) {
      for (TFormField& f : fields)
        if (f.name == fieldName) return &f;
      return nullptr;
    }
    const TFormField* Field(const std::string& fieldName) const {
      for (const TFormField& f : fields)
        if (f.name == fieldName) return &f;
      return nullptr;
    }
  };
  // True when the dialog closed with "OK" (and onAccept agreed).
  virtual bool EditForm(TForm& form) = 0;

  // The geometry table: one length field and a grid of texts. Every button
  // (names "+", "+1", "-", "units", "draw", "quick", and the spreadsheet's
  // "startexcel", "exportexcel", "importexcel", "closeexcel") calls
  // onButton, which may change the rows and the length.
  struct TGrid {
    std::string caption;
    std::string lengthLabel;
    std::string lengthText;
    std::string lengthUnit;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
    int helpNumber = 0;
    std::function<void(TGrid&, const std::string& name)> onButton;
    bool sheetLinked = false;  // a workbook was sent: "exportexcel" and "importexcel" enabled
  };
  // True for "OK".
  virtual bool EditGrid(TGrid& grid) = 0;
  // ---- end of the input editors ----

  // ---- 3D view: the "Coordinate System" dialog ----
  // Three view angles in degrees (x, y, z) as texts. Each preset is a
  // button caption with the three texts it puts into the fields. On "OK"
  // the dialog asks check, which returns the text to show when the angles
  // cannot be taken (the dialog then stays open), empty when they can.
  struct TViewAngles {
    std::array<std::string, 3> angles;
    std::vector<std::pair<std::string, std::array<std::string, 3>>> presets;
    int helpNumber = 0;
    std::function<std::string(const std::array<std::string, 3>&)> check;
  };
  // True for "OK" with accepted angles, written back into view.angles.
  // Without a screen it is cancelled.
  virtual bool EditViewAngles(TViewAngles& view) {
    (void)view;
    return false;
  }
  // ---- end of the 3D view's part ----

  // ---- Plot program: the settings form ----
  // The plot program's parameters as the form's controls hold them: texts
  // as typed, radio groups 1-based.
  struct TPlotFields {
    std::string program;  // Edit_lyntraxPath
    int outputCode = 1;   // RadioGroup_outcode: HPL, PS, PLT, PL2, ART
    int interface = 2;    // RadioGroup_d: serial, parallel, file
    std::string comPort = "1";
    std::string lptPort = "1";
    std::string outputDir;
    std::string scale = "1";
    bool fitScale = false;
    bool rotate = false;
    std::string xOffset = "0";
    std::string yOffset = "0";
    std::string textWidth = "1";
    std::string postscriptFont;
    bool operator==(const TPlotFields&) const = default;
  };
  // The form shows `line` until a control changes, then commandLine of the
  // controls after every change; "OK" leaves the line shown in `line`.
  struct TPlotSettings {
    TPlotFields fields;
    std::string line;
    std::string temporaryDirectory;  // the "<" button of the output directory
    std::vector<std::string> postscriptFonts;
    // Hints by control name; empty when hints are off.
    std::vector<std::pair<std::string, std::string>> hints;
    int helpNumber = 0;
    std::function<std::string(const TPlotFields&)> commandLine;
  };
  // True for "OK". Without a screen it is cancelled.
  virtual bool EditPlotSettings(TPlotSettings& settings) {
    (void)settings;
    return false;
  }
  // ---- end of the plot program's part ----

  // ---- DXF, STEP and IGES import: the preview of the sections found ----
  // The drawing's lines and arcs and the outline of the sections, both in
  // shaft coordinates (x along the axis, y across it, mm), the sections as
  // rows of texts, what the sections leave out, and the layers with their
  // check marks. Changing the marks calls onLayers, which reads the file
  // again and fills everything anew; OK is possible only while refusal is
  // empty.
  struct TPreviewLine {
    long double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    long double bulge = 0;  // 0: a line; else tan(included angle / 4), counter-clockwise
  };
  struct TImportPreview {
    std::string caption;
    std::vector<TPreviewLine> drawing;
    std::vector<TPreviewLine> sections;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> ignored;  // what was left out, and notes
    std::vector<std::pair<std::string, bool>> layers;
    // What the import offers to add besides the sections (a notch zone at a
    // keyway), each with its check mark: OK takes the marked ones.
    std::vector<std::pair<std::string, bool>> offers;
    std::string refusal;
    int helpNumber = 0;
    std::function<void(TImportPreview&)> onLayers;
  };
  // True for "OK" with a contour. Without a screen it is cancelled.
  virtual bool PreviewImport(TImportPreview& preview) {
    (void)preview;
    return false;
  }
  // ---- end of the DXF import ----

  // ---- Parameter study: the dialog ----
  // The model's numbers as a tree (group, then field), one or two of them
  // chosen with a range and a number of steps, and the results to follow.
  // The engine checks the choice, runs the variants on a thread of the
  // dialog's, then fills the table of the variants and draws the diagram;
  // the table can be exported and a variant taken over into the model.
  struct TStudyFieldItem {
    std::string group;  // the tree's branch: "Section 3", "Supports", ...
    std::string label;  // the field with its unit
    std::string path;   // as the result file's document names it
    std::string value;  // the model's value now
    std::string from, to;  // the range proposed when the field is chosen
  };
  struct TStudyVariableChoice {
    int field = -1;  // into fields; -1 for none (the second only)
    std::string from, to, steps;
  };
  struct TParameterStudy {
    std::string caption;
    std::vector<TStudyFieldItem> fields;
    std::array<TStudyVariableChoice, 2> variables;
    std::vector<std::pair<std::string, bool>> outputs;  // the results offered, ticked
    int helpNumber = 0;
    // The choice checked: "" when it can run, else why not (shown, nothing runs).
    std::function<std::string(const TParameterStudy&)> check;
    // The checked choice calculated; called on another thread than the
    // window's, touching nothing but the study. progress(done, total) is
    // called from that thread; cancel is read between variants.
    std::function<void(const std::atomic<bool>& cancel,
                       const std::function<void(long long done, long long total)>& progress)>
        run;
    // Back on the window's thread after a run (complete or cancelled):
    // fills the table and the summary and draws the diagram.
    std::function<void(TParameterStudy&)> finished;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
    std::string summary;
    // Exports the table ("files": CSV, workbook and JSON; "dxf": the
    // diagram): "" when written or cancelled, else why not.
    std::function<std::string(const std::string& kind)> exportAs;
    // Takes the variant of row (from 0) over into the model.
    std::function<bool(int row)> takeOver;
  };
  // True when a variant was taken over. Without a screen it is cancelled.
  virtual bool EditParameterStudy(TParameterStudy& study) {
    (void)study;
    return false;
  }
  // ---- end of the parameter study ----

  // Set by the engine: the help buttons of the dialogs call it with the
  // help number and whether the help image (true) or the text is wanted.
  std::function<void(int helpNumber, bool image)> onHelpRequested;

  // ---- Help images ----
  // Set by the window: the drawing changed while a dialog may be open
  // (help images), and the print dialog of the drawing (an image of the
  // help image catalogue). Unset without a window.
  std::function<void()> onDrawingChanged;
  std::function<void()> onPrintDrawing;
};

}  // namespace zod9
