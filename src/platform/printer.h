// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Printing: a page picture on one PDF page (cairo) at the paper's size, A4 or Letter from the
// locale, centred and scaled to fit within a margin, embedded at its own pixel size so a
// printed line-art page keeps its full resolution. DesktopPrinter hands the PDF to the
// system's print service (`lp` found on PATH, started without a shell, the file as one
// argument); with no print service, or one that refuses the job, it saves the PDF in the
// gallery folder under a name not yet taken and says where. RecordingPrinter prints nothing
// and keeps each request; it is the instance until the app installs another. Synchronous.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image_codec.h"

namespace platform {

enum class Paper { A4, Letter };

struct PaperSize {
  double width = 0;  // in points (1/72 inch), portrait
  double height = 0;
};

PaperSize SizeOf(Paper paper);
const char* PaperName(Paper paper);  // "A4" or "Letter"

// The paper of a locale name like "en_US.UTF-8": Letter in the territories whose locales use
// it (the Americas from Canada to Chile, and the Philippines), else A4 ("C" included).
Paper PaperForLocale(std::string_view locale);
// "a4" or "letter" in any case, spaces around allowed; nothing for other papers.
std::optional<Paper> PaperNamed(std::string_view name);
// The system's paper as libpaper keeps it ($PAPERSIZE, else $PAPERCONF or /etc/papersize),
// else the locale that decides the paper, as the C library picks it: LC_ALL, else LC_PAPER,
// else LANG (the first one set and not empty).
Paper PaperFromEnvironment();

// Where a picture of width x height pixels goes on the page, in points from the top-left
// corner: as large as fits inside the margin, keeping its shape, centred.
struct PictureBox {
  double x = 0, y = 0, width = 0, height = 0;
};
PictureBox FitPicture(int width, int height, PaperSize paper, double margin);

// Half an inch: inside what most printers can reach.
constexpr double kPrintMargin = 36.0;

// The one-page PDF of picture (top row first; transparent pixels print as white paper). An
// empty picture or a failure inside cairo gives an empty result and sets error.
std::vector<std::uint8_t> RenderPagePdf(const Image& picture, Paper paper, const std::string& title,
                                        std::string& error);

enum class PrintOutcome {
  Sent,   // taken by the print service
  Saved,  // saved as a PDF instead; path says where
  Failed  // neither; message says why
};

struct PrintResult {
  PrintOutcome outcome = PrintOutcome::Failed;
  std::string path;     // the saved PDF, when Saved
  std::string message;  // for the user: what happened and, when saved, where
};

class Printer {
 public:
  using Callback = std::function<void(const PrintResult&)>;

  virtual ~Printer() = default;

  // Prints picture (top row first) on one page, named
  // title; onDone, when given, hears how it went. A failure also logs one warning.
  virtual void PrintPage(const Image& picture, const std::string& title, Callback onDone = {}) = 0;

  // The shared instance: a recording one unless the app installed another.
  static Printer& Instance();
  static void SetInstance(std::unique_ptr<Printer> printer);
};

struct DesktopPrinterOptions {
  std::string picturesFolder;      // empty: DefaultPicturesFolder(), looked up when first needed
  std::string album;               // the gallery's album folder inside it (a plain name); may be empty
  std::string printCommand = "lp"; // a name looked up on PATH, or a path; empty: always save
  Paper paper = PaperFromEnvironment();
  int printTimeoutSeconds = 60;    // a print service that has not answered by then is given up
};

class DesktopPrinter final : public Printer {
 public:
  explicit DesktopPrinter(DesktopPrinterOptions options = {});

  void PrintPage(const Image& picture, const std::string& title, Callback onDone = {}) override;

  // The folder saved PDFs go to (the pictures folder's album); empty when there is none.
  std::string saveFolder();

 private:
  DesktopPrinterOptions options_;
  bool resolved_ = false;
  bool tidied_ = false;  // what killed saves left in the folder is removed at the first save
};

class RecordingPrinter final : public Printer {
 public:
  struct Request {
    int width = 0, height = 0;
    std::string title;
  };

  // Keeps the request and answers Failed with a message saying nothing was printed.
  void PrintPage(const Image& picture, const std::string& title, Callback onDone = {}) override;

  const std::vector<Request>& requests() const { return requests_; }

 private:
  std::vector<Request> requests_;
};

// The file name a title is saved under: '/' and control characters become '-', leading dots
// and spaces go, an empty result is "Colouring page"; ".pdf" is added.
std::string PdfFileName(std::string_view title);

}  // namespace platform
