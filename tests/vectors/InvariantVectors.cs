// Prints test vectors for the invariant-culture number and date helpers.
// Build and run with Mono:  mcs InvariantVectors.cs && mono InvariantVectors.exe > invariant_vectors.txt
// Line form: kind <TAB> input <TAB> expected; texts escape \\ \t \n \r and other control characters as \uXXXX.
using System;
using System.Globalization;
using System.Text;

class InvariantVectors {
  static readonly CultureInfo C = CultureInfo.InvariantCulture;
  static StringBuilder sb = new StringBuilder();

  static string Esc(string s) {
    var b = new StringBuilder();
    foreach (char ch in s) {
      if (ch == '\\') b.Append("\\\\");
      else if (ch == '\t') b.Append("\\t");
      else if (ch == '\n') b.Append("\\n");
      else if (ch == '\r') b.Append("\\r");
      else if (ch < 32 || ch == 127) b.Append("\\u").Append(((int)ch).ToString("X4"));
      else b.Append(ch);
    }
    return b.ToString();
  }
  static void Line(string kind, string input, string expected) {
    sb.Append(kind).Append('\t').Append(Esc(input)).Append('\t').Append(Esc(expected)).Append('\n');
  }
  static string DBits(double d) { return BitConverter.DoubleToInt64Bits(d).ToString("X16"); }
  static string FBits(float f) { return BitConverter.ToInt32(BitConverter.GetBytes(f), 0).ToString("X8"); }

  // Small deterministic generator so the vector file is reproducible.
  static ulong state = 0x9E3779B97F4A7C15UL;
  static ulong NextU64() { state ^= state << 13; state ^= state >> 7; state ^= state << 17; return state; }
  static int NextInt(int n) { return (int)(NextU64() % (ulong)n); }

  static readonly string[] DoubleFormats = { "", "R", "G", "F0", "F1", "F2", "F3", "N0", "N1", "N2", "E" };
  static readonly string[] FloatFormats = { "", "R", "F0", "F1", "F2", "N0", "N2" };
  static readonly string[] IntFormats = { "", "N0", "N2", "D5" };

  static void Doubles() {
    var list = new System.Collections.Generic.List<double> {
      0.0, -0.0, 1, -1, 0.1, 0.1 + 0.2, 2.675, 1.005, 0.125, 0.375, 2.5, 3.5, -2.5, 0.05, 0.5, 1.5,
      1234.5, 999.95, 999.85, 1e15, 1e16, 1e21, 123456789012345678, 1.0 / 3, 2.0 / 3, 5e-324, 1e-5,
      1e-4, 0.0001234, double.MaxValue, double.MinValue, double.Epsilon, double.NaN,
      double.PositiveInfinity, double.NegativeInfinity, 100, 1e7, 12345678.9, 9007199254740993.0,
      0.30000000000000004, 4.35, 4.45, 1.45, 2.345, 1e100, 1.7976931348623157e308, 123.456e-300 };
    for (int i = 0; i < 400; i++) {
      long bits = (long)NextU64();
      double d = BitConverter.Int64BitsToDouble(bits);
      if (double.IsNaN(d) || double.IsInfinity(d)) continue;
      if (Math.Abs(d) > 1e30 || (Math.Abs(d) < 1e-30 && i % 3 != 0)) continue;
      list.Add(d);
    }
    for (int i = 0; i < 400; i++) {
      // decimals with few digits, halves at several positions
      long mant = (long)(NextU64() % 100000000UL);
      int scale = NextInt(9);
      double d = mant / Math.Pow(10, scale);
      if (i % 4 == 0) d = (mant * 10 + 5) / Math.Pow(10, scale + 1);
      if (i % 2 == 1) d = -d;
      list.Add(d);
    }
    foreach (var d in list)
      foreach (var f in DoubleFormats)
        Line("d.fmt:" + f, DBits(d), d.ToString(f, C));
  }

