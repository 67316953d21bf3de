#pragma once
// The number and date conventions of the program, applied once at start-up
// whatever the machine's regional setting: numbers with a decimal comma,
// short dates as day.month.four-digit year, and the window font.
namespace app {

void ApplyConventions();

} // namespace app
