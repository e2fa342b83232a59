/*
 * Turns a recorded list of cairo calls back into a PDF by making the same calls on the library
 * again. readCairoCalls cuts the recording into CairoCall records, and the CairoReplay constructor
 * drops those that belong to no finished surface and opens the font faces. draw then walks the
 * rest in recorded order, finding each object by the number the recording gave it. Surfaces and
 * contexts live for one draw, while the faces last as long as the replay, so draw can be repeated
 * without opening fonts again.
 */
#include "bench/cairo_calls/cairo_replay.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>

namespace tvx::bench {
namespace {

// The names as the recorder writes them, in the order of CairoCall::Kind.
constexpr std::string_view kNames[] = {
    "pdf_surface",   "metadata",       "create",           "finish",
    "ft_face",       "set_font_face",  "select_font_face", "show_text",
    "text_extents",  "set_dash",       "show_page",        "save",
    "restore",       "clip",           "new_sub_path",     "close_path",
    "stroke",        "fill",           "fill_preserve",    "set_line_cap",
    "set_fill_rule", "set_source_rgb", "set_line_width",   "set_font_size",
    "move_to",       "line_to",        "rectangle",        "arc",
    "arc_negative",
};

// "name id id ... 0x1.8p+1 ... 5:hello" : whole numbers name objects, hex
// floats are numbers, "N:" starts a text of N bytes.
CairoCall readCall(std::string_view line) {
  CairoCall call;
  std::size_t at = line.find(' ');
  const std::string_view name = line.substr(0, at);
  std::size_t kind = 0;
  while (kind < std::size(kNames) && kNames[kind] != name) ++kind;
  if (kind == std::size(kNames))
    throw std::runtime_error("a call the replay does not know: " + std::string(name));
  // The index is the Kind, so a name added to kNames needs the same place in the enum: "metadata"
  // at index 1 is Kind::Metadata.
  call.kind = static_cast<CairoCall::Kind>(kind);
  while (at != std::string_view::npos && at < line.size()) {
    const std::size_t start = at + 1;
    const std::size_t colon = line.find(':', start);
    const std::size_t space = line.find(' ', start);
    // A colon after the next space belongs to a later item. In "show_text 3 5:hello" the item at
    // 10 has its space at 11 and the colon at 13, so it is the number 3; the item at 12 has the
    // colon first, so it is a text of 5 bytes.
    if (colon != std::string_view::npos && colon < space) {
      const std::size_t length = std::stoul(std::string(line.substr(start, colon - start)));
      if (colon + 1 + length > line.size()) throw std::runtime_error("a text runs past its line");
      call.texts.emplace_back(line.substr(colon + 1, length));
      // Stepping by the length rather than to the next space lets a text hold spaces and colons of
      // its own.
      at = colon + 1 + length;
      continue;
    }
    const std::string word(line.substr(start, space - start));
    // The prefix alone tells a coordinate from an object number, so 0x1.8p+1 becomes the number
    // 3.0 while a bare 3 becomes an object.
    if (word.rfind("0x", 0) == 0 || word.rfind("-0x", 0) == 0) {
      call.numbers.push_back(std::strtod(word.c_str(), nullptr));
    } else {
      call.objects.push_back(std::stoi(word));
    }
    at = space;
  }
  return call;
}

// The stream writer cairo calls for each piece of the PDF; closure is the string that draw passes
// in, and the pieces are joined in the order they come.
cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The DejaVu file of a family and style: "DejaVu Sans Mono", "Bold" gives
// DejaVuSansMono-Bold.ttf.
std::string fontFile(const std::string& family, const std::string& style) {
  std::string file = "/usr/share/fonts/truetype/dejavu/";
  for (char c : family)
    if (c != ' ') file += c;
  // The Book style has no suffix in its file name: "DejaVu Sans", "Book" gives DejaVuSans.ttf.
  if (style != "Book") file += "-" + style;
  return file + ".ttf";
}

}  // namespace

std::vector<CairoCall> readCairoCalls(std::string_view recording) {
  std::vector<CairoCall> calls;
  // A text may hold a newline, so each line is read by its own lengths.
  while (!recording.empty()) {
    std::size_t end = 0;
    for (;;) {
      const std::size_t newline = recording.find('\n', end);
      if (newline == std::string_view::npos) throw std::runtime_error("a call without its end");
      // A newline inside a text is skipped over: the text's length says so.
      CairoCall call;
      try {
        call = readCall(recording.substr(0, newline));
      } catch (const std::runtime_error&) {
        // The next try keeps the same start and reaches one newline further. For a text "a",
        // newline, "b" written as "show_text 2 3:a", newline, "b", the first cut has 15 bytes
        // where the text needs 17 and throws; the second cut has all 17.
        end = newline + 1;
        continue;
      }
      calls.push_back(std::move(call));
      recording.remove_prefix(newline + 1);
      break;
    }
  }
  return calls;
}

namespace {

// Only what ends on a finished page counts: the surfaces finished, the
// contexts drawing on them. A surface the program used for measuring alone
// is none of a plain program's work.
std::vector<CairoCall> drawnCalls(std::vector<CairoCall> calls) {
  // Surface and context numbers go into this one set, so the filter relies on the two never
  // sharing a number. Surfaces must be in it before the contexts are looked at, hence two passes:
  // "finish 1" keeps 1, then "create 2 1" keeps context 2.
  std::set<int> kept;
  for (const CairoCall& call : calls)
    if (call.kind == CairoCall::Kind::Finish) kept.insert(call.objects[0]);
  for (const CairoCall& call : calls)
    if (call.kind == CairoCall::Kind::Create && kept.count(call.objects[1]))
      kept.insert(call.objects[0]);
  std::erase_if(calls, [&](const CairoCall& call) {
    // A face call names a face first, which is never looked up in kept, so it has to be let
    // through by its kind.
    return call.kind != CairoCall::Kind::FtFace && !kept.count(call.objects[0]);
  });
  return calls;
}

}  // namespace

CairoReplay::CairoReplay(std::vector<CairoCall> calls) : calls_(drawnCalls(std::move(calls))) {
  // Set up by the first replay and shared by later ones; if it throws, the next construction tries
  // again.
  static FT_Library library = [] {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) != 0) throw std::runtime_error("no FreeType");
    return made;
  }();
  for (const CairoCall& call : calls_) {
    if (call.kind == CairoCall::Kind::FtFace) {
      FT_Face face = nullptr;
      const std::string file = fontFile(call.texts.at(0), call.texts.at(1));
      if (FT_New_Face(library, file.c_str(), 0, &face) != 0)
        throw std::runtime_error("no font file " + file);
      // The second object is the FreeType load flags. The FT_Face has to stay open for as long as
      // cairo may use the face made from it.
      faces_[call.objects[0]] = cairo_ft_font_face_create_for_ft_face(face, call.objects[1]);
    } else if (call.kind != CairoCall::Kind::TextExtents) {
      ++drawing_;
    }
  }
}

