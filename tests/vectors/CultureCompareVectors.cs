// Prints the order of pairs of names under the runtime's culture-aware comparison of the
// invariant culture (string.Compare with CultureInfo.InvariantCulture).
// Build and run with Mono:  mcs CultureCompareVectors.cs && mono CultureCompareVectors.exe > culture_compare_vectors.txt
// Line form: a <TAB> b <TAB> -1, 0 or 1 (texts with \uXXXX escapes beyond ASCII).
using System;
using System.Globalization;
using System.Text;

class CultureCompareVectors {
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

  static void Main() {
    string[] names = {
      "", "a", "A", "b", "B", "z", "Z", "apple", "Apple", "APPLE", "apricot", "banana", "Cherry",
      "eclair", "Eclair", "\u00e9clair", "\u00c9clair", "ecluse", "\u00e9t\u00e9", "zebra", "Zo\u00eb", "zoe",
      "Apfel", "\u00c4pfel", "\u00e4pfel", "b1", "b-2", "b2", "b10", "a b", "ab", "a_b", "a'b", "a-b",
      "co-op", "coop", "Na\u00efve", "naive", "\u00f1and\u00fa", "nandu", "Stra\u00dfe", "Strasse",
      "den 2", "Den 10", "pet#1", "pet.1", "\u00c5ngstr\u00f6m", "Zulu", "caf\u00e9", "cafe", "Cafe",
    };
    var sb = new StringBuilder();
    foreach (string a in names)
      foreach (string b in names) {
        int c = Math.Sign(string.Compare(a, b, false, CultureInfo.InvariantCulture));
        sb.Append(Escape(a)).Append('\t').Append(Escape(b)).Append('\t').Append(c).Append('\n');
      }
    Console.Out.Write(sb.ToString());
  }
}
