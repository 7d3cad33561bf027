// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/printer.h"

#include "platform/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/environment.h"
#include "support/pdf_tools.h"
#include "support/temp_dir.h"

// Tests the choice of paper, the PDF of a page, file naming and desktop printing by looking at
// finished output. The PDF tests build a generated picture, write it out through SavePdf and read
// it back with outside PDF tools and a rasteriser. The DesktopPrinterTest cases put a shell script
// in the place of lp, print through it, and compare the returned result with the arguments the
// script recorded and the files in the album folder. Environment variables and the installed
// printer are shared by the whole process, so each test sets the ones it depends on before calling
// the platform code.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using platform::DesktopPrinter;
using platform::DesktopPrinterOptions;
using platform::Image;
using platform::Paper;
using platform::PrintOutcome;
using platform::PrintResult;

using cbtest::Environment;
using cbtest::Field;
using cbtest::Raster;
using cbtest::Render;
using cbtest::Run;
using cbtest::RunOk;

// Reads the raw bytes without skipping white space. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The unnamed stream closes at the end of the statement, so the bytes are on file before a tool
// reads them or a script is run.
void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A page picture whose top-left 64 x 64 pixels are a one-pixel checkerboard, with a colour
// gradient elsewhere: only the picture embedded at full resolution shows every square.
Image TestPage(int side = 1024) {
  // The cast comes first so that the product is worked out in size_t: 1024 x 1024 x 4 is 4,194,304
  // bytes.
  Image image{side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side * 4)};
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * side + x) * 4];
      // A picture of 64 pixels a side or less is all checkerboard. Pixel (0,0) is white and (1,0)
      // black.
      if (x < 64 && y < 64) {
        const std::uint8_t v = (x + y) % 2 ? 0 : 255;
        p[0] = p[1] = p[2] = v;
      } else {
        // Dividing by side - 1 makes the last column exactly 255: at side 1024, x = 1023 gives 255
        // and x = 64 gives 15. A side of 1 never gets here, so the divisor is not zero.
        p[0] = static_cast<std::uint8_t>(x * 255 / (side - 1));
        p[1] = static_cast<std::uint8_t>(y * 255 / (side - 1));
        // A fixed middle blue keeps the smallest channel at 128 or less, so the search for the
        // picture's edges can tell every gradient pixel from white paper.
        p[2] = 128;
      }
      p[3] = 255;
    }
  return image;
}

// Names the file after the paper, so A4 and Letter can share one folder. A failed render is
// reported but does not stop the caller, because a gtest ASSERT cannot be used in a function that
// returns a value.
std::string SavePdf(const cbtest::TempDir& dir, const Image& picture, Paper paper) {
  std::string error;
  const std::vector<std::uint8_t> pdf = platform::RenderPagePdf(picture, paper, "A page", error);
  EXPECT_FALSE(pdf.empty()) << error;
  const std::string path = dir.File(std::string(platform::PaperName(paper)) + ".pdf");
  WriteFile(path, std::string(pdf.begin(), pdf.end()));
  return path;
}

TEST(PrinterPaper, TheLocalesTerritoryPicksLetterOrA4) {
  // The same language appears with different papers, es_MX with Letter and es_ES with A4, so a
  // lookup by language alone would fail.
  const std::pair<const char*, Paper> cases[] = {
      {"en_US.UTF-8", Paper::Letter}, {"en_CA", Paper::Letter},      {"fr_CA.UTF-8", Paper::Letter},
      {"es_MX.UTF-8", Paper::Letter}, {"es_CL", Paper::Letter},      {"fil_PH", Paper::Letter},
      {"en_GB.UTF-8", Paper::A4},     {"de_DE.UTF-8@euro", Paper::A4}, {"fr_FR", Paper::A4},
      {"es_ES.UTF-8", Paper::A4},     {"en_AU", Paper::A4},          {"C", Paper::A4},
      {"C.UTF-8", Paper::A4},         {"POSIX", Paper::A4},          {"", Paper::A4},
      {"en_us", Paper::A4},  // territories are upper case; a malformed name gets the default
  };
  for (const auto& [locale, paper] : cases) EXPECT_EQ(platform::PaperForLocale(locale), paper) << locale;
}

