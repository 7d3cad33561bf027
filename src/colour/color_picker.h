// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ColorPicker: the free colour choice of the colouring screen. It keeps one colour in two
// forms, RGBA and HSV, consistent on every change, and reports each change (colour first,
// then hue, saturation and value). It sits on the object of the saturation/value square: a
// RawImage showing a texture built for the current hue, under a BoxSlider (x = saturation,
// y = value); the hue slider is bound to SliderHueChanged. When it is disabled (its panel
// closes) the picked colour, never darker than value 0.04, becomes the current colour.
#pragma once

#include <memory>

#include "colouring/colouring_context.h"
#include "colour/color_values.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/graphics/color.h"
#include "engine/ui/box_slider.h"
#include "engine/ui/raw_image.h"

namespace app {


// HSV with hue in degrees [0, 360), saturation and value in 0..1.
struct Hsv {
  float h = 0, s = 0, v = 0;
};

// RGB channels 0..255 to HSV; a grey (max = min) has hue 0, black has saturation 0.
Hsv RgbToHsv(int r, int g, int b);
// HSV (hue in degrees, 360 counting as 0) to RGB by the usual six sectors; alpha passes through.
engine::Color HsvToRgb(float hueDegrees, float s, float v, float alpha = 1.0f);

using ColorChangedEvent = engine::Event<engine::Color>;
using HSVChangedEvent = engine::Event<float, float, float>;

class ColorPicker : public engine::Component {
 public:
  // The colouring screen's shared state (the current colour), handed over by the screen; without
  // one, the live screen controller's.
  ContextHandle context;
  // The square's texture is this many pixels a side.
  static constexpr int kTextureSize = 100;
  // A closing picker hands over no colour darker than this value.
  static constexpr float kLeastValue = 0.04f;

  float lastH = -1.0f;                        // the hue the square's texture was last built for
  bool listen = true;                         // false while the picker moves the box slider itself
  engine::Ref<engine::RawImage> sprite;       // the square; taken from this object at start
  engine::Ref<engine::BoxSlider> slider;      // x = saturation, y = value; taken at start
  ColorChangedEvent onValueChanged;           // (r, g, b, a) on every change
  HSVChangedEvent onHSVChanged;               // (h, s, v) on every change, after onValueChanged
  engine::Color cc = engine::Color::clear();  // the colour last handed over as current

  engine::Color CurrentColor() const { return {_red, _green, _blue, _alpha}; }
  // Sets all four channels, unless the colour equals the present one.
  void SetCurrentColor(const engine::Color& color);

  float R() const { return _red; }
  float G() const { return _green; }
  float B() const { return _blue; }
  float A() const { return _alpha; }
  float H() const { return _hue; }
  float S() const { return _saturation; }
  float V() const { return _brightness; }
  // Each setter ignores a value equal to the stored one. RGB setters recompute HSV and HSV
  // setters recompute RGB (opacity untouched); A changes opacity alone.
  void SetR(float value);
  void SetG(float value);
  void SetB(float value);
  void SetA(float value);
  void SetH(float value);
  void SetS(float value);
  void SetV(float value);

  // Sets the named component through its setter.
  void AssignColor(ColorValues type, float value);
  // The hue slider's report, 0..1.
  void SliderHueChanged(float newValue);
  // Writes hue, saturation and value to the preference store and saves it.
  void _save();

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SliderChanged(float x, float y);
  void HSVChanged(float h, float s, float v);
  void RGBChanged();  // HSV from the channels, as whole 0..255 values
  void HSVToRGB();
  void SendChangedEvent();
  void RebuildTexture();

  float _hue = 0, _saturation = 0, _brightness = 0;
  float _red = 1, _green = 0, _blue = 0, _alpha = 1;
  engine::Ref<engine::BoxSlider> heard_;  // the slider whose reports we listen to
  int sliderListener_ = 0;                // our listener there, 0 when none
  int selfListener_ = 0;
};

}  // namespace app
