#include "documents/student.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

double four_digits(double value)
{
    if (!std::isfinite(value) || value == 0)
        return value;
    char text[32];  // "-1.234e-308" at most
    std::snprintf(text, sizeof text, "%.3e", value);
    return std::strtod(text, nullptr);
}

StudentWork student_work(const PlotData& p, int angle, bool degrees)
{
    // Each line of the worked solution, rounded as it is written down; what
    // one line computes is one calculation, rounded once.
    const auto f = four_digits;
    const Engine& e = p.data.engine();
    const double pi = 3.14159, k = 1.4, alesaggio = e.alesaggio, V1 = e.V1, P1 = 1, P2 = e.P2;
    const double coeff_attr = e.coeff_attr, Fseg = e.Fseg;
    StudentWork w{};

    const double Sup_cil = f(alesaggio / 20 * (alesaggio / 20) * pi);
    w.corsa = f(V1 / Sup_cil * 10);
    const double r = f(w.corsa / 2), b = f(w.corsa * 2.5);
    const double T1 = f(p.T1c + 273), T3 = f(p.T3c + 273);
    w.Maria = f(352.17 / T1 * V1 / 1000);
    w.Cp = f(w.Maria * 0.25 * 4.186);
    w.Cv = f(w.Maria * 0.1814 * 4.186);
    w.R = f(w.Maria * 0.287);

    const double e1 = f((k - 1) / k), e2 = f(1 / k);
    const double T2 = f(T1 * std::pow(P2 / P1, e1));
    w.T2c = f(T2 - 273);
    w.L12 = f((T2 - T1) * w.Cv);
    w.V2 = f(V1 * std::pow(P1 / P2, e2));
    w.V3 = f(w.V2 * T3 / T2);
    w.Q23 = f((T3 - T2) * w.Cp);
    const double P3 = P2;
    const double T4 = f(T3 * std::pow(w.V3 / V1, k - 1));
    w.T4c = f(T4 - 273);
    const double T5 = f(T3 * std::pow(P1 / P2, e1));
    w.T5c = f(T5 - 273);
    w.L23 = f((T3 - T2) * w.R);
    w.L34 = f((T3 - T4) * w.Cv);
    w.L35 = f((T3 - T5) * w.Cv);
    w.L51 = f((T5 - T1) * w.R);
    w.Ltag = f(w.L23 + w.L34 - w.L12);
    w.Lteor = f(w.L23 + w.L35 - w.L12 - w.L51);
    w.rendimento = f(w.Ltag / w.Q23);
    w.rend_teor = f(w.Lteor / w.Q23);

    // The crank, step by step: the one asked about, and every one for the
    // friction of the turn.
    double pprec = 0, Lattr = 0;
    for (int i = 1; i <= 36; ++i) {
        const bool compression = i <= 18;
        const double alfa = f(i * pi / 18);
        const double sine = degrees ? std::sin(i * 10 * 3.14159265358979323846 / 180) : std::sin(alfa);
        const double cosine = degrees ? std::cos(i * 10 * 3.14159265358979323846 / 180) : std::cos(alfa);
        const double sinalfa = f(sine);
        const double ph = f(r - cosine * r);
        // A line of the solution is one calculation: its parts are not rounded.
        const double root = std::sqrt(b * b - r * r * sinalfa * sinalfa);
        const double psucc = f(ph - (b - root));
        const double V = f((w.corsa - psucc) * Sup_cil / 10);
        const double deltap = f(psucc - pprec);
        pprec = psucc;
        double P;
        if (compression)
            P = V > w.V2 ? f(std::pow(V1 / V, 1.4) - 1) : P2 - 1;
        else
            P = V > w.V3 ? f(std::pow(w.V3 / V, 1.4) * P3 - 1) : P3 - 1;
        const double Ft = f(P * Sup_cil * 9.81);
        const double tgbeta = f(r * sinalfa / root);
        const double Fn = f(compression ? Ft * tgbeta : -Ft * tgbeta);
        const double Fattr = f(Fn * coeff_attr);
        Lattr = f(compression ? Fattr * deltap / 1000 + Lattr : Lattr - Fattr * deltap / 1000);
        if (i * 10 == angle) {
            w.P = P;
            w.Ft = Ft;
            w.Fa = Fattr;
        }
    }
    w.Lseg = f((Fseg * w.corsa + Fseg * w.corsa) / 1000);
    w.Lp = f(Lattr + w.Lseg);
    return w;
}
