#include "documents/balance.h"

#include <utility>

#include "documents/inputs.h"
#include "documents/quantities.h"

namespace {

// The items of one cycle: its quantities, or a difference of two, by the
// symbols of the table of quantities.
class Items {
public:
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

private:
    Items& push(std::string voce, double J)
    {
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
    std::vector<BalanceItem> items;
    Items(items, p, "tagliato")
        .add(&C::Q23)
        .add(&C::L23)
        .add(&C::L34)
        .add(&C::L12)
        .add(&C::Ltag)
        .difference(&C::Q23, &C::Ltag)
        .add(&CrankSweep::Lattr)
        .add(&CrankSweep::Lseg)
        .add(&CrankSweep::Lp)
        .difference(&C::Ltag, &CrankSweep::Lp);
    Items(items, p, "teorico")
        .add(&C::Q23)
        .add(&C::L23)
        .add(&C::L35)
        .add(&C::L12)
        .add(&C::L51)
        .add(&C::Lteor)
        .difference(&C::Q23, &C::Lteor);
    if (!is_real(p.data.engine()))
        return items;
    // What a real cycle's losses cost, and what its regenerator gives.
    Items(items, p, "tagliato").add(&C::Lc).add(&C::Le4);
    Items(items, p, "teorico").add(&C::Lc).add(&C::Le).add(&C::Q_rig).add(&C::Q_est);
    return items;
}
