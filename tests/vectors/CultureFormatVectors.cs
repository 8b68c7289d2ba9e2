// Prints numbers and dates formatted by the runtime in the cultures of the game's languages.
// Build and run with Mono:  mcs CultureFormatVectors.cs && mono CultureFormatVectors.exe > culture_format_vectors.txt
// Line form: kind (d double, f float, i 64-bit integer, t date) <TAB> culture <TAB> value (the
//   bits of a double or float in hexadecimal, an integer in decimal, a date as ticks) <TAB> format
//   <TAB> text, or ! when the runtime refuses the format (texts with \uXXXX escapes beyond ASCII).
using System;
using System.Globalization;
using System.Text;

class CultureFormatVectors {
  static string Escape(string s) {
    var sb = new StringBuilder();
    foreach (char c in s) {
      if (c == '\\') sb.Append("\\\\");
      else if (c == '\t') sb.Append("\\t");
      else if (c < 0x20 || c > 0x7E) sb.Append("\\u").Append(((int)c).ToString("X4"));
      else sb.Append(c);
    }
    return sb.ToString();
  }

  static StringBuilder output = new StringBuilder();

  static void Line(string kind, string culture, string value, string format, Func<string> text) {
    string result;
    try { result = Escape(text()); } catch (FormatException) { result = "!"; }
    output.Append(kind).Append('\t').Append(culture).Append('\t').Append(value).Append('\t')
        .Append(Escape(format)).Append('\t').Append(result).Append('\n');
  }

  static void Main() {
    string[] cultures = { "en-US", "fr-FR", "de-DE", "es-ES", "es-MX", "pt-BR", "ru-RU" };
    double[] doubles = { 0.0, -0.0, 0.125, 1234567.891, -1234567.891, 0.5, 1.5, 2.5, -2.5, 0.005, 0.015, 0.045,
                         1e21, 1.2345678901234567, -0.001, 123.456, 1e-7, 999.995, 0.3, 100, 12345.6789,
                         double.NaN, double.PositiveInfinity, double.NegativeInfinity };
    string[] doubleFormats = { "", "G", "G3", "N", "N0", "N2", "F", "F2", "0.00", "#,##0", "#,###.####", "0", "#",
                               "0.##", "P", "P1", "E", "E2", "e+0", "0.00E+00", "0.0e-00", "#,##0;(#,##0);zero",
                               "0.0%", "0\u2030", "'x'0", "\\#0", "#,##0,", "#,,", "00000", "R", "Z", "N100", "X",
                               "0'unclosed", "#.##;", ";;", "0.00;", "##0.0#", ".00", "[##]", "0,0.0" };
    float[] floats = { 0.1f, 1234.5678f, 16777216f, -0.5f };
    string[] floatFormats = { "", "N2", "0.00", "R", "#,###.####" };
    long[] longs = { 0, 5, -5, 1234567, -1234567, long.MaxValue, long.MinValue };
    string[] longFormats = { "", "D", "D6", "N0", "N2", "0.00", "#,##0", "X", "x8", "P0", "E3", "F1", "G", "Y", "0;minus 0" };
    DateTime[] dates = { new DateTime(2026, 3, 3, 13, 5, 9, 123), new DateTime(2026, 1, 1, 0, 0, 0),
                         new DateTime(2025, 12, 28, 12, 30, 0).AddTicks(4500), new DateTime(9, 11, 6, 23, 59, 59) };
    string[] dateFormats = { "h tt", "dddd, h tt", "MMM dd, h tt", "MMM d", "d", "D", "t", "T", "f", "F", "g", "G",
                             "M", "Y", "s", "u", "r", "o", "MM/dd/yyyy", "yyyy-MM-dd HH:mm:ss.fff",
                             "hh:mm:ss.FFF", "HH:mm:ss.FFFFFFF", "d MMMM", "dd MMMM yyyy", "MMMM", "%d", "%h",
                             "ddd d MMM", "'unclosed", "h \\h", "q", "yy y yyy yyyyy", "tt t", "%%", "\\",
                             "\"quoted\" d", "ffffffff", "h:mm t", "dddd" };
    foreach (string name in cultures) {
      var c = new CultureInfo(name);
      foreach (double v in doubles)
        foreach (string f in doubleFormats)
          Line("d", name, BitConverter.DoubleToInt64Bits(v).ToString("X16"), f, () => v.ToString(f, c));
      foreach (float v in floats)
        foreach (string f in floatFormats)
          Line("f", name, BitConverter.ToInt32(BitConverter.GetBytes(v), 0).ToString("X8"), f, () => v.ToString(f, c));
      foreach (long v in longs)
        foreach (string f in longFormats)
          Line("i", name, v.ToString(CultureInfo.InvariantCulture), f, () => v.ToString(f, c));
      foreach (DateTime v in dates)
        foreach (string f in dateFormats)
          Line("t", name, v.Ticks.ToString(CultureInfo.InvariantCulture), f, () => v.ToString(f, c));
    }
    Console.Out.Write(output.ToString());
  }
}
