#include "tables/line_writer.h"

namespace tvx {

void ChannelLineWriter::toColumn(int column) {
  const auto wanted = static_cast<std::size_t>(column > 1 ? column - 1 : 0);
  if (line_.size() < wanted) line_.resize(wanted, ' ');
}

void ChannelLineWriter::endLine() {
  line_.append("\r\n");
  channel_.write(line_);
  line_.clear();
}

}  // namespace tvx