TEST(PrinterPaper, LcAllThenLcPaperThenLangDecide) {
  struct Case {
    std::optional<std::string> all, paper, lang;
    Paper expected;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, Paper::A4},
      {std::nullopt, std::nullopt, "en_US.UTF-8", Paper::Letter},
      {std::nullopt, "de_DE.UTF-8", "en_US.UTF-8", Paper::A4},
      {std::nullopt, "en_US.UTF-8", "de_DE.UTF-8", Paper::Letter},
      {"de_DE.UTF-8", "en_US.UTF-8", "en_US.UTF-8", Paper::A4},
      {"", "en_US.UTF-8", "de_DE.UTF-8", Paper::Letter},  // an empty variable counts as unset
  };
  for (const Case& c : cases) {
    // A new Environment for each row, with all five variables set, keeps the settings of the
    // machine running the test from deciding the answer.
    Environment env;
    env.Set("PAPERSIZE", std::nullopt);
    env.Set("PAPERCONF", "/nonexistent/papersize");  // no system paper: the locale decides
    env.Set("LC_ALL", c.all);
    env.Set("LC_PAPER", c.paper);
    env.Set("LANG", c.lang);
    EXPECT_EQ(platform::PaperFromEnvironment(), c.expected)
        << c.all.value_or("-") << " " << c.paper.value_or("-") << " " << c.lang.value_or("-");
  }
}

// The system's paper (libpaper's PAPERSIZE, PAPERCONF, /etc/papersize) comes before the locale.
TEST(PrinterPaper, TheSystemsPaperComesBeforeTheLocale) {
  cbtest::TempDir dir;
  const std::string conf = dir.File("papersize");
  // In the first four rows the locale alone would give the other paper, so they pass only if the
  // system's paper wins. For example, "a4" with en_US must give A4.
  struct Case {
    std::optional<std::string> size;  // PAPERSIZE
    std::optional<std::string> file;  // the papersize file's text; none: no file
    const char* lang;
    Paper expected;
  } cases[] = {
      {std::nullopt, "a4\n", "en_US.UTF-8", Paper::A4},
      {std::nullopt, "# the system's paper\n\n  Letter \n", "de_DE.UTF-8", Paper::Letter},
      {"letter", "a4\n", "de_DE.UTF-8", Paper::Letter},
      {"", "letter\n", "de_DE.UTF-8", Paper::Letter},           // an empty PAPERSIZE counts as unset
      {"legal", std::nullopt, "de_DE.UTF-8", Paper::A4},        // a paper not printed on: the locale
      {std::nullopt, "a3\nletter\n", "en_US.UTF-8", Paper::Letter},  // the first line only; then the locale
      {std::nullopt, std::nullopt, "en_US.UTF-8", Paper::Letter},
  };
  for (const Case& c : cases) {
    // The file of the row before would otherwise still be there for a row that wants none.
    // Removing a file that does not exist is not an error, so the first round is fine.
    std::filesystem::remove(conf);
    if (c.file) std::ofstream(conf) << *c.file;
    Environment env;
    env.Set("PAPERSIZE", c.size);
    env.Set("PAPERCONF", conf);
    // With these two unset, LANG is the only locale setting that can decide.
    env.Set("LC_ALL", std::nullopt);
    env.Set("LC_PAPER", std::nullopt);
    env.Set("LANG", c.lang);
    EXPECT_EQ(platform::PaperFromEnvironment(), c.expected) << c.size.value_or("-") << " " << c.file.value_or("-");
  }
}

