/*
 * Gathers a line in memory and passes it on whole with CR LF, so text without a following endLine
 * never reaches the channel.
 */
#include "tables/line_writer.h"

namespace tvx {

void ChannelLineWriter::toColumn(int column) { formats::padToColumn(line_, column); }

void ChannelLineWriter::endLine() {
  line_.append("\r\n");
  channel_.write(line_);
  line_.clear();
}

}  // namespace tvx
