#pragma once
#include <string>

#include "core/assessment.h"
#include "formats/results_csv.h"

namespace tvx::formats {

// The sheet as CSV, which is also the results file: the header and one line
// per written row of every unit, with the values as the table prints them
// and the measured value as typed (empty for a row not tested) with the time
// it was read (measured-at, empty when not known). Lines end
// with CR LF so that any spreadsheet opens it as it is; with DecimalComma the
// separator is ";" and numbers have a decimal comma. readResultsCsv reads it
// back.
std::string resultsCsv(const PlanResult& result, formats::CsvStyle style);

}  // namespace tvx::formats
