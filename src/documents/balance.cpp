#include "documents/balance.h"

std::vector<BalanceItem> balance_items(const IdealCycle& c, const CrankSweep& s, bool real)
{
    const double Q23 = c.Q23;
    auto item = [Q23](const char* voce, const char* ciclo, double J) { return BalanceItem{voce, ciclo, J, J / Q23}; };
    std::vector<BalanceItem> items = {
        item("Q23", "tagliato", c.Q23),
        item("L23", "tagliato", c.L23),
        item("L34", "tagliato", c.L34),
        item("L12", "tagliato", c.L12),
        item("Ltag", "tagliato", c.Ltag),
        item("Q23-Ltag", "tagliato", c.Q23 - c.Ltag),
        item("Lattr", "tagliato", s.Lattr),
        item("Lseg", "tagliato", s.Lseg),
        item("Lp", "tagliato", s.Lp),
        item("Ltag-Lp", "tagliato", c.Ltag - s.Lp),
        item("Q23", "teorico", c.Q23),
        item("L23", "teorico", c.L23),
        item("L35", "teorico", c.L35),
        item("L12", "teorico", c.L12),
        item("L51", "teorico", c.L51),
        item("Lteor", "teorico", c.Lteor),
        item("Q23-Lteor", "teorico", c.Q23 - c.Lteor),
    };
    if (!real)
        return items;
    // What a real cycle's losses cost, and what its regenerator gives.
    for (const BalanceItem& b :
         {item("Lc", "tagliato", c.Lc), item("Le4", "tagliato", c.Le4), item("Lc", "teorico", c.Lc),
          item("Le", "teorico", c.Le), item("Q_rig", "teorico", c.Q_rig), item("Q_est", "teorico", c.Q_est)})
        items.push_back(b);
    return items;
}
