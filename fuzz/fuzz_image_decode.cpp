// PNG and JPEG bytes through Texture2D::LoadImage. Input: the image bytes. A body that loads must
// give a texture within the size limit whose pixels survive a PNG round trip exactly; one that
// does not must leave the texture as it was.
#include <cstdint>
#include <vector>

#include "FuzzInput.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    Engine::Debug::SetDefaultSinkEnabled(false);
    Engine::Texture2D::SetImageSizeLimit(1024);
    return true;
  }();
  (void)quiet;

  Engine::Texture2D tex(3, 1, Engine::TextureFormat::RGBA32, false);
  tex.SetPixel(1, 0, Engine::Color(1, 0, 0, 1));
  const std::vector<uint8_t> before = tex.GetRawTextureData();
  if (!tex.LoadImage(std::vector<uint8_t>(data, data + size))) {
    FUZZ_CHECK(tex.width() == 3 && tex.height() == 1);
    FUZZ_CHECK(tex.GetRawTextureData() == before);
    return 0;
  }
  FUZZ_CHECK(tex.width() >= 1 && tex.width() <= 1024 && tex.height() >= 1 && tex.height() <= 1024);
  const size_t pixels = static_cast<size_t>(tex.width()) * static_cast<size_t>(tex.height());
  FUZZ_CHECK(tex.GetRawTextureData().size() == pixels * static_cast<size_t>(Engine::BytesPerPixel(tex.format())));

  const auto png = tex.EncodeToPNG();
  FUZZ_CHECK(!png.empty());
  Engine::Texture2D back(1, 1, tex.format(), false);
  FUZZ_CHECK(back.LoadImage(png));
  FUZZ_CHECK(back.width() == tex.width() && back.height() == tex.height());
  FUZZ_CHECK(back.GetPixels32() == tex.GetPixels32());
  return 0;
}
