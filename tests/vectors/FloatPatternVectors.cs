// Prints how the runtime writes floats with the pattern "0.##" (the movement node's numbers).
// Build and run with Mono:  mcs FloatPatternVectors.cs && mono FloatPatternVectors.exe > float_pattern_vectors.txt
// Line form: the float's bits (hex) <TAB> the float's round-trip text <TAB> the "0.##" text.
using System;
using System.Globalization;
using System.Text;

class FloatPatternVectors {
  static readonly CultureInfo C = CultureInfo.InvariantCulture;
  static readonly StringBuilder sb = new StringBuilder();
  static void Line(float f) {
    string bits = BitConverter.ToInt32(BitConverter.GetBytes(f), 0).ToString("X8");
    sb.Append(bits).Append('\t').Append(f.ToString("R", C)).Append('\t').Append(f.ToString("0.##", C)).Append('\n');
  }
  static void Main() {
    float[] fixedValues = {0f, -0f, 1.5f, 2f, 3.14159f, 12.346f, -7.5f, 0.004f, -0.004f, -0.005f, 0.005f, -0.001f,
                           10f, 0.125f, -0.125f, 0.375f, 2.675f, 1.005f, -1.005f, 99.995f, -99.995f, 123456.7f,
                           1234567.8f, 16777216f, 1e10f, -1e10f, 3.4028235e38f, 1e-10f, -1e-10f, 0.01f, -0.01f,
                           0.015f, -0.015f, 0.994f, 0.995f, -0.995f, 45.555f, -45.555f};
    foreach (float f in fixedValues) Line(f);
    uint state = 0x9E3779B9u;
    for (int i = 0; i < 400; ++i) {
      state ^= state << 13; state ^= state >> 17; state ^= state << 5;
      float f = (float)((int)(state % 2000001u) - 1000000) / 1000f * ((i % 4 == 0) ? 0.01f : 1f);
      Line(f);
    }
    Console.Write(sb.ToString());
  }
}