  static void Floats() {
    var list = new System.Collections.Generic.List<float> {
      0f, -0f, 0.1f, 1.1f, 16777217f, 3.14159265f, 1e10f, 0.3f + 0.6f, 2.5f, 0.125f, 1.005f,
      float.MaxValue, float.Epsilon, float.NaN, float.PositiveInfinity, 123456.7f, 0.05f, 1e-5f };
    for (int i = 0; i < 300; i++) {
      int bits = (int)NextU64();
      float f = BitConverter.ToSingle(BitConverter.GetBytes(bits), 0);
      if (float.IsNaN(f) || float.IsInfinity(f)) continue;
      if (Math.Abs(f) > 1e20f || (Math.Abs(f) < 1e-20f && i % 3 != 0)) continue;
      list.Add(f);
    }
    for (int i = 0; i < 200; i++) {
      float f = (float)((long)(NextU64() % 1000000UL) / Math.Pow(10, NextInt(6)));
      list.Add(i % 2 == 0 ? f : -f);
    }
    foreach (var f in list)
      foreach (var fmt in FloatFormats)
        Line("f.fmt:" + fmt, FBits(f), f.ToString(fmt, C));
  }

  static void Ints() {
    long[] vals = { 0, 1, -1, 12, -999, 1000, 1234567, -1234567, int.MaxValue, int.MinValue, long.MaxValue, long.MinValue, 100000 };
    foreach (var v in vals)
      foreach (var f in IntFormats)
        Line("l.fmt:" + f, v.ToString(C), v.ToString(f, C));
  }

  static readonly string[] NumberInputs = {
    "0", "12", "-12", "+12", " 12 ", "\t12\n", "12abc", "abc", "", " ", "-", "+", "+-1", "--1", "1 2",
    "0012", "2147483647", "2147483648", "-2147483648", "-2147483649", "9223372036854775807",
    "9223372036854775808", "-9223372036854775808", "1.0", "1,000", "1e3", "0x10", "١٢", "12\u0000",
    "\u00a012", "12 ", "1_0", "(1)", "1-",
    "1,5", "1.5", " -1e3 ", "1e", "1e+", "1E-2", ",5", ".5", "5.", ".", "1,,5", "1.2.3", "1,5.25",
    "NaN", "nan", "Infinity", "-Infinity", "infinity", "∞", "1 000", "1e400", "-1e400", "1e-400",
    "12345678901234567890123", "0.1000000000000000055511151231257827", "3.4028235e38", "3.5e38",
    "1.7976931348623157e308", "1.7976931348623159e308", "2.2250738585072011e-308", "4.9e-324",
    "0.30000000000000004", "123456789012345.6789", "0.000001", "1e-7", "  +.5e1  ", "1.e5", "e5", "1e5.5",
    "1,234.5", "$1", "1%",
    "-0", "-0.0", "-0e5", "+0", "- 1", "1.5,5", "-,5", "1,", "1,.5", "1,e5", "00.5", "1e0001", "1e-0",
    "12\u0000 ", "12 \u0000", "\u000012", "1e99999999999", "1e-99999999999", "0e99999999999",
    "9007199254740993", "9007199254740993.0000000000000000000000000000000001",
    "1.00000000000000011102230246251565404236316680908203125",
    "1.00000000000000011102230246251565404236316680908203124",
    "1.00000000000000011102230246251565404236316680908203126",
    "1.000000000000000111022302462515654042363166809082031250000000001",
    "2.4703282292062327e-324", "2.4703282292062328e-324", "7.038531e-26", "3.4028235677973366e38",
    "1.401298464324817e-45", "7.006492321624085e-46", "123456789012345678901234567890",
    "0.000000000000000000000000000001", "340282356779733661637539395458142568448" };

