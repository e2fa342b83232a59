/*
 * Checks that the plot command draws the same diagram as the interactive program, and that it
 * refuses bad targets and modes. A shared table of cases gives each set of settings twice, as
 * command line options and as dialog keystrokes. For PNG, both routes run and their pictures are
 * compared pixel by pixel. For SVG, a Python script reduces the file to a few lines of text, which
 * the tests then read in a fixed order.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli_run.h"
#include "core/measuring_unit.h"
#include "settings/session.h"
#include "settings/settings_dialog.h"
#include "support/memory_platform.h"
#include "support/temp_dir.h"
#include "tables/output_menu.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;
using testing::runCli;
using U = MeasuringUnit;
using Args = std::vector<std::string>;

// The picture the interactive program shows: the settings typed into the
// dialog, a screen table (its summary page and `pages` full pages of rows
// continued), P at the plot offer, on a display that offers only `mode`. The
// program then waits for C on the drawn diagram.
platform::IndexedImage interactivePlot(U unit, const std::string& dialogKeys, int pages, int mode) {
  platform::MemoryPlatform mp;
  mp.graphics.supported = {mode};
  Session session(mp.platform);
  session.settings.unitKind = unit;
  session.settings.unitTitle = std::string(unitTitle(unit));
  // The script ends at P on purpose. With no key left for the wait on the drawn diagram, the read
  // throws ScriptExhausted, which is the expected way out of OutputMenu and leaves the presented
  // picture in mp to be returned.
  mp.console.type(dialogKeys + "B" + "C" + std::string(static_cast<std::size_t>(pages), 'C') + "P");
  SettingsDialog(session);
  EXPECT_THROW(OutputMenu(session), platform::ScriptExhausted);
  EXPECT_EQ(mp.graphics.mode(), mode);
  EXPECT_EQ(mp.graphics.presentedMode, mode);
  return mp.graphics.presented;
}

// A default value, with zero width and height, stands for a failed read, so the size assertions in
// the caller fail before a pixel is indexed.
struct Rgba {
  int width = 0;
  int height = 0;
  std::vector<png_byte> pixels;  // RGB, row by row
};

Rgba decodePng(const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Rgba out;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
  // The format must be set between the two libpng calls: PNG_IMAGE_SIZE depends on it, and with
  // RGB it gives width * height * 3 bytes. The zero row stride passed below keeps rows packed
  // without gaps, as the caller's indexing expects.
  image.format = PNG_FORMAT_RGB;
  out.pixels.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) return Rgba{};
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  return out;
}

// One diagram described for both routes. settings and dialogKeys must express the same values, or
// the pixel comparison fails although the drawing code is right.
struct SamePlot {
  U unit;
  Args settings;
  std::string dialogKeys;
  int pages;  // full screen pages of rows before the plot offer
  int mode;
  int rows;  // rows of the table, written or not
};

// The M1 case must stay first, because later tests take samePlots()[0] for their fixed numbers.
// Between them the four cases use modes 12, 9, 11 and 2, which are the ones the command accepts.
// In the keys, \r ends a typed value and an R before the reach matches --direction reverse.
std::vector<SamePlot> samePlots() {
  return {
      // The worked example of the diagram.
      {U::M1,
       {"--rated", "5", "--reach", "5", "--theta-z1", "75", "--current", "5", "--step", "15"},
       "5\r5\r75\r5\r15\r2",
       0,
       12,
       13},
      {U::M4,
       {"--rated", "5", "--direction", "reverse", "--reach", "5", "--offset", "0.2", "--theta-z1",
        "75", "--tau", "105", "--current", "5", "--step", "15", "--reference", "phase-ground"},
       "5\rR5\r0.2\r75\r105\r5\r15\r1",
       1,
       9,
       24},
      {U::MOB,
       {"--rated", "5", "--reach", "2", "--theta-z1", "45", "--tau", "30", "--current", "8",
        "--step", "15"},
       "5\r2\r45\r30\r8\r15\r2",
       1,
       11,
       21},
      {U::M4G,
       {"--rated", "5", "--direction", "reverse", "--reach", "4", "--theta-z1", "75", "--theta-z0",
        "60", "--k0", "2", "--tau", "95", "--current", "3", "--step", "15"},
       "5\rR4\r75\r60\r2\r95\r3\r15\r",
       0,
       2,
       11},
  };
}

class PlotCommand : public ::testing::Test {
 protected:
  static Args plotArgs(const SamePlot& c, const fs::path& target) {
    Args args{"plot", std::string(core::menuName(c.unit))};
    args.insert(args.end(), c.settings.begin(), c.settings.end());
    // The mode value stays last, since the refusal test replaces it through back().
    args.insert(args.end(), {"-o", target.string(), "--mode", std::to_string(c.mode)});
    return args;
  }

  const tvx::testing::TempDir temp_;
  // Refers into temp_, so temp_ has to be declared, and thereby constructed, first.
  const fs::path& dir_ = temp_.path();
};

TEST_F(PlotCommand, PngHoldsThePixelsTheScreenShows) {
  for (const SamePlot& c : samePlots()) {
    SCOPED_TRACE(std::string(core::menuName(c.unit)) + " mode " + std::to_string(c.mode));
    const platform::IndexedImage screen = interactivePlot(c.unit, c.dialogKeys, c.pages, c.mode);
    const fs::path target = dir_ / "plot.png";
    const auto result = runCli(plotArgs(c, target));
    ASSERT_EQ(result.status, 0) << result.err;

    const Rgba png = decodePng(target);
    ASSERT_EQ(png.width, screen.width);
    ASSERT_EQ(png.height, screen.height);
    // Mismatches are counted over the whole picture, so a failure shows how far the two differ and
    // not just that they do.
    int differing = 0;
    int drawn = 0;
    for (int y = 0; y < png.height; ++y) {
      for (int x = 0; x < png.width; ++x) {
        // Three bytes per pixel: with a width of 640, x = 2 in row y = 1 starts at byte (640 + 2)
        // * 3 = 1926.
        const png_byte* p = &png.pixels[(static_cast<std::size_t>(y) * png.width + x) * 3];
        const platform::Rgb want = screen.colourAt(x, y);
        if (p[0] != want.r || p[1] != want.g || p[2] != want.b) ++differing;
        if (screen.at(x, y) != 0) ++drawn;
      }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(drawn, 2000);  // a diagram, not an empty screen
  }
}

// Counts and positions read from an SVG by a real XML parser.
std::string svgFacts(const std::string& svg) {
  const tvx::testing::TempDir temp;
  const std::string base = temp / "plot";
  // Both streams are temporaries, so each file is flushed and closed at the end of its statement,
  // before the script runs.
  std::ofstream(base + ".svg") << svg;
  std::ofstream(base + ".py")
      << "import sys, xml.dom.minidom\n"
         "d = xml.dom.minidom.parse(sys.argv[1])\n"
         "def of(tag, cls):\n"
         "    return [e for e in d.getElementsByTagName(tag) if e.getAttribute('class') == cls]\n"
         "print(len(of('circle', 'balance-point')), len(of('circle', 'pulled-back-point')),\n"
         "      len(of('path', 'arc')), len(of('line', 'axis')), len(of('line', 'axis-line')))\n"
         "print(' | '.join(t.firstChild.data for t in d.getElementsByTagName('text')))\n"
         "for c in of('circle', 'balance-point'):\n"
         "    print(c.getAttribute('cx'), c.getAttribute('cy'))\n"
         "for a in of('path', 'arc'):\n"
         "    print(a.getAttribute('d'))\n";
  const std::string command = "python3 " + base + ".py " + base + ".svg > " + base + ".out";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(base + ".out");
  std::string out((std::istreambuf_iterator<char>(in)), {});
  return out;
}

TEST_F(PlotCommand, SvgIsXmlWithABalancePointPerRow) {
  for (const SamePlot& c : samePlots()) {
    SCOPED_TRACE(std::string(core::menuName(c.unit)) + " mode " + std::to_string(c.mode));
    const fs::path target = dir_ / "plot.svg";
    const auto result = runCli(plotArgs(c, target));
    ASSERT_EQ(result.status, 0) << result.err;
    std::ifstream in(target);
    const std::string facts = svgFacts(std::string(std::istreambuf_iterator<char>(in), {}));
    std::istringstream lines(facts);
    std::string counts, texts;
    std::getline(lines, counts);
    std::getline(lines, texts);
    // For the M1 case this is "13 13 2 2 1": a balance point and a pulled-back point for each row,
    // two arcs, two axes and one axis-line.
    EXPECT_EQ(counts, std::to_string(c.rows) + " " + std::to_string(c.rows) + " 2 2 1");
    // Searching the joined line also checks that these texts are neighbours in this order.
    EXPECT_NE(texts.find("+X | +R | Characteristic Angle = "), std::string::npos) << texts;
    EXPECT_NE(texts.find(" = theoretical balance point |  = balance point affected by pull-back"),
              std::string::npos)
        << texts;
  }
}

TEST_F(PlotCommand, SvgOfTheWorkedExampleLiesOnItsCircle) {
  // M1, effective reach 10, theta 75, 5 A: window -55..65 across and
  // -25..65 up; the row at 75 degrees is Pf = (12.94, 48.30); both arcs lie
  // on the circle of radius 25 V through the origin and Pf.
  const SamePlot c = samePlots()[0];
  const fs::path target = dir_ / "m1.svg";
  ASSERT_EQ(runCli(plotArgs(c, target)).status, 0);
  std::ifstream in(target);
  std::istringstream lines(svgFacts(std::string(std::istreambuf_iterator<char>(in), {})));
  std::string line;
  // These two reads pass over the counts and the texts.
  std::getline(lines, line);
  std::getline(lines, line);
  std::vector<std::pair<double, double>> points;
  // The row limit is tested before getline, so the first arc line is not consumed as a point and
  // remains for the loop at the end.
  for (int k = 0; k < c.rows && std::getline(lines, line); ++k) {
    std::istringstream xy(line);
    double x = 0, y = 0;
    xy >> x >> y;
    points.emplace_back(x, y);
  }
  ASSERT_EQ(points.size(), 13u);
  const double pfX = (12.94 + 55) / 120 * 640;
  // SVG y grows downwards, so the distance is taken from the top edge, 65: 16.70 / 90 * 480 =
  // 89.07.
  const double pfY = (65 - 48.30) / 90 * 480;
  // Rows start at -15 degrees in steps of 15, so index 6 is the row at -15 + 6 * 15 = 75.
  EXPECT_NEAR(points[6].first, pfX, 0.1);
  EXPECT_NEAR(points[6].second, pfY, 0.1);
  // Row 1, alpha -15, lies at the origin.
  EXPECT_NEAR(points[0].first, 55.0 / 120 * 640, 0.1);
  EXPECT_NEAR(points[0].second, 65.0 / 90 * 480, 0.1);
  // Both axes have the same scale, 640 / 120 = 480 / 90 = 5.333 pixels per volt, so the circle
  // stays round and its radius of 25 V becomes 133.33.
  for (int arc = 0; arc < 2 && std::getline(lines, line); ++arc) {
    EXPECT_NE(line.find(" A 133.33 133.33 0 0 0 "), std::string::npos) << line;
  }
}

// Each refusal must give status 2, its exact message and no file at the target. The other settings
// come from a case that plots successfully, so only the changed argument can be the cause.
TEST_F(PlotCommand, OnlyPngAndSvgAreWritten) {
  const SamePlot c = samePlots()[0];
  const auto result = runCli(plotArgs(c, dir_ / "plot.jpg"));
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, "tvxtest: -o " + (dir_ / "plot.jpg").string() +
                            " is not a picture file: use a name ending in .png or .svg\n");
  EXPECT_FALSE(fs::exists(dir_ / "plot.jpg"));

  Args badMode = plotArgs(c, dir_ / "plot.png");
  badMode.back() = "13";
  const auto refused = runCli(badMode);
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "tvxtest: --mode 13 is not a graphics mode: use 12, 11, 9 or 2\n");
  EXPECT_FALSE(fs::exists(dir_ / "plot.png"));
}

}  // namespace
}  // namespace tvx
