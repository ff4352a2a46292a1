#pragma once
// The plot program's settings form: opened with a command line, its
// controls preset from the line's switches, the line rebuilt from them.

#include <string>

#include "cad/PlotCommand.h"
#include "platform/Ui.h"

namespace zod9 {

struct TCadTarget;

struct TSettings;

// The parameters a command line gives; what it leaves out keeps the
// form's initial value (the output directory: the temporary directory).
TPlotParameters PlotParametersOfLine(const TSettings& s, const std::string& line);
// The form's controls and back; unreadable numbers count as 0.
Ui::TPlotFields PlotFieldsOf(const TSettings& s, const TPlotParameters& p);
TPlotParameters PlotParametersOf(const Ui::TPlotFields& fields);

// The form as it opens with `line` (as shown, UTF-8), with hints when the help level asks
// for them; commandLine builds the line of its controls.
Ui::TPlotSettings PlotSettingsForm(const TCadTarget& tg, const std::string& line, int helpNumber);

// Shows the form through the workspace's Ui; on "OK" line becomes the
// line the form shows. False for "Annuler".
bool EditPlotSettings(const TCadTarget& tg, std::string& line, int helpNumber);

}  // namespace zod9