TEST(PrinterPdf, OnePageAtThePapersSizeWithThePictureCentredInsideTheMargin) {
  cbtest::TempDir dir;
  const Image page = TestPage();
  // A4 is 210 x 297 mm, and 210 / 25.4 x 72 gives the 595.276 points that pdfinfo reports.
  for (const auto& [paper, size] : {std::pair{Paper::A4, "595.276 x 841.89 pts (A4)"},
                                    std::pair{Paper::Letter, "612 x 792 pts (letter)"}}) {
    const std::string pdf = SavePdf(dir, page, paper);
    const std::string info = RunOk({"pdfinfo", pdf});
    EXPECT_EQ(Field(info, "Pages"), "1");
    EXPECT_EQ(Field(info, "Page size"), size);

    // At 72 dpi a device pixel is a point: the picture fills the width inside the half-inch
    // margins, centred from top to bottom, and the paper around it stays white.
    const platform::PaperSize paperSize = platform::SizeOf(paper);
    const Raster r = Render(pdf, 72);
    // A part of a point still takes a whole pixel, so 595.276 becomes 596. The small amount taken
    // off keeps a width of 612 with a rounding error from becoming 613.
    ASSERT_EQ(r.width, static_cast<int>(std::ceil(paperSize.width - 1e-6)));
    ASSERT_EQ(r.height, static_cast<int>(std::ceil(paperSize.height - 1e-6)));
    // The bounds start inside out, so the first dark pixel sets all four. If nothing was drawn
    // they stay that way and the checks below fail.
    int left = r.width, right = -1, top = r.height, bottom = -1;
    for (int y = 0; y < r.height; ++y)
      for (int x = 0; x < r.width; ++x) {
        const std::uint8_t* p = r.at(x, y);
        if (std::min({p[0], p[1], p[2]}) < 240) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
      }
    // On A4 the side is 595.276 - 72 = 523.276 and the top edge (841.89 - 523.276) / 2 = 159.3. On
    // Letter they are 540 and 126.
    const double side = paperSize.width - 2 * platform::kPrintMargin;
    const double y0 = (paperSize.height - side) / 2;
    EXPECT_NEAR(left, 36, 1);
    // right is the index of the last dark pixel, so the edge of the picture lies one further on.
    EXPECT_NEAR(right + 1, paperSize.width - 36, 1);
    EXPECT_NEAR(top, y0, 1);
    EXPECT_NEAR(bottom + 1, y0 + side, 1);
  }
}

TEST(PrinterPdf, ThePictureIsEmbeddedAtItsOwnPixelSizeAndRendersBackPixelForPixel) {
  cbtest::TempDir dir;
  const Image page = TestPage();
  const std::string pdf = SavePdf(dir, page, Paper::A4);

  // One image in the file, as many pixels as the page has.
  const std::string list = RunOk({"pdfimages", "-list", pdf});
  std::istringstream lines(list);
  std::string line;
  std::vector<std::string> images;
  std::getline(lines, line), std::getline(lines, line);  // the two heading lines
  while (std::getline(lines, line)) images.push_back(line);
  // pdfimages lists a soft mask on a line of its own, so a single line also shows that an opaque
  // page carries no mask.
  ASSERT_EQ(images.size(), 1u) << list;
  std::istringstream fields(images[0]);
  std::string pageNo, num, type;
  int width = 0, height = 0;
  fields >> pageNo >> num >> type >> width >> height;
  EXPECT_EQ(type, "image");
  EXPECT_EQ(width, 1024);
  EXPECT_EQ(height, 1024);

  // Rendered at 600 dpi a picture pixel covers about 4 x 4 device pixels: the centre of each
  // one shows that pixel alone, so every square of the checkerboard comes back, and so do the
  // gradient's colours next to it.
  const platform::PictureBox box = platform::FitPicture(1024, 1024, platform::SizeOf(Paper::A4), platform::kPrintMargin);
  // On A4 this is about 0.511 points, which at 600 dpi makes 4.26 device pixels for each picture
  // pixel.
  const double pointsPerPixel = box.width / 1024;
  const double scale = 600.0 / 72.0;
  const int cropX = static_cast<int>(box.x * scale), cropY = static_cast<int>(box.y * scale);
  // Renders just the corner, 80 picture pixels or 340 device pixels a side, instead of a whole
  // page of about 4961 x 7016.
  const int cropSide = static_cast<int>(80 * pointsPerPixel * scale);
  const Raster r = Render(pdf, 600,
                          {"-x", std::to_string(cropX), "-y", std::to_string(cropY), "-W", std::to_string(cropSide), "-H",
                           std::to_string(cropSide)});
  ASSERT_EQ(r.width, cropSide);
  int wrong = 0;
  for (int py = 0; py < 76; ++py)
    for (int px = 0; px < 76; ++px) {
      // The crop offset is taken off after rounding down, since the crop itself starts on a whole
      // pixel. For px = 0 this is (36 + 0.256) x 8.333 = 302, less 300, so column 2. Stopping at
      // 76 of the 80 pixels keeps every sample inside the crop.
      const int dx = static_cast<int>((box.x + (px + 0.5) * pointsPerPixel) * scale) - cropX;
      const int dy = static_cast<int>((box.y + (py + 0.5) * pointsPerPixel) * scale) - cropY;
      const std::uint8_t* want = &page.rgba[(static_cast<std::size_t>(py) * 1024 + px) * 4];
      const std::uint8_t* got = r.at(dx, dy);
      const int tolerance = 4;
      // Mismatches are counted so that a bad render gives one failure, not thousands. A tolerance
      // of 4 allows for small colour changes, while neighbouring squares differ by 255.
      for (int c = 0; c < 3; ++c)
        if (std::abs(int(got[c]) - int(want[c])) > tolerance) ++wrong;
    }
  EXPECT_EQ(wrong, 0);
}

