// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/printer.h"

#ifndef __EMSCRIPTEN__  // the browser build prints a print view of the page instead of a PDF
#include <cairo-pdf.h>
#include <cairo.h>
#endif
#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <filesystem>
#include <system_error>

#include "platform/app_services.h"
#include "platform/atomic_file.h"
#include "platform/gallery.h"
#include "platform/log.h"

// Turns a picture into a one-page PDF held in memory, then gets it onto paper or onto the disk.
// DesktopPrinter::PrintPage drives the whole path: the page is rendered, a print command is looked
// for and run on a temporary copy, and if that does not end in success the same bytes are saved in
// the gallery folder. Helpers report trouble as text beside an empty result, and the text ends up
// in the message given to the callback and the log. Everything runs before PrintPage returns, the
// callback included. The process-wide printer sits in one slot that Instance fills on demand and
// SetInstance replaces.
extern char** environ;

namespace platform {
namespace {

namespace fs = std::filesystem;

// A function-local static is built on first use, so Instance and SetInstance work even when called
// while other globals are still being initialised.
std::unique_ptr<Printer>& Slot() {
  static std::unique_ptr<Printer> printer;
  return printer;
}

// [SECTION] The PDF

#ifndef __EMSCRIPTEN__
cairo_status_t AppendTo(void* closure, const unsigned char* data, unsigned int length) {
  // The closure is the vector in RenderPagePdf. Cairo calls this once for each chunk it writes, in
  // order, so appending rebuilds the PDF; the vector must outlive the surface's finish, which can
  // still write.
  auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

// The picture as cairo's opaque pixels, composited over white paper.
cairo_surface_t* PaperPicture(const Image& picture) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width, picture.height);
  // The failed surface goes back to the caller, which still draws with it. Cairo takes such a
  // surface without crashing and RenderPagePdf finds the error when it reads the image's status.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return surface;
  cairo_surface_flush(surface);
  unsigned char* rows = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const std::uint8_t* in = picture.rgba.data();
  for (int y = 0; y < picture.height; ++y) {
    // Rows start at multiples of the stride, which cairo chooses and which may be more than width
    // * 4, while the input has no padding and is simply walked four bytes at a time.
    auto* row = reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < picture.width; ++x, in += 4) {
      const std::uint32_t a = in[3];
      // Straight alpha over white, with 127 added so that the division rounds to nearest. Colour
      // 200 at alpha 128 gives (25600 + 32385 + 127) / 255 = 227; alpha 0 gives 255 whatever the
      // colour.
      auto over = [a](std::uint32_t c) { return (c * a + 255u * (255u - a) + 127u) / 255u; };
      // RGB24 keeps a pixel in one native-endian 32-bit word with red in bits 16 to 23, so shifts
      // are right on either byte order where writing single bytes would not be.
      row[x] = (over(in[0]) << 16) | (over(in[1]) << 8) | over(in[2]);
    }
  }
  // Cairo must be told that its pixel memory was changed directly, or it may go on using what it
  // had cached.
  cairo_surface_mark_dirty(surface);
  return surface;
}
#endif

// [SECTION] Files

// The first executable regular file named program on PATH, or program itself when it holds a
// '/'. Empty PATH entries (the working folder) are not searched.
std::string FindProgram(const std::string& program) {
  auto runnable = [](const fs::path& p) {
    std::error_code ec;
    // Folders usually pass the X_OK test too, hence the regular-file test first. The error_code
    // form makes a path that cannot be examined count as not runnable instead of throwing.
    return fs::is_regular_file(p, ec) && access(p.c_str(), X_OK) == 0;
  };
  if (program.empty()) return {};
  if (program.find('/') != std::string::npos) return runnable(program) ? fs::absolute(program).string() : "";
  const char* path = std::getenv("PATH");
  std::string_view dirs = path != nullptr ? path : "";
  while (!dirs.empty()) {
    const std::size_t colon = dirs.find(':');
    // Without a colon, find gives npos and substr takes all that is left, so the last entry needs
    // no case of its own.
    const std::string_view dir = dirs.substr(0, colon);
    dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
    // Relative entries are skipped as well as empty ones: "/usr/bin::tools:/bin" searches /usr/bin
    // and then /bin.
    if (dir.empty() || dir.front() != '/') continue;
    const fs::path candidate = fs::path(dir) / program;
    if (runnable(candidate)) return candidate.string();
  }
  return {};
}

