/*
 * Turns a rank into its ordinal label, ignoring ranks out of range.
 */
#include "game/screens/Rank.h"
#include <string>

void Rank::SetRank(int rank) {
    if (rank < 1 || rank > 10) return;
    // Ranks 4 to 10 share "th", so 4 gives "4<sup>th". The choice holds only within the range
    // checked above: 21 would get "th" too.
    const char* suffix = rank == 1 ? "st" : rank == 2 ? "nd" : rank == 3 ? "rd" : "th";
    text->SetText(std::to_string(rank) + "<sup>" + suffix);
}
