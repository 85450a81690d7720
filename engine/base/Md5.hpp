#pragma once
#include <string>
#include <string_view>

namespace eng {

// The MD5 digest of a text as 32 lower-case hexadecimal digits (RFC 1321). Used for identifiers derived
// from content paths, never for security.
std::string Md5Hex(std::string_view text);

}  // namespace eng