// Saves bytes in folder as fileName, or "name (2).pdf" and so on when that is taken, whole
// or not at all and never replacing a file already there. Returns the path, or empty with
// error set.
std::string SaveWithoutReplacing(const fs::path& folder, const std::string& fileName,
                                 const std::vector<std::uint8_t>& bytes, std::string& error) {
  const NewFile file = WriteNewFile(folder, fileName, bytes, {Numbering::Parenthesised, 0666});
  // Set on success too, so callers judge by whether the returned path is empty.
  error = file.error;
  return file.path;
}

// [SECTION] The print service

struct ProgramRun {
  bool started = false;
  bool timedOut = false;
  // Stays -1 for a program that timed out or was ended by a signal, so a test for a nonzero code
  // also catches the latter.
  int exitCode = -1;
  std::string output;  // standard output and error together, at most a few kilobytes
};

// Runs program with args directly (no shell), input from /dev/null, and waits for it at most
// timeoutSeconds; one still running then is killed.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args, int timeoutSeconds) {
  ProgramRun run;
#ifdef __EMSCRIPTEN__
  return run;  // no programs to run in the browser
#endif
  int fds[2];
  // Close-on-exec keeps the pipe's original ends out of the program. The copies that dup2 makes on
  // its output descriptors do not inherit the flag, so those stay open.
  if (pipe2(fds, O_CLOEXEC) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  std::vector<char*> argv;
  // argv needs writable, null-terminated strings, so the arguments are copied. The vector must be
  // complete before any pointer is taken, since growing it would move the strings.
  std::vector<std::string> owned{program};
  owned.insert(owned.end(), args.begin(), args.end());
  for (std::string& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to drop its write end, or the read below would never see end of file, even
  // after the program had exited.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    // posix_spawn returns the error number itself; errno is not where to look for it.
    run.output = std::strerror(rc);
    return run;
  }
  run.started = true;

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  char buffer[512];
  for (;;) {
    // The time left is worked out anew on each round from a clock that does not jump, so
    // interrupted waits and steady output cannot stretch the deadline of this loop.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      run.timedOut = true;
      break;
    }
    pollfd p{fds[0], POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // Zero means that every write end of the pipe is closed, which is how the end of the output is
    // recognised.
    if (n <= 0) break;
    // Reading goes on past the cap and the extra is dropped, because a program facing a full pipe
    // would block. The test comes before the append, so the text can reach 4095 + 512 = 4607
    // bytes.
    if (run.output.size() < 4096) run.output.append(buffer, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  if (run.timedOut) kill(pid, SIGKILL);
  int status = 0;
  // Waiting is needed after a kill as well, otherwise the dead child would remain as a zombie.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!run.timedOut && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  return run;
}

// The print service's own words, on one line, for a message.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
  // Counted in bytes; a longer text becomes its first 200 bytes and three dots, 203 in all.
  if (text.size() > 200) text = text.substr(0, 200) + "...";
  return text;
}

// Hands the PDF to the print service through a private temporary file, which the service has
// read once it returns. Empty on success, else why not.
std::string SendToPrintService(const std::string& program, const std::vector<std::uint8_t>& pdf,
                               const std::string& title, int timeoutSeconds, std::string& said) {
  // A TMPDIR that is unset, empty or relative is passed over for /tmp, which also keeps the path
  // handed to the print command absolute.
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = (fs::path(tmp != nullptr && *tmp == '/' ? tmp : "/tmp") / "colouring-book-print-XXXXXX").string();
  // mkdtemp replaces the six X's in the string itself, so folder holds the real name afterwards.
  // The folder is open to this user only.
  if (mkdtemp(folder.data()) == nullptr) return fmt::format("cannot make a temporary folder: {}", std::strerror(errno));
  std::string why;
  // If the write fails, why already holds the reason and the program is not started.
  const std::string file = SaveWithoutReplacing(folder, PdfFileName(title), pdf, why);
  if (!file.empty()) {
    const ProgramRun run = RunProgram(program, {"-t", title, file}, timeoutSeconds);
    // Passed out on success as well, since the print service's answer becomes part of the user's
    // message.
    said = OneLine(run.output);
    if (!run.started)
      why = fmt::format("'{}' could not be started: {}", program, said);
    else if (run.timedOut)
      why = fmt::format("'{}' did not answer within {} s", program, timeoutSeconds);
    else if (run.exitCode != 0)
      why = said.empty() ? fmt::format("'{}' failed with code {}", program, run.exitCode) : said;
  }
  std::error_code ec;
  // Runs whether or not the program took the page. A failed removal is ignored, so it does not
  // turn a sent page into an error.
  fs::remove_all(folder, ec);
  return why;
}

}  // namespace

