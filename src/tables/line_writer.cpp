/*
 * Builds each line in memory, where a column is reached by padding with blanks.
 */
#include "tables/line_writer.h"

namespace tvx {

namespace {

void padToColumn(std::string& line, int column) {
  // Column 15 needs 14 characters before it; a line already longer is left uncut, and text follows
  // on.
  const auto wanted = static_cast<std::size_t>(column > 1 ? column - 1 : 0);
  if (line.size() < wanted) line.resize(wanted, ' ');
}

}  // namespace

void TextLineWriter::toColumn(int column) { padToColumn(line_, column); }

void TextLineWriter::endLine() {
  text_.append(line_);
  text_.append("\r\n");
  line_.clear();
}

void ChannelLineWriter::toColumn(int column) { padToColumn(line_, column); }

void ChannelLineWriter::endLine() {
  line_.append("\r\n");
  channel_.write(line_);
  line_.clear();
}

}  // namespace tvx
