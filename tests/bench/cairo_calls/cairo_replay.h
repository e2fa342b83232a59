#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::bench {

// One drawing call as cairo_call_recorder.cpp wrote it down: its name, the
// objects it names (a context, a surface, a face), its numbers and its text.
struct CairoCall {
  enum class Kind {
    PdfSurface,
    Metadata,
    Create,
    Finish,
    FtFace,
    SetFontFace,
    SelectFontFace,
    ShowText,
    TextExtents,
    SetDash,
    ShowPage,
    Save,
    Restore,
    Clip,
    NewSubPath,
    ClosePath,
    Stroke,
    Fill,
    FillPreserve,
    SetLineCap,
    SetFillRule,
    SetSourceRgb,
    SetLineWidth,
    SetFontSize,
    MoveTo,
    LineTo,
    Rectangle,
    Arc,
    ArcNegative
  };
  Kind kind;
  std::vector<int> objects;
  std::vector<double> numbers;
  std::vector<std::string> texts;
};

// The calls of a recording. Throws std::runtime_error on a line it cannot
// read.
std::vector<CairoCall> readCairoCalls(std::string_view recording);

// A plain cairo program drawing the recorded pages: the same calls, straight
// to the library, with each face read once from its font file beforehand,
// as such a program would. The text measurements are left out, since a
// program that knows its pages needs none. Returns the PDF.
class CairoReplay {
 public:
  explicit CairoReplay(std::vector<CairoCall> calls);
  ~CairoReplay();
  CairoReplay(const CairoReplay&) = delete;
  CairoReplay& operator=(const CairoReplay&) = delete;

  std::string draw() const;
  std::size_t drawingCalls() const { return drawing_; }

 private:
  std::vector<CairoCall> calls_;
  std::map<int, void*> faces_;  // cairo_font_face_t*, by the recording's number
  std::size_t drawing_ = 0;
};

}  // namespace tvx::bench
