// Prints how the runtime reads decimal texts back (its conversion is not correctly rounded) and
// the "R" texts that depend on it: "R" keeps 15 digits (7 for a float) only when the runtime
// reads them back to the same value.
// Build and run with Mono:  mcs NumberReadBackVectors.cs -out:/tmp/nrb.exe && mono /tmp/nrb.exe > number_readback_vectors.txt
// Line form (as invariant_vectors.txt): kind <TAB> input <TAB> expected.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

class NumberReadBackVectors {
  static readonly CultureInfo C = CultureInfo.InvariantCulture;
  static readonly StringBuilder sb = new StringBuilder();
  static void Line(string kind, string input, string expected) {
    sb.Append(kind).Append('\t').Append(input).Append('\t').Append(expected).Append('\n');
  }
  static string DBits(double d) { return BitConverter.DoubleToInt64Bits(d).ToString("X16"); }
  static string FBits(float f) { return BitConverter.ToInt32(BitConverter.GetBytes(f), 0).ToString("X8"); }

  static ulong state = 0x452821E638D01377UL;
  static ulong Next() { state ^= state << 13; state ^= state >> 7; state ^= state << 17; return state; }
  static string Digits(int n) {
    var d = new StringBuilder();
    d.Append((char)('1' + (int)(Next() % 9)));
    for (int i = 1; i < n; i++) d.Append((char)('0' + (int)(Next() % 10)));
    return d.ToString();
  }
  // Group separators every three integer digits.
  static string Grouped(string integer) {
    var b = new StringBuilder();
    for (int i = 0; i < integer.Length; i++) {
      if (i > 0 && (integer.Length - i) % 3 == 0) b.Append(',');
      b.Append(integer[i]);
    }
    return b.ToString();
  }
  static void Parse(string text) {
    double d;
    Line("d.parse", text, double.TryParse(text, NumberStyles.Float | NumberStyles.AllowThousands, C, out d) ? DBits(d) : "FAIL");
    float f;
    Line("f.parse", text, float.TryParse(text, NumberStyles.Float | NumberStyles.AllowThousands, C, out f) ? FBits(f) : "FAIL");
  }

  static void Main() {
    // "R" of doubles: normal values of every magnitude, subnormals, and the example whose
    // 15 digits the runtime reads one unit high.
    var doubles = new List<double> { -3.1436171374518897E-175, 4.9406564584124654E-324, 2.2250738585072009E-308,
                                     1.5E-323, 9.8813129168249309E-324 };
    for (int i = 0; i < 1500; i++) {
      double v = BitConverter.Int64BitsToDouble((long)Next());
      if (double.IsNaN(v) || double.IsInfinity(v)) continue;
      doubles.Add(v);
    }
    for (int i = 0; i < 300; i++) {
      double v = BitConverter.Int64BitsToDouble((long)(Next() % 0x0010000000000000UL));  // subnormal
      doubles.Add(i % 2 == 0 ? v : -v);
    }
    foreach (double v in doubles)
      foreach (string f in new[] { "R", "" }) Line("d.fmt:" + f, DBits(v), v.ToString(f, C));
    for (int i = 0; i < 800; i++) {
      float x = BitConverter.ToSingle(BitConverter.GetBytes((uint)Next()), 0);
      if (float.IsNaN(x) || float.IsInfinity(x)) continue;
      Line("f.fmt:R", FBits(x), x.ToString("R", C));
    }

    // Reading: the smallest subnormal's half and its neighbours, group separators, trailing
    // zeros of a fraction, more digits than the runtime converts.
    foreach (string t in new[] { "2.4703282292062327e-324", "2.4703282292062328e-324", "2.47032822920623272e-324",
                                 "2.4703282292062326e-324", "4.9406564584124654e-324", "1.5,0", "1,234,567.891",
                                 "12,345,678,901,234.5", "9,007,199,254,740,993", "1.50", "100.0", "0.10000000000",
                                 "9007199254740993.0000000000000000000000000000000001" })
      Parse(t);
    for (int i = 0; i < 600; i++) {
      string integer = Digits(1 + (int)(Next() % 16));
      string fraction = Digits(1 + (int)(Next() % 10));
      if (i % 3 == 0) fraction += new string('0', 1 + (int)(Next() % 4));
      string text = Grouped(integer) + "." + fraction;
      if (i % 2 == 1) text = "-" + text;
      Parse(text);
    }
    for (int i = 0; i < 600; i++) {
      int n = 1 + (int)(Next() % 24);
      int e = (int)(Next() % 660) - 340;
      Parse(Digits(n) + "e" + e);
    }
    for (int i = 0; i < 200; i++) {
      string text = "0." + Digits(1 + (int)(Next() % 15));
      Parse(text);
    }
    Console.Write(sb.ToString());
  }
}
