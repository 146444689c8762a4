#include "setup/midseason_totals.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "league/numbers.h"
#include "screen/boxes.h"
#include "screen/field_editor.h"

namespace veltro {
namespace {

// Asks one figure in the field that follows its question in the Esc-hint box.
void askFigure(Ui& ui, const char* question, int length) {
    ui.fieldLength = static_cast<int16>(length);
    ui.hintText = question;
    showEscHint(ui);
    editField(ui);
}

}  // namespace

single realFigure(const std::string& text) {
    // Beyond a single's range a figure becomes an infinity, not undefined behaviour.
    const double v = valueOfText(text);
    constexpr double most = std::numeric_limits<single>::max();
    if (v > most) return std::numeric_limits<single>::infinity();
    if (v < -most) return -std::numeric_limits<single>::infinity();
    return static_cast<single>(v);
}

single wholeFigure(const std::string& text) {
    // Saturated at the 32-bit limits: only an exponent typed in the field reaches them.
    constexpr long double most = std::numeric_limits<std::int32_t>::max();
    const long double v = std::nearbyint(static_cast<long double>(valueOfText(text)));
    if (std::isnan(v)) return 0;
    return static_cast<single>(std::fmax(-most, std::fmin(most, v)));
}

void askMidSeason(App& app, SetupState& st) {
    Ui& ui = app.ui;
    for (;;) {
        ui.boxSpec = "210151265";
        clearAndDrawBox(ui);
        setAlertColours(ui);
        printCentred(ui, "Would you like to start in mid season (y/n) ", 11);
        waitKey(ui);
        if (findPosition("YN", ui.menuKey) > 0) {
            st.midSeasonStart = ui.menuKey;
            return;
        }
        beep(ui);
    }
}

void enterTeamStartTotals(App& app, int t) {
    Ui& ui = app.ui;
    League& lg = app.league;
    askFigure(ui, "Enter total pins ", startFigureLength::pins);
    if (ui.keyCode != "N") return;
    const single pins = wholeFigure(ui.fieldText);
    askFigure(ui, "Enter games bowled ", startFigureLength::games);
    const single games = wholeFigure(ui.fieldText);
    askFigure(ui, "Enter games won ", startFigureLength::gamesWon);
    // Games won keep the halves of tied games, as every week's figures do.
    const single won = realFigure(ui.fieldText);
    lg.sheet[t][0][teamField::teamGrandTotal] = pins;
    lg.teamExtra[t][extra::teamGamesBowled] = games;
    lg.sheet[t][0][teamField::gamesWon] = won;
}

void enterPlayerStartTotals(App& app, bool forSub, int index, int slot) {
    Ui& ui = app.ui;
    League& lg = app.league;
    single& pins = forSub ? lg.subSheet[index][field::grandTotal] : lg.sheet[index][slot][field::grandTotal];
    single& games =
        forSub ? lg.subSheet[index][field::gamesBowled] : lg.sheet[index][slot][field::gamesBowled];
    const auto figure = [forSub](const std::string& text) {
        return forSub ? realFigure(text) : wholeFigure(text);
    };

    askFigure(ui, "Total Pins ", startFigureLength::pins);
    if (ui.keyCode != "N") return;
    if (!ui.fieldText.empty()) pins = figure(ui.fieldText);
    askFigure(ui, "Number of games ", startFigureLength::games);
    if (!ui.fieldText.empty()) games = figure(ui.fieldText);
}

}  // namespace veltro
