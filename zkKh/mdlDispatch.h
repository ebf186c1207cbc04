#pragma once
// The dispatcher: which driver, with which arguments, opens a function that passed
// its rights check.
#include <QString>

namespace zkKh {

// Runs the driver of the stored function name, compared exactly (letter case
// included); any other name does nothing.
void openModel(const QString& name);

// The hosted control ("zkUser1") that openModel drives for the name; empty for a name it
// does not answer.
QString modelControl(const QString& name);

}  // namespace zkKh
