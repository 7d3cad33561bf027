// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The colouring screen's tools and sound effects, each as one table: a new sound is one row of
// CB_SCREEN_SOUNDS, a new tool one row of kTools (and, when it does something new on the page,
// its PageAction in the painter). The numbers are fixed: scene data and stored settings refer
// to them by number.
#pragma once

#include <cstddef>
#include <cstdint>

namespace app {

enum class PaintTool : std::int32_t { PaintBrush = 0, Bucket = 1, Eraser = 2, Sticker = 3, Zoom = 4 };

// The screen's sound effects: name (the enum's and the screen's clip field's), number, clip
// file under sounds/ (without ".ogg").
#define CB_SCREEN_SOUNDS(X)                   \
  X(Pencil, 0, "pencil")                      \
  X(share_your_art, 1, "share_your_art")      \
  X(trash_bin, 2, "trash_bin")                \
  X(selectColor, 3, "select_color")           \
  X(paint_bucket, 4, "paint_bucket")          \
  X(magnifying_glass, 5, "magnifying_glass")  \
  X(Eraser, 6, "eraser")

enum class Sound : std::int32_t {
#define CB_SOUND_ENUM(name, value, file) name = value,
  CB_SCREEN_SOUNDS(CB_SOUND_ENUM)
#undef CB_SOUND_ENUM
};

// The clip file of each sound, by number.
inline constexpr const char* kSoundFiles[] = {
#define CB_SOUND_FILE(name, value, file) file,
    CB_SCREEN_SOUNDS(CB_SOUND_FILE)
#undef CB_SOUND_FILE
};
inline constexpr int kSoundCount = static_cast<int>(sizeof(kSoundFiles) / sizeof(kSoundFiles[0]));
// A sound's number is its place in the list (PlaySfx plays by number).
#define CB_SOUND_VALUE(name, value, file) value,
inline constexpr int kSoundValues[] = {CB_SCREEN_SOUNDS(CB_SOUND_VALUE)};
#undef CB_SOUND_VALUE
constexpr bool SoundsNumberedInOrder() {
  for (int i = 0; i < kSoundCount; ++i)
    if (kSoundValues[i] != i) return false;
  return true;
}
static_assert(SoundsNumberedInOrder(), "each sound's number is its place in CB_SCREEN_SOUNDS");

// What a tool does on the page: fill the region under a tap, paint or erase a stroke from the
// press, stamp a disc, or nothing (the page's camera zooms and pans instead).
enum class PageAction : std::uint8_t { Fill, Stroke, Erase, Stamp, Camera };

// The panel that opens beside the tool bar while the tool is in use.
enum class ToolPanel : std::uint8_t { None, Widths, Zoom };

// The pens a tool brings back when its key is switched on: the bucket's, the brush's, or none
// shown as chosen (the pens are lowered).
enum class ToolPens : std::uint8_t { None, Bucket, Brush };

struct ToolRow {
  PaintTool tool;
  PageAction onPage;
  Sound sound;      // played when the tool is chosen
  ToolPanel panel;
  ToolPens pens;
  // The key's handler also runs when the key is switched off by the next tool's key (its sound,
  // panels and tool; the next key's handler then runs and wins).
  bool actsWhenSwitchedOff;
  const char* key;   // the object name of its key on the tool bar; nullptr: no key
  const char* icon;  // its key's icon
};

// One row a tool; the keys stand on the bar in this order.
inline constexpr ToolRow kTools[] = {
    {PaintTool::Bucket, PageAction::Fill, Sound::paint_bucket, ToolPanel::None, ToolPens::Bucket, true, "Bucket",
     "bucket"},
    {PaintTool::PaintBrush, PageAction::Stroke, Sound::Pencil, ToolPanel::Widths, ToolPens::Brush, true, "Brush",
     "brush"},
    {PaintTool::Eraser, PageAction::Erase, Sound::Eraser, ToolPanel::Widths, ToolPens::None, false, "Eraser",
     "eraser"},
    {PaintTool::Zoom, PageAction::Camera, Sound::magnifying_glass, ToolPanel::Zoom, ToolPens::None, false, "Zoom",
     "zoom"},
    // No key chooses the sticker; the painter still stamps with it.
    {PaintTool::Sticker, PageAction::Stamp, Sound::Pencil, ToolPanel::None, ToolPens::None, false, nullptr, nullptr},
};

// The row of tool (the first row for a value no row has).
constexpr const ToolRow& ToolFor(PaintTool tool) {
  for (const ToolRow& row : kTools)
    if (row.tool == tool) return row;
  return kTools[0];
}

// Whether the action paints a stroke from the press (drags go on with it).
constexpr bool Strokes(PageAction a) { return a == PageAction::Stroke || a == PageAction::Erase; }

}  // namespace app
