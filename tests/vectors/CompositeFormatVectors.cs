// Prints test vectors for composite formatting with the invariant culture.
// Build and run with Mono:  mcs CompositeFormatVectors.cs && mono CompositeFormatVectors.exe > composite_format_vectors.txt
// Line form: format <TAB> expected (or "!" for a format error) <TAB> argument ...
// Arguments: s:text, i:integer, d:double bits (hex), f:float bits (hex), b:True/False.
// Texts escape \\ \t \n \r and other control characters as \uXXXX.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

class CompositeFormatVectors {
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

  static string Encode(object o) {
    if (o is string) return "s:" + Esc((string)o);
    if (o is int) return "i:" + ((int)o).ToString(C);
    if (o is long) return "i:" + ((long)o).ToString(C);
    if (o is double) return "d:" + BitConverter.DoubleToInt64Bits((double)o).ToString("X16");
    if (o is float) return "f:" + BitConverter.ToInt32(BitConverter.GetBytes((float)o), 0).ToString("X8");
    if (o is bool) return "b:" + ((bool)o ? "True" : "False");
    throw new ArgumentException();
  }

  static void Case(string format, params object[] args) {
    string expected;
    try { expected = Esc(String.Format(C, format, args)); } catch (FormatException) { expected = "!"; }
    sb.Append(Esc(format)).Append('\t').Append(expected);
    foreach (object o in args) sb.Append('\t').Append(Encode(o));
    sb.Append('\n');
  }

  static ulong state = 0x2545F4914F6CDD1DUL;
  static ulong NextU64() { state ^= state << 13; state ^= state >> 7; state ^= state << 17; return state; }
  static int NextInt(int n) { return (int)(NextU64() % (ulong)n); }

  static readonly string[] Specs = { "", "N2", "N0", "F2", "F0", "D5", "G", "R", "E", "E2", "N", "F" };
  static readonly string[] Literals = { "a", "Level ", " ", "é", "пёс", "😀", ",", ":", "-", "0", "$", "\t" };
  static readonly string[] Broken = { "{", "}", "{a}", "{0,}", "{0,-}", "{0:N2", "{ 0}", "{-1}", "{0,x}", "{0", "{0,5",
                                      "{0 ,", "{0:}}", "{}", "{0}}" };
  static readonly object[] Values = { "abc", "", "Fearless", 0, 7, -42, 1234567, long.MaxValue, long.MinValue, 2.5, -0.125,
                                      1234.5678, 1e21, 0.1 + 0.2, double.NaN, 1.5f, 0.1f, -3.25f, true, false };

  static string RandomItem(int argCount) {
    var b = new StringBuilder("{");
    b.Append(NextInt(6) == 0 ? argCount + NextInt(3) : NextInt(Math.Max(argCount, 1)));
    if (NextInt(4) == 0) b.Append(' ', NextInt(3));
    if (NextInt(3) == 0) {
      b.Append(',');
      if (NextInt(4) == 0) b.Append(' ');
      if (NextInt(2) == 0) b.Append('-');
      b.Append(NextInt(12));
      if (NextInt(4) == 0) b.Append(' ');
    }
    string spec = Specs[NextInt(Specs.Length)];
    if (spec.Length > 0 || NextInt(5) == 0) b.Append(':').Append(spec);
    return b.Append('}').ToString();
  }

  static void Random() {
    for (int n = 0; n < 1500; n++) {
      int argCount = NextInt(4);
      var args = new object[argCount];
      for (int i = 0; i < argCount; i++) args[i] = Values[NextInt(Values.Length)];
      var f = new StringBuilder();
      int parts = 1 + NextInt(5);
      // A "}}" right after an item with a format part would join that part (a custom format).
      bool afterFormatPart = false;
      for (int p = 0; p < parts; p++) {
        int k = NextInt(10);
        string part;
        if (k < 4) part = RandomItem(argCount);
        else if (k < 7) part = Literals[NextInt(Literals.Length)];
        else if (k < 9) part = NextInt(2) == 0 || afterFormatPart ? "{{" : "}}";
        else part = Broken[NextInt(Broken.Length)];
        afterFormatPart = k < 4 && part.Contains(":");
        f.Append(part);
      }
      Case(f.ToString(), args);
    }
  }

  static void Main() {
    Case("{0}", "Level");
    Case("{0,5}", 42);
    Case("{0,-5}|", 42);
    Case("{0:N2}", 1234.5678);
    Case("{0:N2}", 1234567);
    Case("{{", 1);
    Case("}}{{{0}}}", 3);
    Case("{0} of {1}", 2, 10);
    Case("{1}{0}{1}", "a", "b");
    Case("{0 , 5}|", 1);
    Case("{0,  -3:F1}|", 2.25);
    Case("{0:}", 1.5);
    Case("{0:a{{b}", "x");
    Case("{0,3}", "😀");
    Case("{0,3}", "é");
    Case("{0}", 0.1 + 0.2);
    Case("{0}", 0.1f);
    Case("{0:R}", 0.1 + 0.2);
    Case("{0}", true);
    Case("{0:D3}", 7);
    Case("{0:D3}", 2.5);
    Case("{1}", 1);
    Case("{0}");
    Case("}", 1);
    Case("{", 1);
    Case("{0", 1);
    Case("{0,", 1);
    Case("{0,-", 1);
    Case("{0:", 1);
    Case("{00001}", 1, 2);
    Case("{9999999}", 1);
    Case("{0,12}|", "");
    Case("{0,-999}|", "x");
    Case("plain text");
    Case("");
    Random();
    Console.Out.Write(sb.ToString());
  }
}
