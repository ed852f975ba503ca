/*
 * Prints the data set's observations to the report and its variable names to the console.
 */
#pragma once

namespace korvanti {

struct Context;

void ObservationListing(Context& ctx, int cell_width, int decimals);
void ShowVariableNames(Context& ctx);

}  // namespace korvanti
