/*
 * Builds one flat list of rows, each a name, a cycle, a value and that value's share of Q23. A
 * small builder bound to the list appends one row per chained call: it finds a member in the table
 * of quantities, which gives both the symbol and the value, and hands them to push. Two builders
 * fill the same list in turn, so the order of the calls is the order of the rows.
 */
#include "documents/balance.h"

#include <utility>

#include "documents/inputs.h"
#include "documents/quantities.h"

namespace {

// The items of one cycle: its quantities, or a difference of two, by the
// symbols of the table of quantities.
class Items {
public:
    // The list and p are held by reference and ciclo by pointer, so all three must outlive the
    // builder; the rows keep the ciclo pointer too, hence the string literals.
    Items(std::vector<BalanceItem>& items, const PlotData& p, const char* ciclo) : items_(items), p_(p), ciclo_(ciclo)
    {
    }

    template <class Member>
    Items& add(Member member)
    {
        const QuantityInfo& q = quantity(quantity_of(member));
        return push(q.symbol, quantity_value(q, p_));
    }
    template <class A, class B>
    Items& difference(A a, B b)
    {
        const QuantityInfo &qa = quantity(quantity_of(a)), &qb = quantity(quantity_of(b));
        return push(std::string(qa.symbol) + "-" + qb.symbol, quantity_value(qa, p_) - quantity_value(qb, p_));
    }

    template <class A, class B, class C>
    Items& sum(A a, B b, C c)
    {
        const QuantityInfo &qa = quantity(quantity_of(a)), &qb = quantity(quantity_of(b)),
                           &qc = quantity(quantity_of(c));
        return push(std::string(qa.symbol) + "+" + qb.symbol + "+" + qc.symbol,
                    quantity_value(qa, p_) + quantity_value(qb, p_) + quantity_value(qc, p_));
    }

private:
    Items& push(std::string voce, double J)
    {
        // The share is formed in double precision from J as passed, before J is stored as a
        // Quantity.
        const double Q23 = p_.cycle.Q23;
        items_.push_back({std::move(voce), ciclo_, J, J / Q23});
        return *this;
    }

    std::vector<BalanceItem>& items_;
    const PlotData& p_;
    const char* ciclo_;
};

}  // namespace

std::vector<BalanceItem> balance_items(const PlotData& p)
{
    using C = IdealCycle;
    const bool real = is_real(p.data.engine());
    std::vector<BalanceItem> items;
    Items cut(items, p, "tagliato");
    cut.add(&C::Q23)
        .add(&C::L23)
        .add(&C::L34)
        .add(&C::L12)
        .add(&C::Ltag)
        .difference(&C::Q23, &C::Ltag)
        .add(&CrankSweep::Lattr)
        .add(&CrankSweep::Lseg)
        .add(&CrankSweep::Lp)
        .difference(&C::Ltag, &CrankSweep::Lp);
    // What a real cycle's losses cost, up to the ideal cycle's net work.
    if (real)
        cut.add(&C::Lc).add(&C::Le4).sum(&C::Ltag, &C::Lc, &C::Le4);
    // Begun only once the cut cycle's rows are complete, since both builders append to the same
    // vector.
    Items theoretical(items, p, "teorico");
    theoretical.add(&C::Q23).add(&C::L23).add(&C::L35).add(&C::L12).add(&C::L51).add(&C::Lteor).difference(&C::Q23,
                                                                                                           &C::Lteor);
    // What a regenerator recovers, and the heat still supplied from outside.
    if (p.data.rigenerazione != 0)
        theoretical.add(&C::Q_rig).add(&C::Q_est);
    if (real)
        theoretical.add(&C::Lc).add(&C::Le).sum(&C::Lteor, &C::Lc, &C::Le);
    return items;
}
