/*
 * The two symbols bound the image bytes; the span runs from the first up to, but not including,
 * the second.
 */
#pragma once

#include <cstddef>
#include <span>

extern "C" const unsigned char kelmo_standin_app_image[];
extern "C" const unsigned char kelmo_standin_app_image_end[];

inline std::span<const unsigned char> app_image() {
  return {kelmo_standin_app_image, static_cast<std::size_t>(kelmo_standin_app_image_end -
                                                            kelmo_standin_app_image)};
}
