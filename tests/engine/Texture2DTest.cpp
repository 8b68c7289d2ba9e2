/*
 * Checks a texture's pixel storage, its PNG and JPEG encoding and loading, and the errors it logs
 * when it refuses a request. Encoded files go to a temporary folder and are read by outside tools
 * as well as by LoadImage, so a mistake shared by encoder and decoder would still show. Pixel
 * arrays run bottom row first, while PNG files store the top row first; several expected values
 * depend on that flip. Refusals are checked twice, by the unchanged texture or empty result and by
 * the log.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Texture2D.h"
#include "support/TestRuntime.h"

using namespace Engine;

namespace {

// Returns what the command printed to standard output, or an empty string if the pipe cannot be
// opened. The exit status is not looked at, so a missing tool appears as a failed comparison in
// the caller.
std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The vector is built from the iterator pair, reading to the end of the file. A file that cannot
// be opened gives an empty vector.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads a non-interlaced 8-bit RGBA PNG with zlib and struct only; prints its rows as the file
// stores them (top first), one line of hex per row.
constexpr const char* kPngRows = R"PY(
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
pos, idat, w, h = 8, b'', 0, 0
while pos < len(data):
    n, kind = struct.unpack('>I4s', data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    if kind == b'IHDR':
        w, h = struct.unpack('>II', body[:8])
    elif kind == b'IDAT':
        idat += body
    pos += 12 + n
raw, stride, prev = zlib.decompress(idat), w * 4, bytearray(w * 4)
for y in range(h):
    f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - 4] if i >= 4 else 0
        b, c = prev[i], (prev[i - 4] if i >= 4 else 0)
        p = a + b - c
        pred = [0, a, b, (a + b) // 2, a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c) else (b if abs(p - b) <= abs(p - c) else c)][f]
        line[i] = (line[i] + pred) & 255
    print(line.hex())
    prev = line
)PY";

// Builds a small texture in which the two rows and the channels within most pixels differ, so that
// a flipped row or swapped channels cannot go unnoticed.
Texture2D MakeThreeByTwo() {
  Texture2D tex(3, 2, TextureFormat::RGBA32, false);
  tex.SetName("three by two");
  // Bottom row first: (0,0) (1,0) (2,0), then the top row.
  const std::vector<Color32> pixels = {{255, 0, 0, 255},  {0, 255, 0, 128},   {0, 0, 255, 0},
                                       {10, 20, 30, 40}, {50, 60, 70, 80}, {90, 100, 110, 120}};
  tex.SetPixels32(pixels);
  return tex;
}

}  // namespace

TEST(Texture2DTest, EncodeToPngWritesAnRgbaFileTopRowFirstAndLoadImageRestoresIt) {
  TestRuntime t;
  TempDir dir;
  const Texture2D tex = MakeThreeByTwo();
  const auto png = tex.EncodeToPNG();
  const auto file = dir.path() / "pic.png";
  WriteBytes(file, png);
  EXPECT_NE(RunCommand("file -b " + file.string()).find("PNG image data, 3 x 2, 8-bit/color RGBA"), std::string::npos);

  std::ofstream(dir.path() / "rows.py") << kPngRows;
  // Decodes the file without the engine. The first line starts with 0a141e28, which is 10, 20, 30,
  // 40: the pixel at (0,1).
  const std::string rows = RunCommand("python3 " + (dir.path() / "rows.py").string() + " " + file.string());
  EXPECT_EQ(rows,
            "0a141e28323c46505a646e78\n"   // the array's top row comes first in the file
            "ff0000ff00ff00800000ff00\n");  // its bottom row last

  // Starts at 1 x 1, so loading has to resize the texture to the image.
  Texture2D back(1, 1);
  ASSERT_TRUE(back.LoadImage(ReadBytes(file)));
  EXPECT_EQ(back.width(), 3);
  EXPECT_EQ(back.height(), 2);
  EXPECT_EQ(back.format(), TextureFormat::RGBA32);
  EXPECT_EQ(back.GetPixels32(), tex.GetPixels32());
}

TEST(Texture2DTest, PngOfRgb24HasNoAlphaAndLoadsAsArgb32IntoOtherFormats) {
  TestRuntime t;
  Texture2D tex(2, 2, TextureFormat::RGB24, false);
  // RGB24 has no room for the alpha of 0.2; after loading, the pixel is fully opaque.
  tex.SetPixel(1, 0, Color(1, 0, 0, 0.2f));
  const auto png = tex.EncodeToPNG();
  ASSERT_GT(png.size(), 25u);
  // 8 signature bytes, 8 for the chunk's length and type, 4 each for width and height and 1 for
  // the bit depth put the colour type at index 25.
  EXPECT_EQ(png[25], 2);  // colour type RGB

  Texture2D back(1, 1, TextureFormat::RGB24);
  ASSERT_TRUE(back.LoadImage(png));
  EXPECT_EQ(back.format(), TextureFormat::ARGB32);
  // Four bytes per pixel with alpha first, bottom row first: the second group, 255 255 0 0, is the
  // opaque red pixel at (1,0).
  EXPECT_EQ(back.GetRawTextureData(), (std::vector<uint8_t>{255, 0, 0, 0, 255, 255, 0, 0,  //
                                                            255, 0, 0, 0, 255, 0, 0, 0}));
}

TEST(Texture2DTest, EncodeToJpgOfAFlatColourDecodesWithinTwoPerChannel) {
  TestRuntime t;
  TempDir dir;
  Texture2D tex(16, 16, TextureFormat::RGBA32, false);
  tex.SetPixels32(std::vector<Color32>(256, Color32{200, 100, 50, 255}));
  const auto jpg = tex.EncodeToJPG(90);
  const auto file = dir.path() / "flat.jpg";
  WriteBytes(file, jpg);
  const std::string ppm = RunCommand("djpeg -ppm " + file.string());
  const std::string header = "P6\n16 16\n255\n";
  ASSERT_EQ(ppm.substr(0, header.size()), header);
  // Checked before the loop, so that its indices cover exactly 768 colour bytes after the header.
  ASSERT_EQ(ppm.size(), header.size() + 16 * 16 * 3);
  const int expected[3] = {200, 100, 50};
  for (size_t i = header.size(); i < ppm.size(); ++i) {
    // char may be signed; without the cast 200 could read as -56.
    const int v = static_cast<uint8_t>(ppm[i]);
    // The remainder picks the channel, 0 for red to 2 for blue. JPEG is lossy, hence the margin of
    // 2.
    ASSERT_LE(std::abs(v - expected[(i - header.size()) % 3]), 2) << "byte " << i;
  }

  Texture2D back(1, 1);
  ASSERT_TRUE(back.LoadImage(jpg));
  EXPECT_EQ(back.format(), TextureFormat::RGB24);
  EXPECT_EQ(back.width(), 16);
  const Color32 c = back.GetPixels32()[0];
  EXPECT_NEAR(c.r, 200, 2);
  EXPECT_NEAR(c.g, 100, 2);
  EXPECT_NEAR(c.b, 50, 2);
}

TEST(Texture2DTest, LoadImageRefusesBadBodiesAndLeavesTheTexture) {
  TestRuntime t;
  Texture2D source(4, 4, TextureFormat::RGBA32, false);
  const auto png = source.EncodeToPNG();
  const auto jpg = source.EncodeToJPG(90);
  const std::string html = "<html>not found</html>";
  // Each case pairs a body with a word its log message must contain; both truncated bodies keep a
  // valid start, so they are recognised and then fail while being read.
  const struct {
    const char* what;
    std::vector<uint8_t> body;
    const char* logged;
  } cases[] = {
      {"text", {html.begin(), html.end()}, "not a PNG or JPEG image"},
      {"empty", {}, "not a PNG or JPEG image"},
      {"truncated PNG", {png.begin(), png.begin() + static_cast<long>(png.size() / 2)}, "PNG"},
      {"truncated JPEG", {jpg.begin(), jpg.begin() + static_cast<long>(jpg.size() / 2)}, "JPEG"},
      {"PNG signature only", {png.begin(), png.begin() + 8}, "PNG"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    t.log().Clear();
    // A fresh texture per case with one white pixel, so that clearing, resizing or overwriting it
    // would show in the raw bytes.
    Texture2D tex(2, 1, TextureFormat::RGBA32, false);
    tex.SetName("kept");
    tex.SetPixel(1, 0, Color(1, 1, 1, 1));
    const auto before = tex.GetRawTextureData();
    EXPECT_FALSE(tex.LoadImage(c.body));
    EXPECT_EQ(tex.width(), 2);
    EXPECT_EQ(tex.GetRawTextureData(), before);
    // Exactly one error per refusal, and it names the texture. The log was cleared above, so
    // earlier cases do not count.
    EXPECT_EQ(t.log().Count("Texture 'kept': LoadImage refused", LogLevel::Error), 1u) << t.log().Dump();
    EXPECT_TRUE(t.log().Contains(c.logged)) << t.log().Dump();
  }
}

TEST(Texture2DTest, ImagesAboveTheSizeLimitAreRefusedBeforeDecoding) {
  TestRuntime t;
  Texture2D big(40, 10, TextureFormat::RGBA32, false);
  const auto png = big.EncodeToPNG();
  const auto jpg = big.EncodeToJPG(90);
  // The limit is static and holds for every texture. A width of 40 is over 32 although the height
  // of 10 is not, so one side is enough to refuse.
  Texture2D::SetImageSizeLimit(32);
  Texture2D tex(1, 1);
  EXPECT_FALSE(tex.LoadImage(png));
  EXPECT_FALSE(tex.LoadImage(jpg));
  EXPECT_EQ(t.log().Count("40 x 10, above the limit of 32"), 2u) << t.log().Dump();
  Texture2D::SetImageSizeLimit(8192);
  // The same bytes load once the limit allows them, so the limit was the only reason for the
  // refusal.
  EXPECT_TRUE(tex.LoadImage(png));
  EXPECT_EQ(tex.width(), 40);
}

TEST(Texture2DTest, FloatPixelsStoreAsBytesRoundingTiesToEven) {
  TestRuntime t;
  Texture2D tex(2, 1, TextureFormat::RGBA32, false);
  // 0.5 * 255 = 127.5 goes up to 128 and 0.3 * 255 = 76.5 goes down to 76, the even neighbour each
  // time. 1.2 and -0.1 are clamped to 1 and 0 first.
  tex.SetPixel(0, 0, Color(0.5f, 0.3f, 1.2f, -0.1f));
  const Color32 c = tex.GetPixels32()[0];
  EXPECT_EQ(c.r, 128);
  EXPECT_EQ(c.g, 76);
  EXPECT_EQ(c.b, 255);
  EXPECT_EQ(c.a, 0);
  // Reading gives the stored byte divided by 255, so 0.5 comes back as about 0.502.
  EXPECT_FLOAT_EQ(tex.GetPixel(0, 0).r, 128.0f / 255.0f);
}

TEST(Texture2DTest, FormatsKeepTheirByteLayout) {
  TestRuntime t;
  const Color c(1.0f, 0.5f, 0.0f, 0.25f);
  const struct {
    TextureFormat format;
    std::vector<uint8_t> bytes;
    // Channels the format lacks are filled in on reading: alpha as 255, the colour of Alpha8 as
    // white, and green and blue of R8 as 0.
    Color32 readBack;
  } cases[] = {
      {TextureFormat::RGBA32, {255, 128, 0, 64}, {255, 128, 0, 64}},
      {TextureFormat::ARGB32, {64, 255, 128, 0}, {255, 128, 0, 64}},
      {TextureFormat::RGB24, {255, 128, 0}, {255, 128, 0, 255}},
      {TextureFormat::Alpha8, {64}, {255, 255, 255, 64}},
      {TextureFormat::R8, {255}, {255, 0, 0, 255}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.format));
    Texture2D tex(1, 1, k.format, false);
    tex.SetPixel(0, 0, c);
    EXPECT_EQ(tex.GetRawTextureData(), k.bytes);
    EXPECT_EQ(tex.GetPixels32()[0], k.readBack);
  }
  Texture2D f(1, 1, TextureFormat::RGBAFloat, false);
  f.SetPixel(0, 0, Color(2.0f, 0.5f, 0.0f, 0.25f));
  // Four channels of four bytes each.
  EXPECT_EQ(f.GetRawTextureData().size(), 16u);
  EXPECT_EQ(f.GetPixel(0, 0).r, 2.0f);  // floats are not clamped
  // Reading as bytes does clamp: 2.0 becomes 255.
  EXPECT_EQ(f.GetPixels32()[0], (Color32{255, 128, 0, 64}));
}

TEST(Texture2DTest, BlocksWrapAndBilinearReads) {
  TestRuntime t;
  Texture2D tex(4, 2, TextureFormat::RGBA32, false);
  std::vector<Color> block(4, Color(1, 1, 1, 1));
  // Fills the right half, columns 2 and 3 of both rows, with white; the left half stays black.
  tex.SetPixels(2, 0, 2, 2, block);
  // Covers columns 1 and 2, row by row, so the first entry is black and the second white.
  const auto got = tex.GetPixels(1, 0, 2, 2);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].r, 0.0f);
  EXPECT_EQ(got[1].r, 1.0f);

  tex.wrapMode = TextureWrapMode::Repeat;
  EXPECT_EQ(tex.GetPixel(-1, 0).r, 1.0f);  // x −1 repeats to 3
  tex.wrapMode = TextureWrapMode::Clamp;
  EXPECT_EQ(tex.GetPixel(-1, 0).r, 0.0f);  // clamps to 0
  EXPECT_EQ(tex.GetPixel(9, 1).r, 1.0f);

  // Half-way between the centres of columns 1 (black) and 2 (white).
  EXPECT_FLOAT_EQ(tex.GetPixelBilinear(0.5f, 0.25f).r, 0.5f);
  // 0.375 * 4 = 1.5 is exactly the centre of column 1, so no white is mixed in. Above, 0.5 * 4 =
  // 2.0 lies between the centres 1.5 and 2.5.
  EXPECT_FLOAT_EQ(tex.GetPixelBilinear(0.375f, 0.25f).r, 0.0f);

  t.log().Clear();
  // Starts at column 3 and is 2 wide, so it would reach a fifth column.
  tex.SetPixels(3, 0, 2, 1, block);  // outside
  EXPECT_EQ(t.log().Count("outside the texture", LogLevel::Error), 1u);
}

TEST(Texture2DTest, UnreadableTexturesRefuseReadsWithALoggedError) {
  TestRuntime t;
  Texture2D tex(2, 2, TextureFormat::RGBA32, false);
  tex.SetName("locked");
  tex.SetPixel(0, 0, Color(1, 0, 0, 1));
  // The second argument gives up the readable copy; the upload is still counted.
  tex.Apply(false, true);
  EXPECT_EQ(tex.applyCount(), 1);
  EXPECT_FALSE(tex.isReadable());
  EXPECT_TRUE(tex.GetPixels32().empty());
  EXPECT_EQ(tex.GetPixel(0, 0), Color());
  EXPECT_TRUE(tex.EncodeToPNG().empty());
  // One error for each refused read: GetPixels32, GetPixel and EncodeToPNG.
  EXPECT_EQ(t.log().Count("Texture 'locked' is not readable", LogLevel::Error), 3u) << t.log().Dump();
}

TEST(Texture2DTest, ReinitializeAndRawDataCheckSizes) {
  TestRuntime t;
  Texture2D tex(4, 4, TextureFormat::RGBA32, true);
  // The levels are 4 x 4, 2 x 2 and 1 x 1.
  EXPECT_EQ(tex.mipmapCount(), 3);
  ASSERT_TRUE(tex.Reinitialize(3, 1, TextureFormat::RGB24, false));
  EXPECT_EQ(tex.mipmapCount(), 1);
  // 3 pixels of 3 bytes, with no padding at the end of the row.
  EXPECT_EQ(tex.GetRawTextureData().size(), 9u);
  // A width of 0 is refused and the 3 x 1 texture is kept.
  EXPECT_FALSE(tex.Reinitialize(0, 5));
  EXPECT_EQ(tex.width(), 3);
  const std::vector<uint8_t> raw = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  EXPECT_TRUE(tex.LoadRawTextureData(raw));
  // Pixel 2 takes bytes 6 to 8 of the raw data, and its alpha is filled in as 255.
  EXPECT_EQ(tex.GetPixels32()[2], (Color32{7, 8, 9, 255}));
  // One byte short of the 9 needed.
  EXPECT_FALSE(tex.LoadRawTextureData(std::vector<uint8_t>(8)));
}

TEST(Texture2DTest, AssetsAreListedByKindAndFreedWhenDestroyed) {
  TestRuntime t;
  auto* owned = Asset::Make<Texture2D>(2, 2);
  // The reference tests false once its object is gone, which a plain pointer cannot show.
  Ref<Texture2D> ref(owned);
  Texture2D local(1, 1);
  // Asking for the base class Texture finds both textures, the one made as an asset and the one on
  // the stack.
  auto all = FindAssetsOfType<Texture>();
  EXPECT_NE(std::find(all.begin(), all.end(), owned), all.end());
  EXPECT_NE(std::find(all.begin(), all.end(), &local), all.end());
  Object::Destroy(owned);
  EXPECT_TRUE(ref);  // still there until the end of the frame
  t.Frames(1);
  EXPECT_FALSE(ref);
  all = FindAssetsOfType<Texture>();
  // owned now serves only as an address to search for; the object behind it must not be read any
  // more.
  EXPECT_EQ(std::find(all.begin(), all.end(), owned), all.end());
}