  static void Parses() {
    foreach (var s in NumberInputs) {
      int i; Line("i.parse", s, int.TryParse(s, NumberStyles.Integer, C, out i) ? i.ToString(C) : "FAIL");
      long l; Line("l.parse", s, long.TryParse(s, NumberStyles.Integer, C, out l) ? l.ToString(C) : "FAIL");
      double d; Line("d.parse", s, double.TryParse(s, NumberStyles.Float | NumberStyles.AllowThousands, C, out d) ? DBits(d) : "FAIL");
      float f; Line("f.parse", s, float.TryParse(s, NumberStyles.Float | NumberStyles.AllowThousands, C, out f) ? FBits(f) : "FAIL");
      string r;
      try { r = int.Parse(s, C).ToString(C); } catch (Exception e) { r = e.GetType().Name; }
      Line("i.parse.ex", s, r);
    }
    // Round-trip parses of short decimals (the kind charts and servers send).
    for (int i = 0; i < 3000; i++) {
      long mant = (long)(NextU64() % 10000000000UL);
      int scale = NextInt(14) - 4;
      string s = (scale >= 0) ? (mant / Math.Pow(10, 0)).ToString("R", C) : mant.ToString(C);
      s = mant.ToString(C);
      if (scale > 0 && s.Length > scale) s = s.Insert(s.Length - scale, ".");
      else if (scale > 0) s = "0." + new string('0', scale - s.Length) + s;
      else if (scale < 0) s = s + "e" + (-scale).ToString(C);
      if (i % 5 == 0) s = "-" + s;
      double d; Line("d.parse", s, double.TryParse(s, NumberStyles.Float | NumberStyles.AllowThousands, C, out d) ? DBits(d) : "FAIL");
      float f; Line("f.parse", s, float.TryParse(s, NumberStyles.Float | NumberStyles.AllowThousands, C, out f) ? FBits(f) : "FAIL");
    }
    foreach (var s in new[] { "0", "1f", "1F", "0x1f", "0X1F", "FF", "7FFFFFFFFFFFFFFF", "8000000000000000",
                              "0x8000000000000000", "FFFFFFFFFFFFFFFF", "0xFFFFFFFFFFFFFFFF", "10000000000000000",
                              "-1", " 1", "1 ", "", "0x", "g", "12ab", "00000000000000000001" }) {
      string r;
      try { r = Convert.ToInt64(s, 16).ToString(C); } catch (Exception e) { r = e.GetType().Name; }
      Line("hex64", s, r);
    }
  }

