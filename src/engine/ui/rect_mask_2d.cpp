/*
 * Gives the mask's rect, or null on a plain transform.
 */
#include "engine/ui/rect_mask_2d.h"

#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* RectMask2D::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

}  // namespace engine