TEST(PrinterPdf, TransparentPixelsPrintAsPaperAndABadPictureIsRefused) {
  cbtest::TempDir dir;
  // Four black pixels with zero alpha: if the alpha were dropped, they would print as a black
  // square.
  Image clear{2, 2, std::vector<std::uint8_t>(16, 0)};
  const std::string pdf = SavePdf(dir, clear, Paper::A4);
  const Raster r = Render(pdf, 72);
  for (int y = 0; y < r.height; y += 7)
    for (int x = 0; x < r.width; x += 7) ASSERT_GE(r.at(x, y)[0], 250) << x << "," << y;  // edges blend a little

  // An empty picture, a 4 x 4 one with 15 of its 64 bytes, and a 40000 x 1 one with no pixels at
  // all. Each must give an empty PDF and a reason.
  for (const Image& bad : {Image{}, Image{4, 4, std::vector<std::uint8_t>(15)}, Image{40000, 1, {}}}) {
    std::string error;
    EXPECT_TRUE(platform::RenderPagePdf(bad, Paper::A4, "t", error).empty());
    EXPECT_NE(error.find("cannot be printed"), std::string::npos) << error;
  }
}

TEST(PrinterFileName, TitlesBecomePlainFileNames) {
  // Slashes and control characters become dashes, outer spaces and leading dots go, and a title
  // with nothing left gets the default name. The tab title is "tab", a tab character and "here".
  const std::pair<const char*, const char*> cases[] = {
      {"Cat to colour", "Cat to colour.pdf"}, {"a/b/../c", "a-b-..-c.pdf"},   {"..", "Colouring page.pdf"},
      {"  .hidden ", "hidden.pdf"},           {"", "Colouring page.pdf"},     {"tab\there", "tab-here.pdf"},
  };
  for (const auto& [title, name] : cases) EXPECT_EQ(platform::PdfFileName(title), name) << title;
  // Whatever a title holds, the name is one plain file name that fits beside its numbered
  // and temporary forms.
  for (const std::string& title : {std::string("/etc/passwd"), std::string("../../../x"), std::string("a\0b/..", 6),
                                  std::string(300, 'n'), std::string(100, '/')}) {
    // The explicit length of 6 in the list keeps the zero byte inside that title; without it the
    // string would end after "a".
    const std::string name = platform::PdfFileName(title);
    EXPECT_TRUE(platform::IsPlainPathComponent(name)) << name;
    EXPECT_LE(name.size(), platform::kMaxFileNameBytes) << name;
    EXPECT_EQ(name.substr(name.size() - 4), ".pdf");
  }
}

