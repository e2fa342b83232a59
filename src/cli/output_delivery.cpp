/*
 * Hands a command's finished bytes either to the standard output or to the atomic file writer.
 */
#include "cli/output_delivery.h"

#include <ostream>

#include "cli/output_form.h"
#include "core/failure.h"
#include "platform/devices/atomic_file.h"

namespace tvx::cli {

void deliverOutput(const std::string& path, std::ostream& standardOutput,
                   platform::Devices& devices, std::string_view bytes) {
  if (path != kStandardStream) {
    platform::writeFileAtomically(devices, path, bytes);
    return;
  }
  standardOutput.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushed before the test, since buffered bytes may meet their write error only now.
  standardOutput.flush();
  if (!standardOutput)
    throw core::Failure{core::ExitStatus::Failed, "cannot write the standard output"};
}

}  // namespace tvx::cli
