// A face (src/console/): brayton; it includes the engine and the reader
// only, never another face.
//
// Console front end: the dialogue with the user, on standard input and
// output.
#pragma once

// Runs the whole dialogue: banner, the two prompts, the three blocks of the
// report and the closing prompt.
void Start();
