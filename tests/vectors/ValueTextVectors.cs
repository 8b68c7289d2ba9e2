// Prints how the runtime orders enumeration members and names values, and how it writes the
// compact float texts, the HSV stored integers and the lowest bit of an 8-bit channel.
// Members of equal value are left out: the runtime's sort does not keep their order.
// Build and run with Mono:  mcs ValueTextVectors.cs && mono ValueTextVectors.exe > value_text_vectors.txt
// Line forms (tab-separated):
//   names  <enum> <member names in the runtime's list order, joined with ",">
//   values <enum> <member values in the same order, joined with ",">
//   index  <enum> <value> <position of the value's text form in the names, or -1>
//   float  <float bits, hex> <compact text>
//   hsv    <float bits, hex> <the value times 10000, rounded as the engine rounds to an integer>
//   lsb    <float bits, hex> <lowest bit of the value times 255, rounded likewise>
using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

enum Spread { A = 10, B = 5, C = 20 }
enum Signed { Neg = -1, Zero = 0, Five = 5, MinusTen = -10 }
enum Small : sbyte { M = -128, N = -1, P = 1, Q = 127 }
enum Wide : long { Low = long.MinValue, Mid = 0, High = long.MaxValue, MinusTwo = -2 }
[Flags] enum Bits { None = 0, One = 1, Two = 2, Four = 4 }
enum Declared { Third = 3, Second = 2, First = 1 }

class ValueTextVectors {
  static readonly CultureInfo C = CultureInfo.InvariantCulture;
  static readonly StringBuilder Out = new StringBuilder();
  static void Line(params string[] fields) { Out.Append(string.Join("\t", fields)).Append('\n'); }
  static string Bits32(float f) { return BitConverter.ToInt32(BitConverter.GetBytes(f), 0).ToString("X8"); }

  static void Enum<T>(long[] probes) {
    Type t = typeof(T);
    string[] names = System.Enum.GetNames(t);
    Line("names", t.Name, string.Join(",", names));
    var values = new List<string>();
    foreach (object v in System.Enum.GetValues(t)) values.Add(Convert.ToInt64(v).ToString(C));
    Line("values", t.Name, string.Join(",", values.ToArray()));
    foreach (long p in probes) {
      object member = System.Enum.ToObject(t, p);
      Line("index", t.Name, p.ToString(C), Array.IndexOf(names, member.ToString()).ToString(C));
    }
  }

  static readonly StringBuilder Builder = new StringBuilder();
  static string Compact(float f) {
    if (f == 0f) return "0";
    Builder.Length = 0;
    Builder.Append(f.ToString("F6", C));
    while (Builder.Length > 0 && Builder[Builder.Length - 1] == '0') Builder.Length--;
    if (Builder.Length > 0 && Builder[Builder.Length - 1] == '.') Builder.Append('0');
    if (Builder.Length >= 2 && Builder[0] == '0' && Builder[1] == '.') Builder.Remove(0, 1);
    return Builder.ToString();
  }
  static int RoundToInt(float f) { return (int)Math.Round(f); }

  static uint state = 0x9E3779B9u;
  static uint Next() { state ^= state << 13; state ^= state >> 17; state ^= state << 5; return state; }

  static void Main() {
    Enum<Spread>(new long[] { 5, 10, 20, 7, -1 });
    Enum<Signed>(new long[] { -1, 0, 5, -10, 3 });
    Enum<Small>(new long[] { -128, -1, 1, 127, 0 });
    Enum<Wide>(new long[] { long.MinValue, 0, long.MaxValue, -2, 1 });
    Enum<Bits>(new long[] { 0, 1, 2, 4, 3, 8 });
    Enum<Declared>(new long[] { 1, 2, 3 });

    var floats = new List<float> { 0f, -0f, 1.5f, 2f, 0.25f, -0.5f, 0.0000001f, 10f, 0.5f, 1f, -1f, 0.1f, 0.3333333f,
                                   123456.789f, 1234567.8f, 16777216f, 1e10f, -1e10f, 0.0000005f, 0.0000015f, 0.0000025f,
                                   0.0049999f, 99.99999f, -0.0000001f, 3.4028235e38f, 1e-30f };
    for (int i = 0; i < 300; ++i) {
      float f = (float)(Next() / 4294967296.0) * (float)Math.Pow(10, (int)(Next() % 12) - 6);
      floats.Add((Next() & 1) == 0 ? f : -f);
    }
    foreach (float f in floats) Line("float", Bits32(f), Compact(f));

    var hsv = new List<float> { 0f, 0.5f, 0.25f, 1f, 1.5f, 0.00005f, 0.00015f, 0.00025f, 0.12345f, 0.33333334f, 0.66666669f,
                                -0.00005f, 0.99995f };
    for (int i = 0; i < 200; ++i) hsv.Add((float)(Next() / 4294967296.0));
    foreach (float f in hsv) Line("hsv", Bits32(f), RoundToInt(f * 10000f).ToString(C));

    var lsb = new List<float> { 0f, 1f, 0.5f, 0.5f / 255f, 1.5f / 255f, 2.5f / 255f, 254.5f / 255f, 127.5f / 255f };
    for (int i = 0; i <= 255; ++i) lsb.Add(i / 255f);
    for (int i = 0; i < 100; ++i) lsb.Add((float)(Next() / 4294967296.0));
    foreach (float f in lsb) Line("lsb", Bits32(f), (RoundToInt(f * 255f) & 1).ToString(C));

    Console.Out.Write(Out.ToString());
  }
}
