// The questions of an exercise: quantities of the report, and of one crank
// step, each with its unit, its words and the line of the worked solution
// that finds it; which of them are fair to ask of an exercise; the class's
// key, one row per exercise.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "documents/plot_data.h"
#include "documents/quantities.h"
#include "documents/student.h"

// A quantity of the table that an exercise may ask (quantities.h), as the
// questions name it.
struct Question {
    int quantity;              // its number in the table of quantities
    const char* name;          // as in the report ("T2c", "rendimento"), or of the crank step ("P", "Ft", "Fa")
    const char* unit;          // "" for a pure number
    const char* step;          // the symbol of its line in the worked solution
    const char* said;          // what it is, in Italian ("lavoro netto del ciclo tagliato 1-2-3-4-1")
    bool crank = false;        // of the crank step
    bool real = false;         // of the real cycle: a table shows it only where a cycle is real
    bool regenerated = false;  // of the regenerator: only where a cycle has one

    // Its value in `p`, of the crank step at `angle` degrees for one of a crank step.
    double value(const PlotData& p, int angle) const;
};

// The question as an exercise asks it: its symbol, its words and its unit,
// "Ltag, lavoro netto del ciclo tagliato 1-2-3-4-1 (J)"; an efficiency
// "(frazione, …)"; a crank step's "al passo di 120°".
std::string question_label(const Question& q, int angle);

// A careful student's work on an exercise (student.h), both ways of taking
// the crank's angle.
struct CarefulWork {
    StudentWork radians, degrees;
    // For a real cycle, whose small net works are differences of large
    // terms, also with the exponents as they are rather than rounded.
    std::vector<StudentWork> more;
};
CarefulWork careful_work(const PlotData& p, int angle);
// The same, from the sheet of `p` at `angle` (sheet_of) already made.
CarefulWork careful_work(const PlotData& p, const Sheet& sheet, int angle);

// Whether `q` is fair to ask of the exercise of `p`, its crank step at
// `angle`, `work` the careful student's: its value is finite and not zero
// but for the rounding of π (the side thrust and its friction at the dead
// centres), and the student finds it (their value of its step) within half
// the usual tolerance, 0.5 %, whichever way they take the angle.
bool fair_question(const Question& q, const PlotData& p, int angle, const CarefulWork& work);
inline constexpr double fair_margin = 0.005;

// Every question that can be asked: the quantities of the table that may
// be, in its order.
const std::vector<Question>& questions();

// The questions asked at `level` where none are named.
inline const char* default_questions_of(int level)
{
    return level == 4 ? real_questions_asked : default_questions;
}

// The questions named in `list` (names separated by commas); false, with
// the first name that is not a question, or that is named again, in `bad`
// (and `repeated` set for the second), if there is one.
bool questions_named(const std::string& list, std::vector<const Question*>& asked, std::string& bad, bool& repeated);

// The names of every question, for a message.
std::string question_names();

// The key of N exercises, seeds `seed` to seed + count - 1: a header line,
// then one row per exercise: the seed, the page's address of the exercise,
// its inputs (those of the cycle, not of the friction, and the angle of
// its crank step), then the answers, each with the fewest digits that read
// back as the stored float; a question not fair to ask of that exercise
// (fair_question) is not asked, and its cell is empty.  With `decimal_comma`, for an Italian
// spreadsheet, ';' between the fields and ',' before the decimals.
std::string exercise_key(std::uint32_t seed, int count, int level, const std::string& asked_list,
                         const std::vector<const Question*>& asked, bool decimal_comma);

// The page's address of an exercise: "?esercizio=S", with the level and the
// questions where they are not the usual ones.
std::string exercise_address(std::uint32_t seed, int level, const std::string& asked_list);
