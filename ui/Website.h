// The maker's website, opened from the main window's picture item and named
// in the info window. Its one definition is the product's identity in
// cmake/DravomatProduct.cmake.

#ifndef DRAVOMAT_UI_WEBSITE_H_
#define DRAVOMAT_UI_WEBSITE_H_

#include "dravomat_version.h"

inline constexpr char kWebsiteAddress[] = DRAVOMAT_WEBSITE;

#endif  // DRAVOMAT_UI_WEBSITE_H_
