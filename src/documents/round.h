// Round numbers for the axes and the ranges of the plot program: 1, 2 or 5
// times a power of ten.
#pragma once

// The largest round number not above `limit` (> 0).
double round_step_at_most(double limit);

// The round number nearest to `raw` (> 0) on a logarithmic scale.
double round_step_nearest(double raw);
