// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour/color_picker.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <span>

#include "colouring/brush.h"
#include "colouring/game_manager.h"
#include "colouring/colouring_context.h"
#include "engine/graphics/texture2d.h"
#include "platform/preference_store.h"
#include "services/stored_keys.h"

namespace app {

// [SECTION] conversions ----------------------------------------------------------------------

Hsv RgbToHsv(int r, int g, int b) {
  const int max = std::max({r, g, b});
  const int min = std::min({r, g, b});
  const int delta = max - min;
  Hsv out;
  if (delta != 0) {
    const float d = static_cast<float>(delta);
    // The largest channel picks a 120 degree stretch centred on red (0), green (120) or blue
    // (240), and the other two give the offset from that centre. For (255, 0, 128) the offset is
    // 60 * -128 / 255, about -30.1, which the wrap below turns into 329.9.
    if (max == r)
      out.h = 60.0f * (static_cast<float>(g - b) / d);
    else if (max == g)
      out.h = 60.0f * (static_cast<float>(b - r) / d + 2.0f);
    else
      out.h = 60.0f * (static_cast<float>(r - g) / d + 4.0f);
    if (out.h < 0.0f) out.h += 360.0f;
  }
  out.s = max == 0 ? 0.0f : static_cast<float>(delta) / static_cast<float>(max);
  out.v = static_cast<float>(max) / 255.0f;
  return out;
}

engine::Color HsvToRgb(float hueDegrees, float s, float v, float alpha) {
  float h = hueDegrees;
  // Written as a negated range test so that NaN, which fails each comparison, also enters the
  // branch. An angle of -30 becomes 330 here.
  if (!(h >= 0.0f && h < 360.0f)) {
    h = std::fmod(h, 360.0f);
    if (h < 0.0f) h += 360.0f;
    if (!(h >= 0.0f && h < 360.0f)) h = 0.0f;  // 360 itself, and what is no angle at all
  }
  const float sixth = h / 60.0f;
  // The whole part of the sixth picks the sector and f is the position inside it. Hue 90 with s =
  // v = 1 gives sixth 1.5, sector 1, f 0.5, p 0 and q 0.5, so the result is (0.5, 1, 0). The cap
  // holds the sector at 5 should the division round up to 6.
  const int sector = std::min(static_cast<int>(sixth), 5);
  const float f = sixth - static_cast<float>(sector);
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  switch (sector) {
    case 0:
      return {v, t, p, alpha};
    case 1:
      return {q, v, p, alpha};
    case 2:
      return {p, v, t, alpha};
    case 3:
      return {p, q, v, alpha};
    case 4:
      return {t, p, v, alpha};
    default:
      return {v, p, q, alpha};
  }
}

namespace {

// A channel as a whole 0..255 value, the fraction dropped. Channels outside 0..1 are held
// at the ends so that no conversion leaves the range of a byte.
int WholeChannel(float c) {
  // The negated test also catches NaN, whose conversion to int would be undefined.
  if (!(c > 0.0f)) return 0;
  if (c >= 1.0f) return 255;
  return static_cast<int>(c * 255.0f);
}

}  // namespace

// [SECTION] the colour -----------------------------------------------------------------------

void ColorPicker::SetCurrentColor(const engine::Color& color) {
  if (CurrentColor() == color) return;
  // All four channels are stored before anything is reported, so listeners get one report of the
  // finished colour instead of one for each channel.
  _red = color.r;
  _green = color.g;
  _blue = color.b;
  _alpha = color.a;
  RGBChanged();
  SendChangedEvent();
}

void ColorPicker::SetR(float value) {
  // This early return also ends feedback: a control that writes the reported value back causes no
  // further report.
  if (value == _red) return;
  _red = value;
  RGBChanged();
  SendChangedEvent();
}

void ColorPicker::SetG(float value) {
  if (value == _green) return;
  _green = value;
  RGBChanged();
  SendChangedEvent();
}

void ColorPicker::SetB(float value) {
  if (value == _blue) return;
  _blue = value;
  RGBChanged();
  SendChangedEvent();
}

void ColorPicker::SetA(float value) {
  if (value == _alpha) return;
  _alpha = value;
  // HSV carries no opacity, so nothing is recomputed, yet both events still go out.
  SendChangedEvent();
}

void ColorPicker::SetH(float value) {
  if (value == _hue) return;
  // Hue is held as a 0..1 fraction of the circle; HSVToRGB scales it to degrees.
  _hue = value;
  HSVToRGB();
  SendChangedEvent();
}

void ColorPicker::SetS(float value) {
  if (value == _saturation) return;
  _saturation = value;
  HSVToRGB();
  SendChangedEvent();
}

void ColorPicker::SetV(float value) {
  if (value == _brightness) return;
  _brightness = value;
  HSVToRGB();
  SendChangedEvent();
}

void ColorPicker::AssignColor(ColorValues type, float value) {
  switch (type) {
    case ColorValues::R:
      SetR(value);
      break;
    case ColorValues::G:
      SetG(value);
      break;
    case ColorValues::B:
      SetB(value);
      break;
    case ColorValues::A:
      SetA(value);
      break;
    case ColorValues::Hue:
      SetH(value);
      break;
    case ColorValues::Saturation:
      SetS(value);
      break;
    case ColorValues::Value:
      SetV(value);
      break;
  }
}

void ColorPicker::RGBChanged() {
  // HSV comes from whole channel steps while the channels keep their exact floats: a grey of 0.5
  // counts as 127 and gives value 127/255, about 0.498.
  const Hsv hsv = RgbToHsv(WholeChannel(_red), WholeChannel(_green), WholeChannel(_blue));
  _hue = hsv.h / 360.0f;
  _saturation = hsv.s;
  _brightness = hsv.v;
}

void ColorPicker::HSVToRGB() {
  // HSV is left as it was set, not derived back from the new channels. That way the hue survives a
  // pass through grey or black, where RGBChanged would reset it to 0.
  const engine::Color c = HsvToRgb(_hue * 360.0f, _saturation, _brightness);
  _red = c.r;
  _green = c.g;
  _blue = c.b;
}

void ColorPicker::SendChangedEvent() {
  onValueChanged.Invoke(CurrentColor());
  onHSVChanged.Invoke(_hue, _saturation, _brightness);
}

void ColorPicker::_save() {
  platform::PreferenceStore& store = platform::PreferenceStore::Instance();
  app::StoredKeys::PickerHue.Write(store, _hue);
  app::StoredKeys::PickerSaturation.Write(store, _saturation);
  app::StoredKeys::PickerValue.Write(store, _brightness);
  store.Save();
}

// [SECTION] the square and the sliders -------------------------------------------------------

void ColorPicker::RebuildTexture() {
  engine::RawImage* image = sprite.get();
  if (!image) return;
  // The old square goes before the new one is made: only one lives at a time.
  image->texture.reset();

  auto texture = std::make_shared<engine::Texture2D>(kTextureSize, kTextureSize);
  texture->name = "ColorPicker";
  const float h = _hue * 360.0f;
  std::span<engine::Color32> pixels = texture->data();
  const float size = static_cast<float>(kTextureSize);
  for (int x = 0; x < kTextureSize; ++x) {
    const float s = static_cast<float>(x) / size;
    for (int y = 0; y < kTextureSize; ++y) {
      const float v = static_cast<float>(y) / size;
      // Rows run along y, so x = 50, y = 25 lands at index 2550 with saturation 0.5 and value
      // 0.25. The last column and row stand for 0.99, not 1.
      pixels[static_cast<std::size_t>(y * kTextureSize + x)] = engine::Color32(HsvToRgb(h, s, v));
    }
  }
  texture->MarkChanged({0, 0, kTextureSize, kTextureSize});
  texture->Apply();
  image->texture = std::move(texture);
}

void ColorPicker::SliderChanged(float x, float y) {
  if (listen) {
    // SetS reports before SetV runs, so on a diagonal drag HSVChanged first puts the box back at
    // the old value; SetV then moves it to y, which is a copy and unaffected.
    SetS(x);
    SetV(y);
  }
  listen = true;
}

void ColorPicker::SliderHueChanged(float newValue) {
  if (listen) SetH(newValue);
  listen = true;
}

void ColorPicker::HSVChanged(float h, float s, float v) {
  // The square depends on hue alone, so moves in saturation or value skip the redraw of its 10,000
  // pixels.
  if (h != lastH) {
    lastH = h;
    RebuildTexture();
  }
  engine::BoxSlider* box = slider.get();
  if (!box) return;
  // The slider reports these moves at once; listen is down while it does, so the report
  // is not taken for the user's. It is raised again even when the slider, holding its
  // values to 0..1, had nothing to report.
  if (box->normalizedValueX() != s) {
    listen = false;
    box->SetNormalizedValueX(s);
    listen = true;
  }
  if (box->normalizedValueY() != v) {
    listen = false;
    box->SetNormalizedValueY(v);
    listen = true;
  }
}

// [SECTION] lifecycle ------------------------------------------------------------------------

void ColorPicker::Start() {
  if (!sprite) sprite = GetComponent<engine::RawImage>();
  if (!slider) slider = GetComponent<engine::BoxSlider>();
  RebuildTexture();
  if (engine::BoxSlider* box = slider.get()) {
    heard_ = box;
    sliderListener_ = box->onValueChanged.AddListener([this](float x, float y) { SliderChanged(x, y); });
  }
  // Subscribed before the opening colour is set below, so that this first change also places the
  // box slider.
  selfListener_ = onHSVChanged.AddListener([this](float h, float s, float v) { HSVChanged(h, s, v); });
  // The picker begins at white, hue 0, with the slider in the top-left corner.
  listen = true;
  // On a fresh picker SetS(0) changes nothing, and SetV(1) recomputes the channels from (0, 0, 1),
  // replacing the red they start with by white.
  SliderChanged(0.0f, 1.0f);
}

void ColorPicker::OnDisable() {
  // Pure black, which a fill refuses, cannot come from the picker.
  if (_brightness < kLeastValue) SetV(kLeastValue);
  // Read after the value has been raised, so cc holds the colour handed over; it is kept even when
  // there is no brush to receive it.
  cc = CurrentColor();
  const ColouringContext* screen = ContextOr(context);
  Brush* brush = screen ? screen->currentBrush.get() : nullptr;
  if (!brush) return;
  brush->CurrentColor = cc;
  brush->ColorSelection();
}

void ColorPicker::OnDestroy() {
  // heard_ is the slider subscribed to at start, even if slider has been reassigned since. Both
  // listeners capture this, so they have to go before the object does.
  if (engine::BoxSlider* box = heard_.get(); box && sliderListener_)
    box->onValueChanged.RemoveListener(sliderListener_);
  sliderListener_ = 0;
  if (selfListener_) onHSVChanged.RemoveListener(selfListener_);
  selfListener_ = 0;
}

}  // namespace app
