// Prints the percent texts of a wait over n routines with r left: (1 - r / n) x 100 as a float,
// written with digit grouping and no decimals.
// Build and run with Mono:  mcs ProgressPercentVectors.cs && mono ProgressPercentVectors.exe > progress_percent_vectors.txt
// Line form: n <TAB> r <TAB> float bits of the percent <TAB> text.
using System;
using System.Globalization;
using System.Text;

class ProgressPercentVectors {
  static void Main() {
    var sb = new StringBuilder();
    for (int n = 1; n <= 120; ++n) {
      float initial = n;
      for (int r = 0; r <= n + 2; ++r) {
        float share = (float)r / initial;
        float percent = (1f - share) * 100f;
        sb.Append(n).Append('\t').Append(r).Append('\t')
          .Append(BitConverter.ToInt32(BitConverter.GetBytes(percent), 0).ToString("X8")).Append('\t')
          .Append(percent.ToString("N0", CultureInfo.InvariantCulture)).Append('\n');
      }
    }
    for (int r = 1000; r <= 3000; r += 1000) {
      float percent = (1f - (float)r / 1f) * 100f;
      sb.Append(1).Append('\t').Append(r).Append('\t')
        .Append(BitConverter.ToInt32(BitConverter.GetBytes(percent), 0).ToString("X8")).Append('\t')
        .Append(percent.ToString("N0", CultureInfo.InvariantCulture)).Append('\n');
    }
    Console.Write(sb.ToString());
  }
}
