// Prints how the runtime writes numbers that lie exactly halfway between two texts of the kept
// digits (15 or 17 significant digits of a double, 7 or 9 of a float), for every number format
// the client supports, and how it reads negative texts that underflow.
// Build and run with Mono:  mcs -r:System.Numerics.dll NumberTieVectors.cs && mono NumberTieVectors.exe > number_tie_vectors.txt
// Line form (as invariant_vectors.txt): kind <TAB> input <TAB> expected.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.Numerics;
using System.Text;

class NumberTieVectors {
  static readonly CultureInfo C = CultureInfo.InvariantCulture;
  static readonly StringBuilder sb = new StringBuilder();
  static void Line(string kind, string input, string expected) {
    sb.Append(kind).Append('\t').Append(input).Append('\t').Append(expected).Append('\n');
  }
  static string DBits(double d) { return BitConverter.DoubleToInt64Bits(d).ToString("X16"); }
  static string FBits(float f) { return BitConverter.ToInt32(BitConverter.GetBytes(f), 0).ToString("X8"); }

  static ulong state = 0xD1B54A32D192ED03UL;
  static ulong Next() { state ^= state << 13; state ^= state >> 7; state ^= state << 17; return state; }

  // Digits of odd * 5^t: the exact decimal expansion of odd / 2^t.
  static int DigitCount(BigInteger v) { return v.ToString().Length; }

  // Values odd / 2^t (exact in binary) whose expansion has exactly `digits` significant digits,
  // so the last one is 5 and rounding to digits - 1 is an exact tie.
  static List<double> Ties(int digits, int mantissaBits, int count) {
    var found = new List<double>();
    for (int tries = 0; found.Count < count && tries < 2000000; ++tries) {
      ulong odd = (Next() >> (64 - mantissaBits)) | 1UL;
      int t = (int)(Next() % 40) + 1;
      if (DigitCount(new BigInteger(odd) * BigInteger.Pow(5, t)) != digits) continue;
      double v = (double)odd / Math.Pow(2, t);
      if ((tries & 1) == 1) v = -v;
      found.Add(v);
    }
    return found;
  }

  static void Main() {
    // Doubles: ties at 15 digits (every format that keeps 15) and at 17 ("R" when 15 do not
    // read back, "G16"/"G17", "E15"/"E16").
    var d15 = Ties(16, 53, 150);
    // Integers of 16 digits ending in 5, and 15 digits and a half (100000000000000.5).
    for (int i = 0; i < 60; ++i) {
      long n = 1000000000000000L + (long)(Next() % 8000000000000000UL);
      n = n - n % 10 + 5;
      d15.Add(i % 2 == 0 ? n : -n);
      long m = 100000000000000L + (long)(Next() % 900000000000000UL);
      d15.Add((i % 2 == 0 ? 1 : -1) * (m + 0.5));
    }
    d15.Add(100000000000000.5);
    var d17 = Ties(18, 53, 150);
    string[] doubleFormats = { "", "G", "G15", "R", "G16", "G17", "E14", "E15", "E16", "F0", "F1", "F2", "N0", "N2" };
    foreach (double v in d15)
      foreach (string f in doubleFormats) Line("d.fmt:" + f, DBits(v), v.ToString(f, C));
    foreach (double v in d17)
      foreach (string f in doubleFormats) Line("d.fmt:" + f, DBits(v), v.ToString(f, C));

    // Floats: ties at 7 digits (7463702.5) and at 9 ("R" when 7 do not read back, "G8"/"G9").
    var f7 = Ties(8, 24, 150);
    for (int i = 0; i < 40; ++i) {
      int n = 1000000 + (int)(Next() % 9000000UL);
      f7.Add((i % 2 == 0 ? 1 : -1) * (n + 0.5));
      int m = 10000000 + (int)(Next() % 6777216UL);
      m = m - m % 10 + 5;
      f7.Add(i % 2 == 0 ? m : -m);
    }
    f7.Add(7463702.5);
    var f9 = Ties(10, 24, 150);
    string[] floatFormats = { "", "G", "G7", "R", "G8", "G9", "E6", "E7", "E8", "F0", "F1", "N0", "N2" };
    foreach (double v in f7) {
      float x = (float)v;
      foreach (string f in floatFormats) Line("f.fmt:" + f, FBits(x), x.ToString(f, C));
    }
    foreach (double v in f9) {
      float x = (float)v;
      foreach (string f in floatFormats) Line("f.fmt:" + f, FBits(x), x.ToString(f, C));
    }

    // Negative texts that underflow, and small negatives that do not.
    string[] texts = { "-1e-400", "-1e-330", "-1e-324", "-2e-324", "-3e-324", "-4e-324", "-5e-324", "-1e-320",
                       "-0", "-0.0", "-0e5", "-1e-50", "-1e-45", "-1e-46", "-1.4e-45", "-7e-46", "-1e-38",
                       "1e-400", "-9e-999999", " -1e-400 " };
    foreach (string s in texts) {
      double d; Line("d.parse", s, double.TryParse(s, NumberStyles.Float | NumberStyles.AllowThousands, C, out d) ? DBits(d) : "FAIL");
      float f; Line("f.parse", s, float.TryParse(s, NumberStyles.Float | NumberStyles.AllowThousands, C, out f) ? FBits(f) : "FAIL");
    }
    Console.Out.Write(sb.ToString());
  }
}
