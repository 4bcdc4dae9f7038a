// The questions of an exercise: quantities of the report, and of one crank
// step, each with its unit and the line of the worked solution that finds
// it; the class's key, one row per exercise.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "documents/plot_data.h"

struct Question {
    const char* name;  // as in the report ("T2c", "rendimento"), or of the crank step ("P", "Ft", "Fa")
    const char* unit;  // "" for a pure number
    const char* step;  // the name of its line in the worked solution
    double (*value)(const PlotData& p, int angle);
};

// Every question that can be asked, and the ones asked when none are named.
const std::vector<Question>& questions();
inline constexpr const char* default_questions = "T2c,V3,L12,Q23,T4c,Ltag,rendimento,rend_teor";

// The questions named in `list` (names separated by commas); false, with
// the first name that is not a question, or that is named again, in `bad`
// (and `repeated` set for the second), if there is one.
bool questions_named(const std::string& list, std::vector<const Question*>& asked, std::string& bad, bool& repeated);

// The names of every question, for a message.
std::string question_names();

// The key of N exercises, seeds `seed` to seed + count - 1: a header line,
// then one row per exercise: the seed, the page's address of the exercise,
// its inputs (T1c, T3c, P2, alesaggio, cilindrata, and the angle of its
// crank step), then the answers, each with the fewest digits that read
// back as the stored float.  With `decimal_comma`, for an Italian
// spreadsheet, ';' between the fields and ',' before the decimals.
std::string exercise_key(std::uint32_t seed, int count, int level, const std::string& asked_list,
                         const std::vector<const Question*>& asked, bool decimal_comma);

// The page's address of an exercise: "?esercizio=S", with the level and the
// questions where they are not the usual ones.
std::string exercise_address(std::uint32_t seed, int level, const std::string& asked_list);
