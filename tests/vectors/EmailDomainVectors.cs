// Prints the runtime's ASCII form of e-mail domains (IdnMapping.GetAscii), or "!" when it refuses one.
// Build and run with Mono:  mcs EmailDomainVectors.cs && mono EmailDomainVectors.exe > email_domain_vectors.txt
// Line form: domain <TAB> ASCII form or ! (texts with \uXXXX escapes beyond ASCII).
using System;
using System.Globalization;
using System.Text;

class EmailDomainVectors {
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
    string[] domains = {
      "example.com", "Example.COM", "b\u00fccher.example", "B\u00dcCHER.example", "m\u00fcnchen.de",
      "\u043f\u0440\u0438\u043c\u0435\u0440.\u0440\u0444", "caf\u00e9.fr", "xn--bcher-kva.example",
      "a..b", ".example.com", "example.com.", "", "exa mple.com", "ex_ample.com", "-example.com",
      "example-.com", "b@m\u00fcnchen.de", "a\u3002b", "stra\u00dfe.de", "[192.168.0.1]", "\u00e9", "a@b.com",
      "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.com",
    };
    var idn = new IdnMapping();
    var sb = new StringBuilder();
    foreach (string d in domains) {
      string result;
      try { result = Escape(idn.GetAscii(d)); } catch (ArgumentException) { result = "!"; }
      sb.Append(Escape(d)).Append('\t').Append(result).Append('\n');
    }
    Console.Out.Write(sb.ToString());
  }
}
