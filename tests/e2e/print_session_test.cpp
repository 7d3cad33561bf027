// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Printing from the colouring screen, offscreen with no print service: the print key asks a
// grown-up, then offers the page to colour in and the picture as coloured; each makes a
// one-page A4 PDF saved in the gallery folder, with the page embedded at its own 1024 x 1024
// pixels, and the feedback card says where it went. Rendered back with pdftoppm, the blank
// print shows the line art and the coloured one the painted page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "services/parent_gate.h"
#include "engine/core/game_object.h"
#include "platform/printer.h"
#include "session.h"
#include "services/feedback_toast.h"
#include "support/pdf_tools.h"

namespace {

namespace fs = std::filesystem;

class PrintSession : public e2e::Session {
 protected:
  void SetUp() override {
    Open("Play", 1280, 800, 10);
    platform::DesktopPrinterOptions options;
    options.picturesFolder = dir.File("Pictures");
    options.album = "MyArt";
    options.printCommand.clear();  // no print service: the PDF is saved
    options.paper = platform::Paper::A4;
    platform::Printer::SetInstance(std::make_unique<platform::DesktopPrinter>(options));
    Play("frames 10\n");
  }
  void TearDown() override {
    platform::Printer::SetInstance(nullptr);
    e2e::Session::TearDown();
  }
  // The print key, the gate answered, and one of the two choices.
  void PrintFromTheSharePanel(const std::string& choice) {
    Play("click ShareButton\nframes 30\nclick PrintPicture\nframes 2\n");
    ASSERT_TRUE(app::ParentGate::instance->isOpen());
    EXPECT_EQ(engine::GameObject::Find("PrintChoice"), nullptr);  // nothing is offered before the answer
    Play("answer-gate\nframes 2\n");
    ASSERT_NE(engine::GameObject::Find("PrintChoice"), nullptr);
    Play("click " + choice + "\nframes 3\n");
    EXPECT_EQ(engine::GameObject::Find("PrintChoice"), nullptr);
    Play("click CloseShare\nframes 5\n");
  }

  // Compares the picture in the PDF with the page's pixels where they are one colour all
  // round (at their edges the printer's smoothing mixes neighbours); returns the mismatches.
  int Mismatches(const std::string& pdf, const std::vector<std::uint8_t>& rgba, int side) {
    const platform::PictureBox box =
        platform::FitPicture(side, side, platform::SizeOf(platform::Paper::A4), platform::kPrintMargin);
    constexpr int kDpi = 150;
    const cbtest::Raster r = cbtest::Render(pdf, kDpi);
    const double scale = kDpi / 72.0, pointsPerPixel = box.width / side;
    auto at = [&](int x, int y) { return &rgba[(static_cast<std::size_t>(y) * side + x) * 4]; };
    int mismatches = 0, compared = 0;
    for (int y = 2; y < side - 2; y += 9)
      for (int x = 2; x < side - 2; x += 9) {
        bool uniform = true;
        for (int dy = -2; dy <= 2 && uniform; ++dy)
          for (int dx = -2; dx <= 2 && uniform; ++dx)
            uniform = std::equal(at(x, y), at(x, y) + 3, at(x + dx, y + dy));
        if (!uniform || at(x, y)[3] != 255) continue;
        ++compared;
        const int px = static_cast<int>((box.x + (x + 0.5) * pointsPerPixel) * scale);
        const int py = static_cast<int>((box.y + (y + 0.5) * pointsPerPixel) * scale);
        for (int c = 0; c < 3; ++c)
          if (std::abs(int(r.at(px, py)[c]) - int(at(x, y)[c])) > 3) {
            ++mismatches;
            break;
          }
      }
    EXPECT_GT(compared, 5000);
    return mismatches;
  }
};

TEST_F(PrintSession, TheBlankPageAndTheColouredPictureEachPrintOnOneA4PageAtFullResolution) {
  Play("tap-page 40 40\nframes 3\n");  // the background takes the first pen's colour
  const std::vector<std::uint8_t> painted = PageTexture().TopDownRGBA();
  ASSERT_NE(painted[(40 * 1024 + 40) * 4 + 1], 255);

  PrintFromTheSharePanel("PrintColoured");
  const fs::path coloured = dir.path() / "Pictures" / "MyArt" / "Cat and yarn (coloured).pdf";
  EXPECT_TRUE(fs::is_regular_file(coloured));
  EXPECT_EQ(app::FeedbackToast::instance->shown(), "Saved as a PDF in Pictures/MyArt");
  PrintFromTheSharePanel("PrintBlank");
  const fs::path blank = dir.path() / "Pictures" / "MyArt" / "Cat and yarn.pdf";
  ASSERT_TRUE(fs::is_regular_file(blank));

  app::SpriteManager::SpriteShape* page = app::SpriteManager::instance->currentPage();
  const std::vector<std::uint8_t> lineArt = page->LineArtTexture()->TopDownRGBA();
  for (const auto& [pdf, pixels] : {std::pair{coloured, painted}, std::pair{blank, lineArt}}) {
    SCOPED_TRACE(pdf.filename().string());
    const std::string info = cbtest::RunOk({"pdfinfo", pdf.string()});
    EXPECT_EQ(cbtest::Field(info, "Pages"), "1");
    EXPECT_EQ(cbtest::Field(info, "Page size"), "595.276 x 841.89 pts (A4)");
    // One picture on the page, at the page's own size.
    const std::string images = cbtest::RunOk({"pdfimages", "-list", pdf.string()});
    EXPECT_NE(images.find(" image    1024  1024 "), std::string::npos) << images;
    EXPECT_EQ(Mismatches(pdf.string(), pixels, 1024), 0);
  }
  // The two prints differ where the page was coloured.
  EXPECT_NE(painted[(40 * 1024 + 40) * 4 + 1], lineArt[(40 * 1024 + 40) * 4 + 1]);
}

TEST_F(PrintSession, APrintServiceTakesTheJobAndACancelledQuestionPrintsNothing) {
  // A print service that keeps the file it is given (its last argument, after lp's -t TITLE).
  const std::string service = dir.File("print-service");
  std::ofstream(service) << "#!/bin/sh\nfor f; do :; done\ncp \"$f\" '" << dir.File("printed.pdf") << "'\n";
  fs::permissions(service, fs::perms::owner_all);
  platform::DesktopPrinterOptions options;
  options.picturesFolder = dir.File("Pictures");
  options.album = "MyArt";
  options.printCommand = service;
  platform::Printer::SetInstance(std::make_unique<platform::DesktopPrinter>(options));

  Play("click ShareButton\nframes 30\nclick PrintPicture\nframes 2\nclick GateClose\nframes 5\n");
  EXPECT_EQ(engine::GameObject::Find("PrintChoice"), nullptr);
  EXPECT_FALSE(fs::exists(dir.File("printed.pdf")));

  // The script's print-page prints the open page as the key does.
  Play("print-page coloured\nframes 3\n");
  EXPECT_EQ(app::FeedbackToast::instance->shown(), "Sent to the printer");
  ASSERT_TRUE(fs::is_regular_file(dir.File("printed.pdf")));
  EXPECT_EQ(cbtest::Field(cbtest::RunOk({"pdfinfo", dir.File("printed.pdf")}), "Title"), "Cat and yarn (coloured)");
  EXPECT_FALSE(fs::exists(dir.path() / "Pictures" / "MyArt"));  // nothing saved beside the pictures
}

}  // namespace