CairoReplay::~CairoReplay() {
  for (auto& [id, face] : faces_) cairo_font_face_destroy(static_cast<cairo_font_face_t*>(face));
}

// A call naming a surface, context or face that was not made before it ends in std::out_of_range
// from at().
std::string CairoReplay::draw() const {
  std::string pdf;
  std::map<int, cairo_surface_t*> surfaces;
  std::map<int, cairo_t*> contexts;
  using K = CairoCall::Kind;
  for (const CairoCall& c : calls_) {
    const std::vector<double>& n = c.numbers;
    // Looked up only when a case asks for it, because in PdfSurface, Metadata and Finish the first
    // object is a surface, not a context.
    auto cr = [&] { return contexts.at(c.objects[0]); };
    const char* text = c.texts.empty() ? "" : c.texts[0].c_str();
    switch (c.kind) {
      case K::PdfSurface:
        surfaces[c.objects[0]] = cairo_pdf_surface_create_for_stream(append, &pdf, n[0], n[1]);
        break;
      case K::Metadata:
        cairo_pdf_surface_set_metadata(surfaces.at(c.objects[0]),
                                       static_cast<cairo_pdf_metadata_t>(c.objects[1]), text);
        break;
      case K::Create:
        contexts[c.objects[0]] = cairo_create(surfaces.at(c.objects[1]));
        break;
      case K::Finish:
        // Finishing makes cairo write the rest of the document through append, so pdf is complete
        // only after this.
        cairo_surface_finish(surfaces.at(c.objects[0]));
        break;
      case K::SetFontFace:
        cairo_set_font_face(cr(), static_cast<cairo_font_face_t*>(faces_.at(c.objects[1])));
        break;
      case K::SelectFontFace:
        cairo_select_font_face(cr(), text, static_cast<cairo_font_slant_t>(c.objects[1]),
                               static_cast<cairo_font_weight_t>(c.objects[2]));
        break;
      case K::ShowText:
        cairo_show_text(cr(), text);
        break;
      case K::SetDash:
        // The dash lengths come first and the offset last: a count of 2 with the numbers 4, 2, 0
        // means dashes 4 and 2 from offset 0. With a count of 0 the offset stands alone and the
        // line is solid.
        cairo_set_dash(cr(), n.data(), c.objects[1], n.back());
        break;
      case K::ShowPage:
        cairo_show_page(cr());
        break;
      case K::Save:
        cairo_save(cr());
        break;
      case K::Restore:
        cairo_restore(cr());
        break;
      case K::Clip:
        cairo_clip(cr());
        break;
      case K::NewSubPath:
        cairo_new_sub_path(cr());
        break;
      case K::ClosePath:
        cairo_close_path(cr());
        break;
      case K::Stroke:
        cairo_stroke(cr());
        break;
      case K::Fill:
        cairo_fill(cr());
        break;
      case K::FillPreserve:
        cairo_fill_preserve(cr());
        break;
      case K::SetLineCap:
        cairo_set_line_cap(cr(), static_cast<cairo_line_cap_t>(c.objects[1]));
        break;
      case K::SetFillRule:
        cairo_set_fill_rule(cr(), static_cast<cairo_fill_rule_t>(c.objects[1]));
        break;
      case K::SetSourceRgb:
        cairo_set_source_rgb(cr(), n[0], n[1], n[2]);
        break;
      case K::SetLineWidth:
        cairo_set_line_width(cr(), n[0]);
        break;
      case K::SetFontSize:
        cairo_set_font_size(cr(), n[0]);
        break;
      case K::MoveTo:
        cairo_move_to(cr(), n[0], n[1]);
        break;
      case K::LineTo:
        cairo_line_to(cr(), n[0], n[1]);
        break;
      case K::Rectangle:
        cairo_rectangle(cr(), n[0], n[1], n[2], n[3]);
        break;
      case K::Arc:
        cairo_arc(cr(), n[0], n[1], n[2], n[3], n[4]);
        break;
      case K::ArcNegative:
        cairo_arc_negative(cr(), n[0], n[1], n[2], n[3], n[4]);
        break;
      case K::FtFace:
      case K::TextExtents:
        // Faces were read beforehand; measurements are not drawing.
        break;
    }
  }
  for (auto& [id, context] : contexts) cairo_destroy(context);
  // The surfaces hold the address of pdf, so they are released before it is handed back.
  for (auto& [id, surface] : surfaces) cairo_surface_destroy(surface);
  return pdf;
}

}  // namespace tvx::bench