// A print service stand-in: a script named lp on a PATH of its own, which keeps its arguments
// and a copy of the file, prints what it is told to and exits with the code it is told to.
class DesktopPrinterTest : public ::testing::Test {
 protected:
  // The script writes its arguments one to a line before the body runs, so they are kept even if
  // the body fails or hangs. The body sets the output and exit code. It must call programs by full
  // path, such as /bin/cp, because PATH holds only the bin folder.
  void FakeLp(const std::string& body) {
    fs::create_directories(bin());
    const fs::path script = bin() / "lp";
    WriteFile(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + dir_.File("args") + "'\n" + body + "\n");
    // Without the execute permission the script could not be started as a program.
    fs::permissions(script, fs::perms::owner_all);
  }
  fs::path bin() const { return dir_.path() / "bin"; }
  fs::path album() const { return dir_.path() / "Pictures" / "MyArt"; }
  std::vector<std::string> Args() const {
    std::istringstream in(ReadText(dir_.File("args")));
    std::vector<std::string> args;
    for (std::string line; std::getline(in, line);) args.push_back(line);
    return args;
  }
  std::vector<std::string> AlbumFiles() const {
    std::vector<std::string> names;
    std::error_code ec;
    // With an error code given, a missing album folder yields no entries instead of throwing, so
    // "never created" and "empty" look the same.
    for (const auto& e : fs::directory_iterator(album(), ec)) names.push_back(e.path().filename().string());
    // Folder order is unspecified. Sorted, "Cat (2).pdf" comes before "Cat.pdf", since a space
    // sorts before a dot.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Fills in only the options a test left empty, so a test can point the folder or the album
  // elsewhere.
  PrintResult Print(const Image& picture, const std::string& title, DesktopPrinterOptions options = {}) {
    if (options.picturesFolder.empty()) options.picturesFolder = (dir_.path() / "Pictures").string();
    if (options.album.empty()) options.album = "MyArt";
    Environment env;  // only the printer sees this PATH
    env.Set("PATH", bin().string());
    DesktopPrinter printer(options);
    PrintResult result;
    int answers = 0;
    // The callback writes to local variables, so it has to run before PrintPage returns; the count
    // also catches a second answer.
    printer.PrintPage(picture, title, [&](const PrintResult& r) { result = r, ++answers; });
    EXPECT_EQ(answers, 1);
    return result;
  }

  cbtest::TempDir dir_;
};

TEST_F(DesktopPrinterTest, TheSystemsPrintServiceGetsTheOnePagePdfAsOneArgument) {
  // The file is the third argument, after -t and the title. It is copied while the script runs,
  // because the printer's own file is gone afterwards.
  FakeLp("/bin/cp \"$3\" '" + dir_.File("printed.pdf") + "'\necho 'request id is Fake-1 (1 file(s))'");
  const PrintResult result = Print(TestPage(256), "My cat");
  EXPECT_EQ(result.outcome, PrintOutcome::Sent) << result.message;
  EXPECT_EQ(result.message, "The page went to the printer: request id is Fake-1 (1 file(s))");

  const std::vector<std::string> args = Args();
  ASSERT_EQ(args.size(), 3u);
  EXPECT_EQ(args[0], "-t");
  EXPECT_EQ(args[1], "My cat");
  EXPECT_EQ(fs::path(args[2]).filename(), "My cat.pdf");
  EXPECT_TRUE(fs::path(args[2]).is_absolute());
  EXPECT_FALSE(fs::exists(args[2])) << "the temporary file is removed once the service has it";
  EXPECT_EQ(Field(RunOk({"pdfinfo", dir_.File("printed.pdf")}), "Pages"), "1");
  EXPECT_TRUE(AlbumFiles().empty()) << "nothing is saved when it printed";
}

TEST_F(DesktopPrinterTest, WithoutAPrintServiceThePdfIsSavedInTheGalleryFolderUnderANewName) {
  fs::create_directories(bin());  // an empty PATH folder: there is no lp
  const PrintResult first = Print(TestPage(64), "Cat");
  ASSERT_EQ(first.outcome, PrintOutcome::Saved) << first.message;
  EXPECT_EQ(first.path, (album() / "Cat.pdf").string());
  EXPECT_EQ(first.message, "There is no print service, so it was saved as a PDF: " + first.path);
  const std::string firstBytes = ReadText(first.path);
  // rfind from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(firstBytes.rfind("%PDF-", 0), 0u);

  // Printing again never replaces the first file, and no temporary file is left behind.
  const PrintResult second = Print(TestPage(32), "Cat");
  ASSERT_EQ(second.outcome, PrintOutcome::Saved) << second.message;
  EXPECT_EQ(second.path, (album() / "Cat (2).pdf").string());
  EXPECT_EQ(ReadText(first.path), firstBytes);
  EXPECT_EQ(AlbumFiles(), (std::vector<std::string>{"Cat (2).pdf", "Cat.pdf"}));
  EXPECT_EQ((fs::status(second.path).permissions() & fs::perms::all),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(DesktopPrinterTest, APrintServiceThatRefusesOrHangsLeadsToASavedPdfThatSaysWhy) {
  struct Case {
    std::string lp;
    std::string why;
  };
  // The three rows are a service that explains itself on stderr, one that fails silently, so the
  // message falls back to its path and code, and one that never answers in time. There exec turns
  // the shell into sleep, so no separate child is left running.
  const Case cases[] = {
      {"echo 'lp: Error - no default destination available.' >&2\nexit 1",
       "The printer did not take the page (lp: Error - no default destination available.)"},
      {"exit 3", "The printer did not take the page ('" + (bin() / "lp").string() + "' failed with code 3)"},
      {"exec /bin/sleep 30", "The printer did not take the page ('" + (bin() / "lp").string() + "' did not answer within 1 s)"},
  };
  for (const Case& c : cases) {
    FakeLp(c.lp);
    DesktopPrinterOptions options;
    options.printTimeoutSeconds = 1;
    const PrintResult result = Print(TestPage(16), "Refused", options);
    EXPECT_EQ(result.outcome, PrintOutcome::Saved) << result.message;
    // Each row saves under the same title, so later ones get numbered names; the expected text
    // therefore uses the returned path.
    EXPECT_EQ(result.message, c.why + ", so it was saved as a PDF: " + result.path);
    EXPECT_TRUE(fs::is_regular_file(result.path));
  }
}

TEST_F(DesktopPrinterTest, NeitherPrintedNorSavedIsAFailureThatSaysWhy) {
  fs::create_directories(bin());
  WriteFile(dir_.File("file"), "not a folder");
  struct Case {
    Image picture;
    DesktopPrinterOptions options;
    std::string message;
  };
  DesktopPrinterOptions blocked;
  // A regular file stands where the pictures folder should be, so no album can be created under
  // it.
  blocked.picturesFolder = dir_.File("file");
  DesktopPrinterOptions escaping;
  escaping.album = "../elsewhere";
  const Case cases[] = {
      {Image{}, {}, "The page could not be printed: a 0x0 picture with 0 bytes of pixels cannot be printed"},
      {TestPage(8), blocked,
       "There is no print service, and the PDF could not be saved: cannot create the folder '" +
           dir_.File("file") + "/MyArt'"},
      {TestPage(8), escaping,
       "There is no print service, and the PDF could not be saved: the album '../elsewhere' is not a plain folder "
       "name"},
  };
  for (const Case& c : cases) {
    const PrintResult result = Print(c.picture, "Page", c.options);
    EXPECT_EQ(result.outcome, PrintOutcome::Failed);
    // Only the start is compared, which leaves room for a system reason after the expected text.
    EXPECT_EQ(result.message.rfind(c.message, 0), 0u) << result.message;
    EXPECT_TRUE(result.path.empty());
  }
  // From the Pictures folder, "../elsewhere" would land here, so this shows the refused album name
  // left nothing behind.
  EXPECT_FALSE(fs::exists(dir_.path() / "elsewhere"));
}

TEST(RecordingPrinter, IsTheInstanceUntilAnotherIsInstalledAndPrintsNothing) {
  // Drops any printer installed by an earlier test, so that Instance gives the default one.
  platform::Printer::SetInstance(nullptr);
  auto* recording = dynamic_cast<platform::RecordingPrinter*>(&platform::Printer::Instance());
  ASSERT_NE(recording, nullptr);
  std::optional<PrintResult> answer;
  recording->PrintPage(TestPage(4), "Blank page", [&](const PrintResult& r) { answer = r; });
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->outcome, PrintOutcome::Failed);
  ASSERT_EQ(recording->requests().size(), 1u);
  EXPECT_EQ(recording->requests()[0].width, 4);
  EXPECT_EQ(recording->requests()[0].title, "Blank page");
  // Leaves the default in place for the tests that follow.
  platform::Printer::SetInstance(nullptr);
}

}  // namespace