// [SECTION] Paper

PaperSize SizeOf(Paper paper) {
  if (paper == Paper::Letter) return {612.0, 792.0};
  // Millimetres to points by way of 25.4 mm and 72 points to the inch: about 595.28 x 841.89.
  return {210.0 * 72.0 / 25.4, 297.0 * 72.0 / 25.4};
}

const char* PaperName(Paper paper) { return paper == Paper::Letter ? "Letter" : "A4"; }

Paper PaperForLocale(std::string_view locale) {
  const std::size_t underscore = locale.find('_');
  if (underscore == std::string_view::npos) return Paper::A4;
  std::string_view territory = locale.substr(underscore + 1);
  // Cuts off the encoding and the modifier: "en_US.UTF-8" leaves "US" and "ca_ES@valencia" leaves
  // "ES". The comparison is case-sensitive, so "en_us" gives A4.
  territory = territory.substr(0, territory.find_first_of(".@"));
  static constexpr std::string_view kLetter[] = {"BO", "CA", "CL", "CO", "CR", "GT", "MX",
                                                 "NI", "PA", "PH", "PR", "SV", "US", "VE"};
  return std::find(std::begin(kLetter), std::end(kLetter), territory) != std::end(kLetter) ? Paper::Letter
                                                                                            : Paper::A4;
}

std::optional<Paper> PaperNamed(std::string_view name) {
  const std::size_t start = name.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return std::nullopt;
  // Length is last index + 1 - start: for " a4" and a newline, start is 1 and the last index 2,
  // giving 2. A non-blank character is known to exist here, so the search cannot return npos.
  name = name.substr(start, name.find_last_not_of(" \t\r\n") + 1 - start);
  auto is = [name](std::string_view word) {
    return name.size() == word.size() && std::equal(name.begin(), name.end(), word.begin(), [](char a, char b) {
             // tolower is undefined for negative values, hence the cast. Only the caller's text is
             // lowered, so the word compared with must be given in lower case.
             return std::tolower(static_cast<unsigned char>(a)) == b;
           });
  };
  if (is("a4")) return Paper::A4;
  if (is("letter")) return Paper::Letter;
  return std::nullopt;
}

Paper PaperFromEnvironment() {
  // The system's paper first, where libpaper keeps it: $PAPERSIZE, else the first line of
  // $PAPERCONF or /etc/papersize that is not a comment. A paper the app does not print on
  // (legal, a3) leaves the choice to the locale.
  if (const char* size = std::getenv("PAPERSIZE"); size != nullptr && *size != '\0')
    if (const std::optional<Paper> paper = PaperNamed(size)) return *paper;
  const char* conf = std::getenv("PAPERCONF");
  std::ifstream file(conf != nullptr && *conf != '\0' ? conf : "/etc/papersize");
  // A file that is missing or unreadable ends the loop at once, and the locale decides.
  for (std::string line; std::getline(file, line);) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    if (const std::optional<Paper> paper = PaperNamed(line)) return *paper;
    // Only the first line with content counts; an unknown paper there is not made good by later
    // lines.
    break;
  }
  for (const char* name : {"LC_ALL", "LC_PAPER", "LANG"}) {
    const char* value = std::getenv(name);
    // The first variable with a value settles it even when it names no territory: LC_ALL=C gives
    // A4 although LANG is en_US.UTF-8.
    if (value != nullptr && *value != '\0') return PaperForLocale(value);
  }
  return Paper::A4;
}

