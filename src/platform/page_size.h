// The page size a document asks for in the `size` descriptor of its @page rule, when it gives one.
#pragma once

#include <optional>
#include <string_view>

namespace korvel {

struct PageSizeMm {
    double width = 0;
    double height = 0;
};

// Two lengths ("58mm 40mm") or one for a square page, each a positive number with the unit mm,
// cm, in, pt or px (CSS pixels, 96 to the inch). Keywords ("A4", "landscape", "auto") and anything
// else give nothing: the printer's own paper is used.
std::optional<PageSizeMm> cssPageSize(std::string_view size);

}  // namespace korvel