  static void Dates() {
    int[][] dates = {
      new[] {1, 1, 1, 0, 0, 0}, new[] {2024, 12, 31, 0, 0, 0}, new[] {1970, 1, 1, 0, 0, 0},
      new[] {2000, 2, 29, 12, 34, 56}, new[] {1900, 3, 1, 0, 0, 0}, new[] {9999, 12, 31, 23, 59, 59},
      new[] {2024, 3, 5, 8, 0, 0}, new[] {2023, 1, 1, 0, 0, 1}, new[] {2100, 2, 28, 6, 7, 8},
      new[] {1600, 12, 31, 0, 0, 0}, new[] {2024, 2, 29, 0, 0, 0}, new[] {2015, 1, 1, 0, 0, 0} };
    foreach (var a in dates) {
      var dt = new DateTime(a[0], a[1], a[2], a[3], a[4], a[5]);
      Line("date", string.Join(",", Array.ConvertAll(a, x => x.ToString(C))),
           dt.Ticks.ToString(C) + "," + ((int)dt.DayOfWeek).ToString(C) + "," + dt.DayOfYear.ToString(C));
    }
    for (int i = 0; i < 500; i++) {
      long t = (long)(NextU64() % (ulong)DateTime.MaxValue.Ticks);
      var dt = new DateTime(t);
      Line("ticks", t.ToString(C), string.Join(",", new[] { dt.Year, dt.Month, dt.Day, dt.Hour, dt.Minute, dt.Second, dt.Millisecond, (int)dt.DayOfWeek, dt.DayOfYear }.Select(x => x.ToString(C))));
    }
    var epoch = new DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind.Utc);
    foreach (long ticks in new long[] { 0, 5000, 15000, 25000, -5000, -15000, 621355968000005000, 638712000000015000, 638712000000025000, 1 }) {
      var dt = new DateTime(epoch.Ticks + ticks);
      Line("unixms", ticks.ToString(C), ((long)Math.Round((dt - epoch).TotalMilliseconds)).ToString(C));
    }
    foreach (float h in new[] { 0f, 1f, 1.5f, 0.1f, 24.7f, -2.25f, 72f, 0.0001f, 1e-7f }) {
      Line("fromhours", FBits(h), TimeSpan.FromHours(h).Ticks.ToString(C));
    }
    foreach (double s in new[] { 0.0, 1.5, 0.0004, 0.0005, 0.0015, -0.0005, 3600.25, 1e-9, 12345.6789 }) {
      Line("addseconds", DBits(s), new DateTime(2024, 1, 1).AddSeconds(s).Ticks.ToString(C));
    }
    foreach (long t in new long[] { 0, 1, -1, 864000000000, 1296000000000, -432000000000, 1043999990000, 1728000000000, 36000000000, 590000000, 600000000, 9223372036854775807 }) {
      var ts = new TimeSpan(t);
      Line("span", t.ToString(C), string.Join(",", new[] { ts.Days, ts.Hours, ts.Minutes, ts.Seconds, ts.Milliseconds }.Select(x => x.ToString(C)))
           + "," + DBits(ts.TotalDays) + "," + DBits(ts.TotalHours) + "," + DBits(ts.TotalMinutes) + "," + DBits(ts.TotalSeconds));
    }
  }

  // Byte counts with a unit: magnitude by the base-1024 logarithm, exact decimal division,
  // a step up when the rounded size reaches 1000, group separators.
  static readonly string[] SizeSuffixes = { "bytes", "KB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB" };
  static string FormatBytes(long value, int decimalPlaces) {
    if (value == 0) return string.Format(C, "{0:n" + decimalPlaces + "} bytes", 0);
    int mag = (int)Math.Log(value, 1024);
    decimal adjustedSize = (decimal)value / (1L << (mag * 10));
    if (Math.Round(adjustedSize, decimalPlaces) >= 1000) { mag += 1; adjustedSize /= 1024; }
    return string.Format(C, "{0:n" + decimalPlaces + "} {1}", adjustedSize, SizeSuffixes[mag]);
  }

  static void Bytes() {
    var list = new System.Collections.Generic.List<long> { 1, 500, 999, 1000, 1023, 1024, 1025, 1536, 1023900, 1048000,
      1048575, 1048576, 1073741823, 1073741824, 1099511627776, 1125899906842624, 1152921504606846976, long.MaxValue,
      1023948, 1023949, 1023999, 1024000 * 1023L, 999 * 1024L + 972, 2047, 10240000 };
    for (int i = 0; i < 300; i++) list.Add((long)(NextU64() >> NextInt(63)) & long.MaxValue);
    foreach (var v in list)
      foreach (int d in new[] { 0, 1, 2, 3 })
        if (v > 0) Line("bytes:" + d, v.ToString(C), FormatBytes(v, d));
    Line("bytes:1", "0", FormatBytes(0, 1));
    Line("bytes:0", "0", FormatBytes(0, 0));
  }

  static void Lower() {
    for (int c = 0; c < 0x10000; c++) {
      if (c >= 0xD800 && c <= 0xDFFF) continue;
      char ch = (char)c;
      char lo = char.ToLowerInvariant(ch), up = char.ToUpperInvariant(ch);
      if (lo != ch || up != ch) sb.Append("case\t").Append(c.ToString("X4")).Append('\t').Append(((int)lo).ToString("X4")).Append(',').Append(((int)up).ToString("X4")).Append('\n');
    }
  }

  static void Main() {
    Doubles();
    Floats();
    Ints();
    Parses();
    Dates();
    Bytes();
    Lower();
    Console.Out.Write(sb.ToString());
  }
}

static class Ext {
  public static System.Collections.Generic.IEnumerable<string> Select(this int[] a, Func<int, string> f) {
    foreach (var x in a) yield return f(x);
  }
}