PictureBox FitPicture(int width, int height, PaperSize paper, double margin) {
  // Guards the divisions below; the result is a box of zeros.
  if (width <= 0 || height <= 0) return {};
  const double roomW = std::max(0.0, paper.width - 2 * margin);
  const double roomH = std::max(0.0, paper.height - 2 * margin);
  // The tighter side sets the scale for both. A 2000x1000 picture on Letter with margin 36 has
  // 540x720 of room, so the scale is min(0.27, 0.72) = 0.27 and the box is 540x270 at x 36, y 261.
  // A margin that swallows the page gives scale 0.
  const double scale = std::min(roomW / width, roomH / height);
  PictureBox box;
  box.width = width * scale;
  box.height = height * scale;
  box.x = (paper.width - box.width) / 2;
  box.y = (paper.height - box.height) / 2;
  return box;
}

std::vector<std::uint8_t> RenderPagePdf(const Image& picture, Paper paper, const std::string& title,
                                        std::string& error) {
  constexpr int kMaxSide = 32767;  // cairo's limit for an image
  // PaperPicture reads width * height * 4 bytes without checking, so the buffer must match
  // exactly. The product is formed in size_t because it can exceed an int at the largest sides.
  if (picture.width <= 0 || picture.height <= 0 || picture.width > kMaxSide || picture.height > kMaxSide ||
      picture.rgba.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4) {
    error = fmt::format("a {}x{} picture with {} bytes of pixels cannot be printed", picture.width, picture.height,
                        picture.rgba.size());
    return {};
  }
#ifdef __EMSCRIPTEN__
  (void)paper, (void)title;
  error = "the browser build makes no PDF";
  return {};
#else
  const PaperSize size = SizeOf(paper);
  std::vector<std::uint8_t> out;
  cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(AppendTo, &out, size.width, size.height);
  cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_CREATOR, AppServices::Instance().productName().c_str());
  cairo_surface_t* image = PaperPicture(picture);
  cairo_t* cr = cairo_create(pdf);

  // The picture's own pixels are embedded; only the page's transformation scales them. They
  // are not smoothed when printed, so every pixel of a line-art page shows as it is.
  const PictureBox box = FitPicture(picture.width, picture.height, size, kPrintMargin);
  // Translation comes before scaling so that the offset is in points; the other way round it would
  // be multiplied by the scale.
  cairo_translate(cr, box.x, box.y);
  cairo_scale(cr, box.width / picture.width, box.height / picture.height);
  cairo_set_source_surface(cr, image, 0, 0);
  // The filter belongs to the source pattern, so it has to be set after the source; setting a
  // source again would bring back the default.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_show_page(cr);

  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  // Finishing writes the rest of the PDF through AppendTo, so out is complete only after this, and
  // write errors show in the surface's status only from here on.
  cairo_surface_finish(pdf);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(pdf);
  // The first error found is kept: drawing, then PDF, then image. All statuses are read before the
  // surfaces are destroyed.
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(image);
  cairo_surface_destroy(pdf);
  cairo_surface_destroy(image);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = fmt::format("cannot make the PDF: {}", cairo_status_to_string(status));
    return {};
  }
  return out;
#endif
}

