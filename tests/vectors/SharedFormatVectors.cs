// Prints the amount texts of the shared formatting helpers: floats written with the pattern
// "#,###.####" under each game language's culture, and the double-precision range map returned
// as a float.
// Build and run with Mono:  mcs SharedFormatVectors.cs && mono SharedFormatVectors.exe > shared_format_vectors.txt
// Line forms:
//   N <TAB> culture <TAB> float bits <TAB> text
//   M <TAB> float bits of value, source start, source end, target start, target end <TAB> float bits of the result
using System;
using System.Globalization;
using System.Text;

class SharedFormatVectors {
  static string Bits(float f) {
    return BitConverter.ToInt32(BitConverter.GetBytes(f), 0).ToString("X8");
  }

  static float Map(float v, float a, float b, float c, float d) {
    return (float)(((double)d - (double)c) / ((double)b - (double)a) * ((double)v - (double)a) + (double)c);
  }

  static void Main() {
    string[] cultures = { "en-US", "de-DE", "fr-FR", "es-ES", "pt-BR", "ru-RU" };
    float[] fixedValues = { 0.5f, 1f, 12f, 999f, 1000f, 1234.5f, 1234567f, 16777217f, 2147483647f,
                            0.00005f, 0.00004f, 0.12345f, 0.99999f, 9999.99999f, 3.14159265f,
                            123456.789f, 1e-8f, 1e10f, 3.4e38f, 0.0001f, 0.00015f, 2.5f, 100.125f };
    var rnd = new Random(12345);
    var values = new System.Collections.Generic.List<float>(fixedValues);
    for (int i = 0; i < 300; ++i) {
      double mag = Math.Pow(10, rnd.NextDouble() * 12 - 5);
      values.Add((float)(rnd.NextDouble() * mag));
    }
    for (int i = 0; i < 100; ++i) values.Add((float)rnd.Next(1, 100000000));
    var sb = new StringBuilder();
    foreach (string name in cultures) {
      var culture = new CultureInfo(name);
      foreach (float f in values)
        sb.Append("N\t").Append(name).Append('\t').Append(Bits(f)).Append('\t')
          .Append(f.ToString("#,###.####", culture)).Append('\n');
    }
    for (int i = 0; i < 300; ++i) {
      float v = (float)(rnd.NextDouble() * 400 - 200), a = (float)(rnd.NextDouble() * 100 - 50);
      float b = a + (float)(rnd.NextDouble() * 100 + 0.001), c = (float)(rnd.NextDouble() * 1000 - 500);
      float d = (float)(rnd.NextDouble() * 1000 - 500);
      sb.Append("M\t").Append(Bits(v)).Append('\t').Append(Bits(a)).Append('\t').Append(Bits(b)).Append('\t')
        .Append(Bits(c)).Append('\t').Append(Bits(d)).Append('\t').Append(Bits(Map(v, a, b, c, d))).Append('\n');
    }
    Console.Write(sb.ToString());
  }
}
