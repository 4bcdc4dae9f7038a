// The energy balance of one cycle, per turn of the crank: the heat
// supplied, the work of each phase, the net work and the heat rejected, and
// for the cut cycle the friction of the turn and the work left after it.
#pragma once

#include <string>
#include <vector>

#include "documents/plot_data.h"
#include "engine/quantity.h"

// One item: its name ("Q23", "L34", "Q23-Ltag", …), its cycle ("tagliato"
// or "teorico"), its value in J and its share of the heat supplied.  The
// values are the report's own: the works are positive for the normal case
// (T3 > T2), and those done on the gas (L12, L51) and the frictions enter
// the net works with a minus sign; the derived items (Q23-Ltag, Ltag-Lp) are
// computed from the stored values in double precision.
struct BalanceItem {
    std::string voce;
    const char* ciclo;
    Quantity J;
    Quantity frazione_Q23;
};

// The items of the cut cycle, then those of the theoretical cycle, as the
// balance's waterfalls show them: for a real cycle, after each cycle's own,
// what its losses cost (Lc, Le4; Lc, Le) up to the ideal cycle's net work
// (Ltag+Lc+Le4, Lteor+Lc+Le); with a regenerator, before the theoretical
// cycle's losses, the heat it recovers and the heat still supplied (Q_rig,
// Q_est).
std::vector<BalanceItem> balance_items(const PlotData& p);
