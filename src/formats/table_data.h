#pragma once
#include <string>

#include "core/setting_checks.h"
#include "core/test_rows.h"
#include "formats/json.h"

namespace tvx::formats {

// The rows of a table as data, for scripts and spreadsheets, with the
// settings and the derived values they were computed from. Every number is
// given twice: as the shortest decimal that reads back as the very same
// single-precision value the table was computed with, and as the text the
// table shows for it (its mask, without the alignment blanks). Rows the
// table leaves out (M4 voltages under 0.1 V) are included with written
// false. Lines end with LF; the text is ASCII.
//
// JSON: one object {"settings": {...}, "derived": {...}, "rows": [...]}.
// Settings a unit does not ask for are left out.
std::string tableJson(const CheckedSettings& checked, const TestTable& table);

// The "settings" and "derived" objects of the JSON form, for other
// documents that describe a unit the same way.
Json settingsJson(const CheckedSettings& checked);
Json derivedJson(const CheckedSettings& checked);

// CSV: the settings and derived values first, as comment lines
// "# name,value", then a header line and one line per row.
std::string tableCsv(const CheckedSettings& checked, const TestTable& table);

}  // namespace tvx::formats
