// The report for the usual inputs, 20 and 650, block by block, as the
// reference values give it.  The travel on the 360° row is fixed only to its
// first four digits, so the sweep block has "2.245..e-10" in its place.
#pragma once

#include <string>

// Fixed text to hold a computed report against, kept as three strings so that each part can be
// matched or searched for by itself. Every character counts: the leading space on most lines, the
// space before some line ends, the blank lines and the closing newline. Numbers carry at most six
// significant digits with trailing zeros dropped, as a default C++ stream prints them. The strings
// are const at namespace scope, so each source that includes the header gets its own copy and no
// link clash.
const std::string usual_engine_block =
    " T1c = 20 P2 = 8 atm  T3c = 650\n"
    " corsa = 43.6639 mm\n"
    " massa dell'aria = 0.120195 grammi  Cp = 0.125784 joule  Cv = 0.0912686 joule \n"
    " R = 0.0344958 joule \n";

// The figures depend on one another, so they change together: Ltag is L23 + L34 - L12, here
// 13.5308 + 26.2152 - 21.6995 = 18.0465, and rend is Ltag / Q23 = 18.0465 / 49.3381 = 0.365773.
// Lteor uses L35 in place of L34 and also takes off L51; redone from the printed figures it can
// differ in the last digits, which are rounded.
const std::string usual_cycle_block =
    " T2c = 257.754 C \n"
    " V2 = 22.6431 V3 = 39.3771 L12 = 21.6995 joule \n"
    " T4c = 362.769 T5c = 236.537\n"
    " L23 = 13.5308 joule L34 = 26.2152 joule L35 = 37.7361 joule L51 = 7.46964 joule\n"
    " Q23 = 49.3381 joule \n"
    " Ltag = 18.0465 rend = 0.365773\n"
    " Lteor = 22.0979 rend_teor = 0.447887\n";

// La is a running total, not a value per row: the 360 row ends at 1.11459, and adding Lseg gives
// Lp, 0.873279 + 1.11459 = 1.98787. P holds at 7 from 130 to 250, and Ft with it. The tiny Fa at
// 180 and 360 is kept as printed, not as zero. The px on the 360 row is no number, so a plain
// string comparison with a real report fails there.
const std::string usual_sweep_block =
    " coeff_attr = 0.1\n"
    "\n"
    "px= 0.265825 angolo= 10 P= 0.00858583 Ft= 1.92898 Fa= 0.00670333 La= 1.78191e-06\n"
    "px= 1.06094 angolo= 20 P= 0.0350369 Ft= 7.87176 Fa= 0.0539724 La= 4.46963e-05\n"
    "px= 2.37775 angolo= 30 P= 0.0815471 Ft= 18.3212 Fa= 0.184135 La= 0.000287168\n"
    "px= 4.2019 angolo= 40 P= 0.152181 Ft= 34.1906 Fa= 0.443224 La= 0.00109567\n"
    "px= 6.50988 angolo= 50 P= 0.253612 Ft= 56.9792 Fa= 0.883401 La= 0.00313454\n"
    "px= 9.2661 angolo= 60 P= 0.39646 Ft= 89.0729 Fa= 1.56646 La= 0.00745207\n"
    "px= 12.4198 angolo= 70 P= 0.597706 Ft= 134.287 Fa= 2.56955 La= 0.0155557\n"
    "px= 15.9026 angolo= 80 P= 0.885187 Ft= 198.875 Fa= 3.99534 La= 0.0294704\n"
    "px= 19.6265 angolo= 90 P= 1.30636 Ft= 293.501 Fa= 5.99107 La= 0.0517806\n"
    "px= 23.4847 angolo= 100 P= 1.94649 Ft= 437.32 Fa= 8.78562 La= 0.0856777\n"
    "px= 27.3538 angolo= 110 P= 2.96945 Ft= 667.147 Fa= 12.7658 La= 0.135069\n"
    "px= 31.0981 angolo= 120 P= 4.71876 Ft= 1060.17 Fa= 18.6444 La= 0.204879\n"
    "px= 34.5765 angolo= 130 P= 7 Ft= 1572.69 Fa= 24.383 La= 0.289694\n"
    "px= 37.6504 angolo= 140 P= 7 Ft= 1572.69 Fa= 20.3874 La= 0.352363\n"
    "px= 40.1918 angolo= 150 P= 7 Ft= 1572.69 Fa= 15.8062 La= 0.392533\n"
    "px= 42.0916 angolo= 160 P= 7 Ft= 1572.69 Fa= 10.7832 La= 0.413019\n"
    "px= 43.2664 angolo= 170 P= 7 Ft= 1572.69 Fa= 5.46528 La= 0.419439\n"
    "px= 43.6639 angolo= 180 P= 7 Ft= 1572.69 Fa= 7.97413e-05 La= 0.419439\n"
    "px= 43.2664 angolo= 190 P= 7 Ft= 1572.69 Fa= 5.46512 La= 0.421612\n"
    "px= 42.0917 angolo= 200 P= 7 Ft= 1572.69 Fa= 10.783 La= 0.434279\n"
    "px= 40.1919 angolo= 210 P= 7 Ft= 1572.69 Fa= 15.8061 La= 0.464307\n"
    "px= 37.6505 angolo= 220 P= 7 Ft= 1572.69 Fa= 20.3873 La= 0.51612\n"
    "px= 34.5766 angolo= 230 P= 7 Ft= 1572.69 Fa= 24.3829 La= 0.59107\n"
    "px= 31.0982 angolo= 240 P= 7 Ft= 1572.69 Fa= 27.6578 La= 0.687275\n"
    "px= 27.3539 angolo= 250 P= 7 Ft= 1572.69 Fa= 30.0932 La= 0.799953\n"
    "px= 23.4848 angolo= 260 P= 5.39353 Ft= 1211.77 Fa= 24.344 La= 0.894141\n"
    "px= 19.6266 angolo= 270 P= 4.00452 Ft= 899.697 Fa= 18.365 La= 0.964998\n"
    "px= 15.9027 angolo= 280 P= 3.09062 Ft= 694.37 Fa= 13.9497 La= 1.01695\n"
    "px= 12.4199 angolo= 290 P= 2.46681 Ft= 554.22 Fa= 10.6049 La= 1.05388\n"
    "px= 9.26619 angolo= 300 P= 2.03013 Ft= 456.111 Fa= 8.02133 La= 1.07918\n"
    "px= 6.50995 angolo= 310 P= 1.72017 Ft= 386.472 Fa= 5.99185 La= 1.09569\n"
    "px= 4.20197 angolo= 320 P= 1.50008 Ft= 337.023 Fa= 4.36897 La= 1.10578\n"
    "px= 2.3778 angolo= 330 P= 1.34681 Ft= 302.588 Fa= 3.04115 La= 1.11132\n"
    "px= 1.06097 angolo= 340 P= 1.24589 Ft= 279.914 Fa= 1.91925 La= 1.11385\n"
    "px= 0.265841 angolo= 350 P= 1.18849 Ft= 267.019 Fa= 0.927933 La= 1.11459\n"
    "px= 2.245..e-10 angolo= 360 P= 1.16986 Ft= 262.833 Fa= 2.66532e-05 La= 1.11459\n"
    "\n"
    " Lseg= 0.873279 Lp = 1.98787\n"
    "\n";
