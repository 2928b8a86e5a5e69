/*
 * Parses hex colour text into float channels.
 */
#include "engine/core/Math.h"

#include <cstring>

namespace eng {

static int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Color::FromHex(const char* hex, Color& out) {
  if (!hex) return false;
  if (*hex == '#') ++hex;
  size_t n = std::strlen(hex);
  if (n != 6 && n != 8) return false;
  // Six digits leave alpha at 1.
  float ch[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < n / 2; ++i) {
    int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    // Two digits make one byte: "80" is 8 * 16 + 0 = 128, or about 0.502.
    ch[i] = static_cast<float>(hi * 16 + lo) / 255.f;
  }
  // Written only after every digit has parsed, so a failure leaves out unchanged.
  out = {ch[0], ch[1], ch[2], ch[3]};
  return true;
}

}  // namespace eng
