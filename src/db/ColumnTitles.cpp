/*
 * Gives readable titles for the stored field names of the shipped catalogue tables. ColumnTitle
 * reduces the table file to its lowercase base name, picks one of four title lists by that name,
 * and compares the trimmed, upper-cased field name. A title found passes through Tr and is turned
 * into code page 850.
 */
#include "db/ColumnTitles.h"

#include <span>
#include <string_view>
#include <utility>

#include "base/CodePage.h"
#include "base/Paths.h"
#include "base/Translation.h"

namespace zod9 {

namespace {

using TTitle = std::pair<std::string_view, std::string_view>;
using TTitles = std::span<const TTitle>;

// Columns every bearing table shares (UTF-8 here, code page 850 when handed out).
constexpr TTitle kBearingTitles[] = {
    {"BEZEICH", "Désignation"},  {"D", "d [mm]"},           {"DA", "D [mm]"},
    {"B", "B [mm]"},             {"T", "T [mm]"},           {"C", "C [N]"},
    {"C0", "C0 [N]"},            {"NREF", "n réf. [1/min]"}, {"NLIM", "n lim. [1/min]"},
    {"NOEL", "n huile [1/min]"}, {"D1", "d1 [mm]"},         {"DA1", "D1 [mm]"},
    {"R", "r [mm]"},             {"R34", "r3,4 [mm]"},      {"MASSE", "Masse [kg]"},
    {"PU", "Pu [N]"},            {"PREIS", "Prix [EUR]"},   {"TEXT", "Texte"},
    {"QUELLE", "Source"},        {"E", "e"},                {"Y", "Y"},
    {"Y1", "Y1"},                {"Y2", "Y2"},              {"Y0", "Y0"},
    {"ALPHA", "Angle [°]"},      {"A", "a [mm]"},           {"CRING", "C bague [mm]"},
    {"FW", "Fw [mm]"},           {"F0", "f0"},              {"KR", "kr"},
    {"F_E", "F/E [mm]"},         {"S_AXIAL", "s axial [mm]"}, {"WERT1", "Valeur 1"},
    {"RN", "r [mm]"},            {"ISO355", "ISO 355"},     {"WERT16", "Valeur 16"},
};

// One list serves all four material tables.
constexpr TTitle kMaterialTitles[] = {
    {"WSTNR", "No. matériau"},    {"WSTNR2", "No. second"},   {"NAME", "Nom"},
    {"RM", "Rm [N/mm²]"},         {"RE", "Re [N/mm²]"},       {"E", "E [N/mm²]"},
    {"G", "G [N/mm²]"},           {"RHO", "Densité [kg/dm³]"}, {"ETAK", "Sensibilité entaille"},
    {"BEMERK", "Remarque"},       {"BEMERK1", "Remarque 1"},  {"BEMERK2", "Remarque 2"},
    {"GRUPPE", "Groupe"},         {"NUE", "Coeff. Poisson"},  {"SIGBF", "sig bF [N/mm²]"},
    {"TAUTF", "tau tF [N/mm²]"},     {"SIGW", "sig W [N/mm²]"},     {"SIGBW", "sig bW [N/mm²]"},
    {"TAUW", "tau W [N/mm²]"},       {"SIGSCH", "sig Sch [N/mm²]"}, {"SIGBSCH", "sig bSch [N/mm²]"},
    {"TAUSCH", "tau Sch [N/mm²]"},   {"TYP", "Type DIN 743"},    {"BEZEICH", "Désignation"},
    {"SIGZDW", "sig zdW [N/mm²]"},   {"TAUTW", "tau tW [N/mm²]"},   {"DB", "dB [mm]"},
    {"ZUSTAND", "Etat"},          {"KONFIDENZ", "Fiabilité"}, {"FREI1", "Libre 1"},
    {"FREI2", "Libre 2"},         {"BEZ3", "Désignation 3"},  {"BEZ4", "Désignation 4"},
    {"BEZ5", "Désignation 5"},
};

// Titles for the retaining ring groove table din471.
constexpr TTitle kGrooveTitles[] = {
    {"D1", "d1 arbre [mm]"}, {"D2", "d2 gorge [mm]"}, {"M", "m largeur [mm]"}};

// Titles for the printout settings table.
constexpr TTitle kPrintoutTitles[] = {
    {"NAME", "Nom"},           {"XSCALE", "échelle x"}, {"YSCALE", "échelle y"},
    {"XORIGIN", "Point zero x"}, {"YORIGIN", "Point zero y"}, {"LANDSCAPE", "Paysage"},
    {"MONOCHROM", "Monochrome"}, {"VARIABLE", "ajuster"},   {"BORDERLINE", "Bordure"},
};

// Names are compared exactly, so the caller must pass the lowercase base name. The bearing names
// are the same eight that BearingTable returns. Any other table gives an empty span, and no field
// matches.
TTitles TitlesOf(const std::string& table) {
  for (const char* bearing :
       {"rikula", "pekula", "nadelhul", "nalaoi", "zyrola", "kerola", "perola", "schrkula"}) {
    if (table == bearing) return kBearingTitles;
  }
  for (const char* material : {"ax9wst", "rux3dyn", "rux3base", "mat_743"}) {
    if (table == material) return kMaterialTitles;
  }
  if (table == "din471") return kGrooveTitles;
  if (table == "printout") return kPrintoutTitles;
  return {};
}

}  // namespace

std::string ColumnTitle(const std::string& tableFile, const std::string& fieldName) {
  // For example, " d " in rikula becomes "D" and gives "d [mm]". The same name can mean different
  // things: "E" is "e" in a bearing table but "E [N/mm²]" in a material table.
  const std::string name = UpperCase(TrimBlanks(fieldName));
  // For "RIKULA.DBF", with or without a directory, the lookup runs on "rikula".
  for (const auto& [field, title] : TitlesOf(LowerCase(BaseNameOf(tableFile)))) {
    if (field == name) return Oem(Tr(title));
  }
  // Unmatched names come back exactly as given, not trimmed or upper-cased.
  return fieldName;
}

}  // namespace zod9
