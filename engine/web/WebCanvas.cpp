/*
 * Sizes the page's canvas and its WebGL2 drawing buffer and tells the engine's Screen about the
 * result. Browser events and new pixel ratios only raise a pending flag; ApplyPendingResize later
 * turns the last CSS size and the governor's ratio into buffer pixels, orientation, density and
 * safe area. Between the two steps the old buffer is shown over the new box, which is why the
 * conversions use the actual quotient of both sizes and not the ratio.
 */
#include "engine/web/WebCanvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {
// JavaScript inside EM_JS is not C++: keep the formatter away from it.
// clang-format off

// The safe-area insets in CSS pixels (top, right, bottom, left), as the page's CSS resolves
// env(safe-area-inset-*): a hidden probe element padded by them.
EM_JS(void, vorn_safe_area_insets, (double* out), {
  let probe = document.getElementById('vorn-safe-area-probe');
  if (!probe) {
    probe = document.createElement('div');
    // The id lets later calls find this element again instead of adding one per resize.
    probe.id = 'vorn-safe-area-probe';
    probe.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;' +
                          'padding:env(safe-area-inset-top) env(safe-area-inset-right) ' +
                          'env(safe-area-inset-bottom) env(safe-area-inset-left)';
    document.body.appendChild(probe);
  }
  const style = getComputedStyle(probe);
  const sides = [ 'paddingTop', 'paddingRight', 'paddingBottom', 'paddingLeft' ];
  for (let i = 0; i < 4; ++i) HEAPF64[(out >> 3) + i] = parseFloat(style[sides[i]]) || 0;
});

// The display's own frame interval as the page measured it before the game drew (0: unknown).
EM_JS(double, vorn_display_frame_ms, (), {
  return Module.displayFrameMs ? Module.displayFrameMs() || 0 : 0;
});

// Only measures, leaving the buffer alone; EM_FALSE leaves the event unconsumed.
EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* canvas) {
  static_cast<WebCanvas*>(canvas)->Measure();
  return EM_FALSE;
}

EM_BOOL OnOrientation(int, const EmscriptenOrientationChangeEvent*, void* canvas) {
  static_cast<WebCanvas*>(canvas)->Measure();
  return EM_FALSE;
}

// clang-format on
}  // namespace

WebCanvas::WebCanvas(std::string canvasSelector)
    : selector_(std::move(canvasSelector)),
      governor_(emscripten_get_device_pixel_ratio(), MAX_PIXEL_RATIO) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_TRUE;
  attributes.antialias = EM_TRUE;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  context_ = emscripten_webgl_create_context(selector_.c_str(), &attributes);
  // Valid handles are positive, and zero or a negative value is an error. Setup goes on without a
  // context so that the size is still known.
  if (context_ <= 0) {
    Log::Error("Cannot create a WebGL2 context on {} (error {})", selector_, context_);
  } else {
    emscripten_webgl_make_context_current(context_);
  }
  // The browser callbacks hold `this`, so the destructor has to unregister them.
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnResize);
  emscripten_set_orientationchange_callback(this, EM_FALSE, OnOrientation);
  Refresh();
}

WebCanvas::~WebCanvas() {
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_orientationchange_callback(nullptr, EM_FALSE, nullptr);
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void WebCanvas::Refresh() {
  Measure();
  ApplyPendingResize();
}

void WebCanvas::Measure() {
  double cssWidth = 0;
  double cssHeight = 0;
  emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
  // A canvas that is not laid out measures zero; the last usable size then stays in force.
  if (cssWidth <= 0 || cssHeight <= 0) return;
  cssWidth_ = cssWidth;
  cssHeight_ = cssHeight;
  resizePending_ = true;
}

void WebCanvas::ApplyPendingResize() {
  if (!resizePending_) return;
  resizePending_ = false;
  // The device ratio can change at run time, for instance with browser zoom, so it is read again
  // before the governor is asked for its ratio.
  governor_.SetDeviceRatio(emscripten_get_device_pixel_ratio());
  pixelRatio_ = governor_.Ratio();
  // Rounded to whole pixels: 390.5 CSS pixels at ratio 2 give 781.
  width_ = static_cast<int>(std::lround(cssWidth_ * pixelRatio_));
  height_ = static_cast<int>(std::lround(cssHeight_ * pixelRatio_));
  emscripten_set_canvas_element_size(selector_.c_str(), width_, height_);

  Screen::SetSize(width_, height_);
  Screen::SetDpi(CSS_PIXELS_PER_INCH * static_cast<float>(pixelRatio_));
  // A square canvas counts as portrait.
  Screen::SetOrientation(width_ > height_ ? ScreenOrientation::LandscapeLeft
                                          : ScreenOrientation::Portrait);
  double insets[4] = {};  // top, right, bottom, left in CSS pixels
  vorn_safe_area_insets(insets);
  const auto px = [this](double css) { return static_cast<float>(css * pixelRatio_); };
  // The rect starts from the bottom-left, so the bottom inset becomes its y. For a 780 x 1688
  // buffer at ratio 2 with insets 47, 0, 34, 0 it is {0, 68, 780, 1526}.
  Screen::SetSafeArea({px(insets[3]), px(insets[2]),
                       static_cast<float>(width_) - px(insets[1]) - px(insets[3]),
                       static_cast<float>(height_) - px(insets[0]) - px(insets[2])});
}

// While a resize waits, a 780-pixel buffer over a box now 844 wide gives about 0.92 across. Before
// the first usable measurement the scale is 1.
Vec2 WebCanvas::PixelsPerCss() const {
  if (cssWidth_ <= 0 || cssHeight_ <= 0) return {1, 1};
  return {static_cast<float>(width_ / cssWidth_), static_cast<float>(height_ / cssHeight_)};
}

// Flips y, since screen space grows upwards and CSS downwards: y equal to the buffer height maps
// to 0.
Vec2 WebCanvas::ToCss(Vec2 screen) const {
  if (width_ <= 0 || height_ <= 0) return {0, 0};
  return {static_cast<float>(screen.x * cssWidth_ / width_),
          static_cast<float>((height_ - screen.y) * cssHeight_ / height_)};
}

// The governor gets the display's interval before it judges the frame. A changed ratio marks a
// resize as pending although the CSS size is the same, so ApplyPendingResize recomputes the
// buffer.
void WebCanvas::ReportFrameInterval(double milliseconds) {
  governor_.SetDisplayFrameMs(vorn_display_frame_ms());
  if (!governor_.ReportFrameInterval(milliseconds)) return;
  resizePending_ = true;
  Log::Info("Drawing at {} pixels per CSS pixel, as the frames allow", governor_.Ratio());
}

}  // namespace engine
