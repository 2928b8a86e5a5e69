// The art check of --check-content: any text is judged without a crash or a hang.
#include "FuzzKit.h"
#include "engine/render/Art.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzkit::Setup();
  eng::Art::CheckSvg(fuzzkit::Text(data, size));
  return 0;
}