std::string PdfFileName(std::string_view title) {
  std::string name;
  // The cast keeps UTF-8 bytes from 0x80 up from looking like negative control codes, so accented
  // letters pass unchanged.
  for (const char c : title) name += (c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '-' : c;
  // Trimming follows replacement: "../a/b" becomes "..-a-b" and then "-a-b". Without leading dots
  // the file is not hidden.
  const std::size_t start = name.find_first_not_of(". ");
  name = start == std::string::npos ? "" : name.substr(start);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (name.empty()) name = "Colouring page";
  // Leaves four bytes for ".pdf", so the finished name stays within the limit.
  if (name.size() > kMaxFileNameBytes - 4) name.resize(kMaxFileNameBytes - 4);
  return name + ".pdf";
}

// [SECTION] Printers

Printer& Printer::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<RecordingPrinter>();
  return *slot;
}

// The previous printer is destroyed here, so references obtained earlier from Instance must not be
// used afterwards.
void Printer::SetInstance(std::unique_ptr<Printer> printer) { Slot() = std::move(printer); }

DesktopPrinter::DesktopPrinter(DesktopPrinterOptions options) : options_(std::move(options)) {}

std::string DesktopPrinter::saveFolder() {
  if (!resolved_) {
    if (options_.picturesFolder.empty()) options_.picturesFolder = DefaultPicturesFolder();
    // Set even when no folder was found, so the lookup happens once for each printer.
    resolved_ = true;
  }
  if (options_.picturesFolder.empty()) return {};
  if (options_.album.empty()) return options_.picturesFolder;
  return (fs::path(options_.picturesFolder) / options_.album).string();
}

void DesktopPrinter::PrintPage(const Image& picture, const std::string& title, Callback onDone) {
  PrintResult result;
  std::string error;
  const std::vector<std::uint8_t> pdf = RenderPagePdf(picture, options_.paper, title, error);
  // An empty PDF is the failure signal; the outcome then keeps its default, Failed, and no save is
  // tried.
  if (pdf.empty()) {
    result.message = "The page could not be printed: " + error;
  } else {
    std::string refused;
    // An empty printCommand finds nothing, which leads straight to saving.
    const std::string program = FindProgram(options_.printCommand);
    if (!program.empty()) {
      std::string said;
      refused = SendToPrintService(program, pdf, title, options_.printTimeoutSeconds, said);
      if (refused.empty()) {
        result.outcome = PrintOutcome::Sent;
        result.message = said.empty() ? "The page went to the printer." : "The page went to the printer: " + said;
      }
    }
    // Reached both when there is no program and when the program failed; refused tells the message
    // which.
    if (result.outcome != PrintOutcome::Sent) {
      const std::string folder = saveFolder();
      if (!options_.album.empty() && !IsPlainPathComponent(options_.album))
        error = fmt::format("the album '{}' is not a plain folder name", options_.album);
      else if (folder.empty())
        error = "there is no pictures folder (no XDG_PICTURES_DIR in user-dirs.dirs and no HOME)";
      else {
        // Comes after the album check, so the clean-up and the save both stay inside the pictures
        // folder. It is done once, before this printer's first save.
        if (!tidied_) RemoveLeftoverFiles(folder);
        tidied_ = true;
        result.path = SaveWithoutReplacing(folder, PdfFileName(title), pdf, error);
      }
      const std::string why = program.empty() ? "There is no print service" : "The printer did not take the page (" + refused + ")";
      if (!result.path.empty()) {
        result.outcome = PrintOutcome::Saved;
        result.message = fmt::format("{}, so it was saved as a PDF: {}", why, result.path);
      } else {
        result.message = fmt::format("{}, and the PDF could not be saved: {}", why, error);
      }
    }
  }
  if (result.outcome == PrintOutcome::Failed) log::Warning("Print: " + result.message);
  else log::Info("Print: " + result.message);
  // The result is a local, so a callback that needs it later must copy it.
  if (onDone) onDone(result);
}

void RecordingPrinter::PrintPage(const Image& picture, const std::string& title, Callback onDone) {
  // The size and title are kept, not the pixels, so recording many pages costs little memory.
  requests_.push_back({picture.width, picture.height, title});
  log::Info(fmt::format("Print (recorded, nothing printed): '{}', {}x{}", title, picture.width, picture.height));
  PrintResult result;
  result.message = "Nothing was printed: printing is off here.";
  if (onDone) onDone(result);
}

}  // namespace platform
