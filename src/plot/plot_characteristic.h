#pragma once
#include "core/test_rows.h"
#include "settings/session.h"

namespace tvx {

// Offers the R-X diagram at the end of a screen table and draws it when
// asked. Returns on a cleared text screen.
void plotCharacteristic(Session& session, const TestTable& table);

}  // namespace tvx
