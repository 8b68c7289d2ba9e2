// Prints how the runtime writes a den position as the 16-bit hundredths the server reads:
// value * 100f truncated, clamped to the 16-bit range, for positions inside and beyond
// -327.68..327.67.
// Build and run with Mono:  mcs DenPositionVectors.cs && mono DenPositionVectors.exe > den_position_vectors.txt
// Line form: input (float, round-trip text) <TAB> expected (decimal).
using System;
using System.Globalization;
using System.Text;

class DenPositionVectors {
  static void Main() {
    var sb = new StringBuilder();
    float[] values = { 0f, 1.234f, -0.019f, 1.239f, -0.5f, 1.5f, -2.25f, 327.67f, -327.68f, 327.68f, -327.69f,
                       400f, -400f, 655.35f, 655.36f, 1000f, -1000.5f, 12345.67f, -20000f };
    foreach (float v in values) {
      float h = (float)Math.Truncate(v * 100f);
      short s = (short)Math.Max(-32768f, Math.Min(32767f, h));
      sb.Append(v.ToString("R", CultureInfo.InvariantCulture)).Append('\t')
        .Append(s.ToString(CultureInfo.InvariantCulture)).Append('\n');
    }
    Console.Write(sb.ToString());
  }
}
