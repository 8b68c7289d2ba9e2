// Prints the runtime's answers for the game's regular expressions on a set of texts.
// Build and run with Mono:  mcs RuntimeRegexVectors.cs && mono RuntimeRegexVectors.exe > runtime_regex_vectors.txt
// Line form: pattern <TAB> options (RegexOptions as an integer) <TAB> text <TAB> replacement
//   <TAB> IsMatch (0/1) <TAB> number of matches <TAB> Replace(text, replacement)
// (texts with \uXXXX escapes beyond ASCII).
using System;
using System.Text;
using System.Text.RegularExpressions;

class RuntimeRegexVectors {
  static string Escape(string s) {
    var sb = new StringBuilder();
    foreach (char c in s) {
      if (c == '\\') sb.Append("\\\\");
      else if (c == '\t') sb.Append("\\t");
      else if (c == '\n') sb.Append("\\n");
      else if (c < 0x20 || c > 0x7E) sb.Append("\\u").Append(((int)c).ToString("X4"));
      else sb.Append(c);
    }
    return sb.ToString();
  }

  static StringBuilder output = new StringBuilder();

  static void Case(string pattern, RegexOptions options, string replacement, params string[] texts) {
    var regex = new Regex(pattern, options);
    foreach (string text in texts) {
      output.Append(Escape(pattern)).Append('\t').Append((int)options).Append('\t').Append(Escape(text))
          .Append('\t').Append(Escape(replacement)).Append('\t').Append(regex.IsMatch(text) ? 1 : 0)
          .Append('\t').Append(regex.Matches(text).Count).Append('\t')
          .Append(Escape(regex.Replace(text, replacement))).Append('\n');
    }
  }

  const string Email =
      "^(?(\")(\".+?(?<!\\\\)\"@)|(([0-9a-z]((\\.(?!\\.))|[-!#\\$%&'\\*\\+/=\\?\\^`\\{\\}\\|~\\w])*)(?<=[0-9a-z])@))" +
      "(?(\\[)(\\[(\\d{1,3}\\.){3}\\d{1,3}\\])|(([0-9a-z][-\\w]*[0-9a-z]*\\.)+[a-z0-9][\\-a-z0-9]{0,22}[a-z0-9]))$";

  static void Main() {
    Case(Email, RegexOptions.IgnoreCase, "",
         "user@example.com", "User.Name@Example.COM", "a@b.co", "first.last@sub.domain.org",
         "user@xn--bcher-kva.example", "j\u00f6rg@example.com", "\u00e9mile@example.com",
         "x@[192.168.0.1]", "x@[1.2.3]", "\"quoted name\"@example.com", "\"bad\\\"@example.com",
         "user..dots@example.com", ".user@example.com", "user.@example.com", "user@example",
         "user@-example.com", "user@example.c", "user@example.abcdefghijklmnopqrstuvwxy",
         "user@example.abcdefghijklmnopqrstuvwx", "us er@example.com", "user@@example.com",
         "user", "", "o'brien+tag@example.com", "user@example.com\n", "a_b@example.com",
         "user@b\u00fccher.example", "user%name@example.com", "_user@example.com");
    Case("({\\d+[}])", RegexOptions.None, "#", "A {0} and {12} but not {x} or {3", "{0}{1}{2}", "none",
         "{\u0663}");
    Case("\\{[a-z]:[^{}]*?\\}", RegexOptions.None, "", "Hi {p:name}, see {c:ff0000}red{c:}!", "{A:b}", "{a:{b}}");
    Case(" {2,}", RegexOptions.None, " ", "a  b   c    ", "no doubles here", "  ");
    Case("[^!.?,]", RegexOptions.None, "", "!?", "a!", ".,?!", "");
    Case("(^[0-9]{1,2},[0-9]{1,2}$)|(^[0-9]{1,2}$)", RegexOptions.None, "[$1|$2]", "3,14", "7", "123", "1,2,3", "12\n");
    Case("[^\\w ]", RegexOptions.None, "", "Hello, w\u00f6rld! \u041f\u0440\u0438\u0432\u0435\u0442 1_2", "tab\there");
    Case("[^a-z0-9]", RegexOptions.IgnoreCase, "", "AbC-123_\u00c4", "\u212a");
    Case("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$", RegexOptions.IgnoreCase, "",
         "3F2504E0-4F89-11D3-9A0C-0305E82C3301", "3f2504e0-4f89-11d3-9a0c-0305e82c3301", "3F2504E0-4F89-11D3-9A0C-0305E82C330",
         "g F2504E0-4F89-11D3-9A0C-0305E82C3301");
    Case("\\d+", RegexOptions.None, "<$0>", "a1b22\u0663\u0664c");
    Case("(?<word>\\w+)@(\\w+)", RegexOptions.None, "${word} at $1 [$$] $& $3 $12 ${nope} $", "me@home, you@work");
    Case("a*", RegexOptions.None, "-", "baaac", "");
    Case("x*", RegexOptions.None, "-", "\u00e9t\u00e9");
    Case("^ab$", RegexOptions.Multiline, "X", "ab\nab\ncd");
    Case("a.b", RegexOptions.Singleline, "X", "a\nb", "axb");
    Case("\\u0041b", RegexOptions.None, "X", "Ab ab");
    Case("stra\u00dfe", RegexOptions.IgnoreCase, "X", "STRA\u00dfE", "strasse");
    Case("\u00e9t\u00e9", RegexOptions.IgnoreCase, "X", "\u00c9T\u00c9");
    Case("(?(\\d)\\d{2}|[a-z]{3})", RegexOptions.None, "#", "12abc3x", "ab");
    Case("(?<q>\")?x(?(q)\")", RegexOptions.None, "#", "\"x\" x \"x");
    Console.Out.Write(output.ToString());
  }
}
